// The transport document on the recording device (rows, blank price cells, the description
// after the name, address blocks on the first page only, the foot reserve) and as a real PDF
// mailed to the departure site's client.
#include "DdtFixture.h"

#include "QS_Func/QS_Stampa.h"
#include "sites/DlgCantiere.h"
#include "support/CelleStampate.h"
#include "support/Inoltro.h"
#include "support/PdfLetto.h"
#include "support/StampaLunga.h"
#include "support/TempoDiCalcolo.h"
#include "support/TestoLungo.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

class StampaDdt : public DdtTest
{
protected:
    void SetUp() override
    {
        DdtTest::SetUp();
        cl = cliente(QStringLiteral("Rossi"));
        A = sito(QStringLiteral("Alfa"), cl);
        B = sito(QStringLiteral("Beta"), cl);
        x = articolo(QStringLiteral("X1"), QStringLiteral("Tubo rame"));
        exec(QStringLiteral("UPDATE ARTICOLI SET NOTE='Posa in opera' WHERE ID=%1").arg(x));
    }
    void TearDown() override
    {
        theApp.m_strSPub.clear();
        theApp.m_strNome.clear();
        DdtTest::TearDown();
    }
    // A new note from Alfa to Beta with n lines of X1.
    std::unique_ptr<DlgDdtVendita> Nota(int n)
    {
        auto d = Editor();
        Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
        d->m_bSoloDaCantiere = 0;
        for (int r = 0; r < n; ++r)
            Cella(*d, r, COL_CODICE, QStringLiteral("X1"));
        return d;
    }
    void Stampa(DlgDdtVendita& d)
    {
        d.Motore().SetPrintDevice(std::make_unique<Inoltro>(rec));
        d.Motore().m_strStampante = QStringLiteral("registratore");
        d.Stampa();
    }
    QStringList Testi(int p) const
    {
        QStringList t;
        for (const auto& op : rec.texts())
            if (p == 0 || op.page == p) t << op.text;
        return t;
    }
    RecordingDevice rec;
    QString cl, A, B, x;
};

} // namespace

TEST_F(StampaDdt, RigheDescrizioneEPrezzi)
{
    auto d = Nota(2);
    d->m_bStampaDescrizione = 1;
    d->UpdateData(FALSE);
    EXPECT_EQ(d->RecordRiga(0).toStdString(), "X1|Tubo rame >> Posa in opera|PZ|1,0|20,00||20,00|22,0");
    d->m_bSoloPrezzoTotale = 1;
    d->UpdateData(FALSE);
    EXPECT_EQ(d->RecordRiga(0).toStdString(), "X1|Tubo rame >> Posa in opera|PZ|1,0| | | | ");
    // A "|" in a cell stays in its cell.
    d->Griglia()->SetItemText(1, COL_NOME, QStringLiteral("Tubo|rame"));
    d->m_bStampaDescrizione = 0;
    d->UpdateData(FALSE);
    EXPECT_TRUE(d->RecordRiga(1).startsWith(QStringLiteral("X1|Tubo\u00A6rame|PZ|")));
    Stampa(*d);
    ASSERT_GE(rec.pages, 1);
    const QStringList t = Testi(0);
    EXPECT_TRUE(t.contains(QStringLiteral("Tubo rame"))) << t.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("DDTrasporto   N°: 0001")));
}

TEST_F(StampaDdt, BlocchiIndirizzoSoloInPrimaPaginaEPiede)
{
    auto d = Nota(1);
    // Many lines, so that the document runs over several pages.
    for (int r = 1; r < 120; ++r)
        Cella(*d, r, COL_CODICE, QStringLiteral("X1"));
    Stampa(*d);
    ASSERT_GE(rec.pages, 2);
    EXPECT_TRUE(Testi(1).contains(QStringLiteral("Destinatario:")));
    EXPECT_TRUE(Testi(1).contains(QStringLiteral("Partenza da:")));
    for (int p = 2; p <= rec.pages; ++p) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(Testi(p).contains(QStringLiteral("Destinatario:")));
        EXPECT_TRUE(Testi(p).contains(QStringLiteral("Codice")));
        EXPECT_TRUE(Testi(p).contains(QStringLiteral("TRASPORTO A MEZZO")));
    }
    // The transport date never set prints empty, not the opening date.
    EXPECT_FALSE(Testi(0).contains(testenv::oggi().toString(QStringLiteral("dd/MM/yy"))));
}

TEST_F(StampaDdt, PrimoRiquadroDelPiede)
{
    auto d = Nota(1);
    Stampa(*d);
    const auto* trasporto = rec.findText(QStringLiteral("TRASPORTO A MEZZO"));
    const auto* aspetto = rec.findText(QStringLiteral("ASPETTO DEI BENI"));
    ASSERT_TRUE(trasporto && aspetto);
    // Columns of 200/114 inch (1053 dots at 600 dpi) after the first cell's quarter padding of
    // 10/114 inch: the second caption ends at the right of its column, one padding (53) in.
    const int fineColonna2 = trasporto->rect.left() + 1053 + 1053 + 53;
    EXPECT_NEAR(aspetto->rect.left() + aspetto->rect.width(), fineColonna2, 2);
    EXPECT_EQ(aspetto->rect.top(), trasporto->rect.top());
}

TEST_F(StampaDdt, TestoPiedeLungoRiservaSediciRighe)
{
    theApp.m_strSPub = QString(151, QLatin1Char('x'));
    auto d = Nota(1);
    Stampa(*d);
    const int h = d->m_nRighePiede;
    theApp.m_strSPub = QString(150, QLatin1Char('x'));
    Stampa(*d);
    EXPECT_EQ(h * 12, d->m_nRighePiede * 16);
}

TEST_F(StampaDdt, MailConPdfEIndirizzoMancante)
{
    theApp.m_strNome = QStringLiteral("Edil Rossi");
    auto d = Nota(1);
    d->m_strCodice = QStringLiteral("0012");
    d->m_dtData = COleDateTime(QDateTime(QDate(2025, 3, 5), QTime(0, 0)));
    d->UpdateData(FALSE);
    // No e-mail for the departure's client: the box, no file.
    d->InviaMail();
    const QString pdf = prog() + QStringLiteral("Pdf/DDTVendita_0012__05_03_2025.pdf");
    EXPECT_TRUE(desk->boxTexts().contains(QStringLiteral("Inserire l'indirizzo mail dell cliente prima di provare l'invio")));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(desk->mails.empty());

    exec(QStringLiteral("UPDATE CLIENTI SET EMAIL='rossi@example.it' WHERE ID=%1").arg(cl));
    d->InviaMail();
    ASSERT_EQ(desk->mails.size(), 1u);
    const shell::MailRequest& m = desk->mails[0];
    EXPECT_EQ(m.to, QStringLiteral("rossi@example.it"));
    EXPECT_EQ(m.subject, QStringLiteral("Documento di Trasporto Edil Rossi"));
    EXPECT_TRUE(m.body.contains(QStringLiteral("In allegato troverà il nostro Documento di Trasporto.")));
    EXPECT_EQ(m.attachment, pdf);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString testo = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(testo.contains(QStringLiteral("Tubo rame")));
    EXPECT_TRUE(testo.contains(QStringLiteral("0012")));
    EXPECT_TRUE(testo.contains(QStringLiteral("TRASPORTO A MEZZO")));

    // A number with a slash stays one file inside Pdf/.
    d->m_strCodice = QStringLiteral("0009/B");
    d->UpdateData(FALSE);
    d->InviaMail();
    ASSERT_EQ(desk->mails.size(), 2u);
    EXPECT_EQ(desk->mails[1].attachment, prog() + QStringLiteral("Pdf/DDTVendita_0009B__05_03_2025.pdf"));
}


// The departure block (three lines) and a goods destination of one to four lines end above the
// document-number box: nothing of theirs is printed over it, and the box is not pushed further
// down than two empty lines below the longer block.
TEST_F(StampaDdt, BlocchiIndirizzoSopraIlRiquadroDelNumero)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    exec(QStringLiteral("UPDATE CANTIERI SET INDIRIZZO='Via San Francesco 3', CAP='06081', CITTA='Assisi', PROV='PG' "
                        "WHERE ID=%1")
             .arg(A));
    struct Caso
    {
        const char* nome;
        QString destinazione; // empty: the destination site's block as the editor writes it
        QString ultima;       // a word of the block's last line
    };
    const Caso casi[] = {
        {"one line", QStringLiteral("IDEM"), QStringLiteral("IDEM")},
        {"two lines", QStringLiteral("Magazzino Nord \r\nVia Dante 8"), QStringLiteral("Dante")},
        {"the site's block", QString(), QStringLiteral("Torino(TO)")},
        {"four lines", QStringLiteral("Beta \r\nVia Po 2 \r\nScala B, piano 3 \r\n10100 - Moncalieri(TO)"),
         QStringLiteral("Moncalieri(TO)")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        auto d = Nota(1);
        d->UpdateData(TRUE);
        if (!caso.destinazione.isEmpty()) d->m_strDestinM = caso.destinazione;
        d->UpdateData(FALSE);
        const QString nome = QStringLiteral("DDT blocchi");
        const QString pdf = prog() + QStringLiteral("Pdf/") + nome + QStringLiteral(".pdf");
        QFile::remove(pdf);
        d->Motore().m_bPdf = 1;
        d->Motore().m_strNomePdf = nome;
        d->Stampa();
        d->Motore().m_bPdf = 0;
        ASSERT_TRUE(QFileInfo::exists(pdf));
        if (qEnvironmentVariableIsSet("ZELMOR_KEEP_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("ZELMOR_KEEP_PDF") + QString::fromLatin1(caso.nome) + ".pdf");

        const QList<pdfletto::Parola> parole = pdfletto::Parole(pdf);
        const auto* numero = pdfletto::Trova(parole, QStringLiteral("DDTrasporto"), 1);
        const auto* partenza = pdfletto::Trova(parole, QStringLiteral("Assisi(PG)"), 1);
        const auto* destinazione = pdfletto::Trova(parole, caso.ultima, 1);
        ASSERT_TRUE(numero && partenza && destinazione);
        // The box's rule lies 5/114 inch (3,2 points) above its text.
        const double bordo = numero->y0 - 3.2;
        EXPECT_LT(partenza->y1, bordo) << partenza->y1 << " " << numero->y0;
        EXPECT_LT(destinazione->y1, bordo) << destinazione->y1 << " " << numero->y0;
        // As little as needed: two empty 8-point lines (about 2 x 12 points) and the rule.
        EXPECT_LT(numero->y0 - qMax(partenza->y1, destinazione->y1), 40.0);
    }
}

namespace {

// The note printed to a PDF of the Pdf folder, as the mail button prints it; the file's path.
QString StampaPdf(DlgDdtVendita& d, const QString& cartella, const QString& nome)
{
    const QString pdf = cartella + QStringLiteral("Pdf/") + nome + QStringLiteral(".pdf");
    QFile::remove(pdf);
    d.Motore().m_bPdf = 1;
    d.Motore().m_strNomePdf = nome;
    d.Stampa();
    d.Motore().m_bPdf = 0;
    return pdf;
}

} // namespace

// A recipient of 66 characters, a goods destination of 120 and a firm's name of 45 beside a long
// fiscal line print whole on the first page, nothing drawn over anything; the first print of the
// new note carries the recipient's VAT number and tax code.
TEST_F(StampaDdt, TestiLunghiInteriESenzaSovrapposizioni)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    theApp.m_strNome = pdfletto::lunghi::kDitta;
    theApp.m_strLineaFiscale = pdfletto::lunghi::kLineaFiscale;
    exec(QStringLiteral("UPDATE CANTIERI SET NOME='%1' WHERE ID=%2").arg(pdfletto::lunghi::kClienteSql, B));
    exec(QStringLiteral("UPDATE CLIENTI SET PIVA='03456789012', CFISCALE='DNGMRA70A01L840X' WHERE ID=%1").arg(cl));
    auto d = Editor();
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), pdfletto::lunghi::kCliente);
    d->m_bSoloDaCantiere = 0;
    Cella(*d, 0, COL_CODICE, QStringLiteral("X1"));
    Scrivi(*d, DlgDdtVendita::IDC_DESTINAZIONE, pdfletto::lunghi::kDestinazione);
    const QString pdf = StampaPdf(*d, prog(), QStringLiteral("DDT lungo"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    if (qEnvironmentVariableIsSet("ZELMOR_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("ZELMOR_KEEP_PDF") + QStringLiteral("DDT lungo.pdf"));
    EXPECT_EQ(pdfletto::Difetti(pdf, {pdfletto::lunghi::kCliente, pdfletto::lunghi::kDestinazione,
                                      pdfletto::lunghi::kDitta, pdfletto::lunghi::kLineaFiscale,
                                      QStringLiteral("PIVA: 03456789012 CF: DNGMRA70A01L840X"), QStringLiteral("Tubo rame")}),
              QStringList());
    EXPECT_EQ(pdfletto::Pagine(pdf), 1);
    theApp.m_strLineaFiscale.clear();
}

// A destination site made from the list is the note's recipient at once: the first print
// carries its client's VAT number and tax code.
TEST_F(StampaDdt, NuovoCantiereDiDestinazioneStampaIDatiFiscali)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    exec(QStringLiteral("UPDATE CLIENTI SET PIVA='03456789012', CFISCALE='DNGMRA70A01L840X' WHERE ID=%1").arg(cl));
    desk->onModal<DlgCantiere>(
        [&](DlgCantiere& c) {
            QTest::keyClicks(c.GetDlgItem(1070), QStringLiteral("Delta"));
            QTest::mouseClick(c.GetDlgItem(IDOK), Qt::LeftButton);
            // The site's client, as the site editor's client box sets it.
            exec(QStringLiteral("UPDATE CANTIERI SET IDCL=%1 WHERE NOME='Delta'").arg(cl));
            return IDCANCEL;
        },
        true);
    auto d = Editor();
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral(" ***** Nuovo Cantiere *****"));
    d->m_bSoloDaCantiere = 0;
    Cella(*d, 0, COL_CODICE, QStringLiteral("X1"));
    const QString pdf = StampaPdf(*d, prog(), QStringLiteral("DDT nuovo cantiere"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(pdfletto::Difetti(pdf, {QStringLiteral("Delta PIVA: 03456789012 CF: DNGMRA70A01L840X")}), QStringList());
}

// The foot's boxes, the notes and a line with long but ordinary texts: a carrier of 61
// characters in the box whose texts stand at its right, look, reason and port of several words,
// notes of three paragraphs, an article code of 35 characters; and a departure site without an
// address, which prints its name alone. Every word read back from the PDF, none over another,
// one page.
TEST_F(StampaDdt, PiedeNoteECodiciLunghiInteri)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    exec(QStringLiteral("INSERT INTO CANTIERI (NOME, IDCL) VALUES ('MAGAZZINO', %1)").arg(cl));
    const QString nome = QStringLiteral("Cavo FG16OR16 3G2,5 in matassa");
    articolo(pdfletto::lunghi::kCodice, nome);
    const QString aspetto = QStringLiteral("Scatole di cartone su bancale reggiato e filmato");
    const QString causale = QStringLiteral("Conto lavorazione con successiva resa al cantiere");
    const QString porto = QStringLiteral("Franco destino, scarico a cura del destinatario");
    auto d = Editor();
    Testata(*d, QStringLiteral("MAGAZZINO"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
    d->m_bSoloDaCantiere = 0;
    Cella(*d, 0, COL_CODICE, pdfletto::lunghi::kCodice);
    Cella(*d, 1, COL_CODICE, QStringLiteral("X1"));
    d->UpdateData(TRUE);
    d->m_strTrasporto = pdfletto::lunghi::kVettore;
    d->m_strAspetto = aspetto;
    d->m_strCausale = causale;
    d->m_strPorto = porto;
    d->m_strNote = pdfletto::lunghi::kNote;
    d->UpdateData(FALSE);
    const QString pdf = StampaPdf(*d, prog(), QStringLiteral("DDT piede lungo"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    if (qEnvironmentVariableIsSet("ZELMOR_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("ZELMOR_KEEP_PDF") + QStringLiteral("DDT piede lungo.pdf"));
    EXPECT_EQ(pdfletto::Difetti(pdf, {pdfletto::lunghi::kVettore, aspetto, causale, porto, pdfletto::lunghi::kNote,
                                      pdfletto::lunghi::kCodice, nome, QStringLiteral("Tubo rame"),
                                      QStringLiteral("Partenza da: MAGAZZINO")}),
              QStringList());
    EXPECT_EQ(pdfletto::Pagine(pdf), 1);
    // The empty address prints nothing: no dash, no brackets.
    EXPECT_FALSE(pdfletto::Testo(pdf).contains(QStringLiteral("()")));
}

// A ladder of figures of growing width in every figure column of the note (quantity, price,
// discount, amount, VAT rate) and codes with and without separators: every cell the engine drew,
// walked by its column's kind, holds a figure on one line and a code broken only after a
// separator; read back from the PDF, every figure is one word as the window shows it.
TEST_F(StampaDdt, OgniCifraInteraSuUnaRigaOgniCodiceSpezzatoDopoUnSeparatore)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    const QStringList scala{QStringLiteral("12,75"), QStringLiteral("1.850,00"), QStringLiteral("99.999,99"),
                            QStringLiteral("1.546.020,22")};
    const QStringList codici{QStringLiteral("TERM-RAD600-H600-8EL"), QStringLiteral("TERM-CALD-COND35KW-MET/GPL-CLA-2026"),
                             QStringLiteral("VALV_SFERA_3/4_PN40.INOX"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123")};
    for (const QString& c : codici)
        articolo(c, QStringLiteral("Radiatore"));
    auto d = Editor();
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
    d->m_bSoloDaCantiere = 0;
    for (int r = 0; r < scala.size(); ++r) {
        Cella(*d, r, COL_CODICE, codici.at(r));
        for (int col : {int(COL_QTA), int(COL_PREZZO), int(COL_SCONTO), int(COL_IMPORTO)})
            d->Griglia()->SetItemText(r, col, scala.at(r));
    }
    QList<QS_Stampa::DrawnCell> celle;
    d->Motore().m_pDrawnCells = &celle;
    const QString pdf = StampaPdf(*d, prog(), QStringLiteral("DDT scala"));
    d->Motore().m_pDrawnCells = nullptr;
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(celle::Difetti(celle), QStringList());
    EXPECT_GE(celle::Quante(celle, QS_Stampa::ColumnKind::Figure), 4 * int(scala.size()));
    EXPECT_GE(celle::Quante(celle, QS_Stampa::ColumnKind::Code), int(codici.size()));
    QMap<QString, int> volte;
    for (const pdfletto::Parola& p : pdfletto::Parole(pdf))
        ++volte[p.testo];
    for (const QS_Stampa::DrawnCell& c : celle)
        if (c.kind == QS_Stampa::ColumnKind::Figure && !c.text.trimmed().isEmpty() && !c.text.contains(QLatin1Char(' '))) {
            EXPECT_GE(volte.value(c.text), 1) << qPrintable(c.text);
        }
    // Quantity, price and amount as typed (a discount past 100 % is the grid's to refuse).
    for (const QString& c : scala)
        EXPECT_GE(volte.value(c), 3) << qPrintable(c);
}

// Every text of a stored note 30,000 characters long, as another program may leave them (notes,
// goods destination, the four transport boxes, number, both sites' name and address, the
// client's tax numbers, the article's name; its code, unit and description 300, as their columns
// are narrow and their lines alone would fill hundreds of pages), under a firm's name and an
// advertising text of a million: the preview is written in seconds with at most one box, every
// text begins where it should, the line's texts go on whole over the pages, the texts of a
// fixed place end with "…", nothing lies over another text.
TEST_F(StampaDdt, TestiDiOgniLunghezzaInPochiSecondi)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    theApp.m_strNome = Lungo(QStringLiteral("ditta"), 1000000);
    theApp.m_strSPub = Lungo(QStringLiteral("pubblicita"), 1000000);
    const QString id = nota(QStringLiteral("1"), A, B, 1, {{x, 2}});
    const QStringList campiNota{QStringLiteral("COD"),   QStringLiteral("TRASPORTO"), QStringLiteral("ASPETTO"),
                                QStringLiteral("CAUSALE"), QStringLiteral("PORTO"),   QStringLiteral("NOTE"),
                                QStringLiteral("DESTINM")};
    for (const QString& c : campiNota)
        exec(QStringLiteral("UPDATE DDTVEN SET %1='%2', STAMPAD=1 WHERE ID=%3").arg(c, Lungo(c.toLower()), id));
    for (const QString& sito : {A, B})
        for (const QString& c : {QStringLiteral("NOME"), QStringLiteral("INDIRIZZO"), QStringLiteral("CAP"),
                                 QStringLiteral("CITTA"), QStringLiteral("PROV")})
            exec(QStringLiteral("UPDATE CANTIERI SET %1='%2' WHERE ID=%3")
                     .arg(c, Lungo(c.toLower() + (sito == A ? QStringLiteral("da") : QStringLiteral("a"))), sito));
    exec(QStringLiteral("UPDATE CLIENTI SET PIVA='%1', CFISCALE='%2' WHERE ID=%3")
             .arg(Lungo(QStringLiteral("piva")), Lungo(QStringLiteral("cf")), cl));
    const QString nome = Lungo(QStringLiteral("nome"));
    exec(QStringLiteral("UPDATE ARTICOLI SET COD='%1', NOME='%2', NOTE='%3', MISURA='%4' WHERE ID=%5")
             .arg(Lungo(QStringLiteral("codice"), 300), nome, Lungo(QStringLiteral("descrizione"), 300),
                  Lungo(QStringLiteral("misura"), 300), x));
    exec(QStringLiteral("UPDATE DDTVENEL SET NOTE='%1' WHERE IDDDTV=%2").arg(Lungo(QStringLiteral("descrizione"), 300), id));

    auto d = Editor(id);
    const QString nomePdf = QStringLiteral("DDT lunghissimo");
    const QList<pdfletto::Parola> parole = StampaLunga(
        *desk, prog() + QStringLiteral("Pdf/") + nomePdf + QStringLiteral(".pdf"),
        [&] { StampaPdf(*d, prog(), nomePdf); }, nomePdf);
    ASSERT_FALSE(parole.isEmpty());
    QStringList inizi;
    // The departure block is one text of the head: its name fills the lines it has. A code
    // breaks inside itself, where its column ends: its first word stands whole.
    for (const char* r : {"ditta", "pubblicita", "cod", "trasporto", "aspetto", "causale", "porto", "note", "destinm",
                          "nomeda", "nomea", "indirizzoa", "piva", "cf", "nome", "descrizione"}) {
        const QString radice = QString::fromLatin1(r);
        inizi << radice + QStringLiteral("0 ") + radice + QStringLiteral("1");
    }
    QStringList mancanti;
    for (const QString& inizio : inizi)
        mancanti << pdfletto::ParoleMancanti(parole, inizio);
    mancanti << pdfletto::ParoleMancanti(parole, QStringLiteral("codice0"));
    EXPECT_EQ(mancanti, QStringList());
    // The article's name goes on over the pages to its last word, every word once.
    EXPECT_EQ(pdfletto::ParoleMancanti(parole, nome), QStringList());
    int puntini = 0;
    for (const pdfletto::Parola& p : parole)
        puntini += p.testo.endsWith(QChar(0x2026));
    EXPECT_GE(puntini, 10);
}
