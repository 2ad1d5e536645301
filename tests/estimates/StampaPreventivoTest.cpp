#include "documents/DocumentoFixture.h"

#include "QS_Func/QS_Stampa.h"
#include "platform/print/RecordingDevice.h"
#include "platform/shell/Settings.h"
#include "support/CelleStampate.h"
#include "support/Inoltro.h"
#include "support/PdfLetto.h"
#include "support/StampaLunga.h"
#include "support/TempoDiCalcolo.h"
#include "support/TestoLungo.h"

#include <QFile>
#include <QSet>
#include <QProcess>

namespace {

// Texts of the recorded print that contain `parte`, with their page.
QList<QPair<int, QString>> Testi(const RecordingDevice& dev, const QString& parte)
{
    QList<QPair<int, QString>> out;
    for (const RecordingDevice::Op& op : dev.texts())
        if (op.text.contains(parte)) out << qMakePair(op.page, op.text);
    return out;
}

QList<int> Pagine(const RecordingDevice& dev, const QString& parte)
{
    QList<int> out;
    for (const auto& [pagina, testo] : Testi(dev, parte))
        if (!out.contains(pagina)) out << pagina;
    return out;
}

} // namespace

class StampaPreventivoTest : public DocumentoTest
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        exec(QStringLiteral("UPDATE INTESTA SET NOME = 'Edil Rossi srl' WHERE ID = 1"));
        theApp.m_strNome = QStringLiteral("Edil Rossi srl");
        rossi = cliente(QStringLiteral("Bianchi Anna"));
        exec(QStringLiteral("UPDATE CLIENTI SET TELEFONO = '0341|55', EMAIL = 'anna@bianchi.it' WHERE ID = %1").arg(rossi));
    }
    void TearDown() override
    {
        theApp.m_strNome.clear();
        theApp.m_strSPub.clear();
        DocumentoTest::TearDown();
    }
    // An estimate of lines (article or service code, quantity, price, rate); returns its identity.
    struct Linea
    {
        QString idArt;
        int tipo;
        double qta, prezzo, iva;
        QString nome, note = QString();
    };
    QString preventivo(const QList<Linea>& linee, double sconto = 0, double ivaSup = 0,
                       const QString& cod = QStringLiteral("12/A"))
    {
        exec(QStringLiteral("INSERT INTO PREVENTIVI (IDCL, DATA, COD, SCONTOU, IVASUP, NOME) VALUES (%1, #2024/03/05#, "
                            "'%2', %3, %4, 'Ristrutturazione bagno')")
                 .arg(rossi, cod)
                 .arg(sconto)
                 .arg(ivaSup));
        const QString id = ultimo("PREVENTIVI");
        for (const Linea& l : linee)
            exec(QStringLiteral("INSERT INTO PREVENTIVIEL (IDART, IDPREV, QUANTITA, PREZZO, SCONTO, IVA, TIPO, NOME, "
                                "MISURA, [NOTE]) VALUES (%1, %2, %3, %4, 0, %5, %6, '%7', 'PZ', '%8')")
                     .arg(l.idArt, id)
                     .arg(l.qta)
                     .arg(l.prezzo)
                     .arg(l.iva)
                     .arg(l.tipo)
                     .arg(q(l.nome), q(l.note)));
        return id;
    }
    static void ApriPreventivo(DlgPreventivo& d, const QString& id)
    {
        d.m_strID = d.m_strIDCarica = id;
        Apri(d);
    }
    // Prints onto the recorder through a printer named `stampante`.
    static void Stampa(DlgPreventivo& d, RecordingDevice& rec, const QString& stampante = QStringLiteral("Ufficio"))
    {
        d.Stampa().SetPrintDevice(std::make_unique<Inoltro>(rec));
        d.Stampa().m_strStampante = stampante;
        ASSERT_EQ(d.StampaPreventivo(), 0);
        d.Stampa().m_strStampante.clear();
    }
    QString rossi;
};

TEST_F(StampaPreventivoTest, HeadFootAndOneRate)
{
    const QString a = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    const QString id = preventivo({{a, 1, 2, 100, 22, QStringLiteral("Tubo|rame"), QStringLiteral("da 22")}});
    DlgPreventivo d;
    ApriPreventivo(d, id);
    RecordingDevice rec;
    Stampa(d, rec);
    EXPECT_EQ(rec.pages, 1);
    for (const char* s : {"Intestatario:", "Bianchi Anna", "Via Roma 1", "Ristrutturazione bagno", "Preventivo N°: 12/A",
                          " Del: 05/03/24", "Tel:  0341\u00A655", "Codice", "A1", "Tubo\u00A6rame", "PZ", "200,00",
                          "Imponibile:", "200,00 €", "Imposta 22%", "44,00 €", "Totale:", "244,00 €",
                          "FIRMA DELL'IMPRESA"})
        EXPECT_FALSE(Testi(rec, QString::fromUtf8(s)).isEmpty()) << s;
    EXPECT_TRUE(Testi(rec, QStringLiteral("(continua...)")).isEmpty());
    EXPECT_TRUE(Testi(rec, QStringLiteral(">>")).isEmpty());

    // "Solo prezzo totale" leaves price, discount and amount blank; "Stampa con Descrizione" adds it.
    d.CheckDlgButton(DlgPreventivo::IDC_SOLO_PREZZO, 1);
    d.CheckDlgButton(DlgPreventivo::IDC_STAMPA_DESCR, 1);
    RecordingDevice rec2;
    Stampa(d, rec2);
    EXPECT_FALSE(Testi(rec2, QStringLiteral("Tubo\u00A6rame >> da 22")).isEmpty());
    EXPECT_TRUE(Testi(rec2, QStringLiteral("100,00")).isEmpty());
    EXPECT_FALSE(Testi(rec2, QStringLiteral("244,00 €")).isEmpty());
}

TEST_F(StampaPreventivoTest, ThreeRatesRaiseTheFootAndTheDiscountFoldsIntoItsRate)
{
    const QString a22 = articolo(QStringLiteral("A22"), QStringLiteral("Rubinetto"));
    const QString s10 = servizio(QStringLiteral("S10"), QStringLiteral("Posa"));
    const QString a4 = articolo(QStringLiteral("A4"), QStringLiteral("Sanitario"));
    DlgPreventivo uno;
    ApriPreventivo(uno, preventivo({{a22, 1, 1, 100, 22, QStringLiteral("Rubinetto")}}));
    RecordingDevice recUno;
    Stampa(uno, recUno);

    DlgPreventivo tre;
    ApriPreventivo(tre, preventivo({{a22, 1, 1, 100, 22, QStringLiteral("Rubinetto")},
                                    {s10, 2, 1, 50, 10, QStringLiteral("Posa")},
                                    {a4, 1, 1, 25, 4, QStringLiteral("Sanitario")}},
                                   10, 22));
    RecordingDevice recTre;
    Stampa(tre, recTre);
    // 12 lines of the 4-point font higher.
    QS_Stampa misura;
    misura.SetPrintDevice(std::make_unique<RecordingDevice>());
    misura.SelectPrinter(QStringLiteral("x"));
    misura.StartPrint();
    EXPECT_EQ(uno.m_nYPiede - tre.m_nYPiede, 12 * misura.GetCharSize().height());
    misura.EndPrint();

    EXPECT_EQ(tre.m_strIva, QStringLiteral("25,80"));
    for (const char* s : {"Imponibile:   175,00 € - 10,00 €(sconto ulteriore)", "165,00 €", "Imposta ", "25,80 €",
                          "Imposta al 22% di 90.00€ = 19.80€ ", "Imposta al 10% di 50.00€ = 5.00€ ",
                          "Imposta al 4% di 25.00€ = 1.00€ "})
        EXPECT_FALSE(Testi(recTre, QString::fromUtf8(s)).isEmpty()) << s << " " << Testi(recTre, QStringLiteral("Impon")).value(1).second.toStdString();
    EXPECT_TRUE(Testi(recTre, QStringLiteral("Imposta 22%")).isEmpty());
}

TEST_F(StampaPreventivoTest, LongEstimateSortedByAHeaderPrintsEveryLine)
{
    const QString a = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    QList<Linea> linee;
    for (int i = 0; i < 70; ++i)
        linee << Linea{a, 1, 1, 10, 22, QStringLiteral("Voce %1").arg(i, 2, 10, QLatin1Char('0'))};
    DlgPreventivo d;
    ApriPreventivo(d, preventivo(linee));
    // Sorted by name descending, and the blank entry row moved to the top as another sort leaves it.
    d.Griglia()->SortItems(COL_NOME, FALSE);
    d.Griglia()->MoveItemTop(d.Griglia()->GetItemCount() - 1);
    ASSERT_NE(d.Griglia()->GetItemText(d.Griglia()->GetItemCount() - 1, COL_ID), QStringLiteral(" "));
    RecordingDevice rec;
    Stampa(d, rec);
    ASSERT_GE(rec.pages, 2);
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(Testi(rec, QStringLiteral("Voce %1").arg(i, 2, 10, QLatin1Char('0'))).size(), 1) << i;
    QList<int> tutte;
    for (int p = 1; p <= rec.pages; ++p)
        tutte << p;
    QList<int> primaDellUltima = tutte;
    primaDellUltima.removeLast();
    EXPECT_EQ(Pagine(rec, QStringLiteral("(continua...)")), primaDellUltima);
    EXPECT_EQ(Pagine(rec, QStringLiteral("Preventivo N°:")), tutte);
    EXPECT_EQ(Pagine(rec, QStringLiteral("Intestatario:")), QList<int>{1});
    EXPECT_EQ(Pagine(rec, QStringLiteral("Ristrutturazione bagno")), QList<int>{1});
}

TEST_F(StampaPreventivoTest, ReceiptPrinter)
{
    const QString a = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    DlgPreventivo d;
    ApriPreventivo(d, preventivo({{a, 1, 3, 10, 22, QStringLiteral("Tubo di rame da venti millimetri per impianti")}}));
    RecordingDevice rec;
    Stampa(d, rec, QStringLiteral("Cassa KUBE 80"));
    for (const char* s : {"Tubo di rame da venti millimet", "3 x A1", "36,60 €", "TOTALE", "Scontrino N°: 12/A - Del: 05/03/24"})
        EXPECT_FALSE(Testi(rec, QString::fromUtf8(s)).isEmpty()) << s;
    EXPECT_TRUE(Testi(rec, QStringLiteral("Tubo di rame da venti millimetr")).isEmpty());
    EXPECT_TRUE(Testi(rec, QStringLiteral("Intestatario:")).isEmpty());
}

TEST_F(StampaPreventivoTest, MailWritesThePdfAndComposesTheRequest)
{
    theApp.m_strEmailInt = QStringLiteral("Buongiorno,");
    theApp.m_strEmailPie = QStringLiteral("Edil Rossi");
    const QString a = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    DlgPreventivo d;
    ApriPreventivo(d, preventivo({{a, 1, 1, 100, 22, QStringLiteral("Tubo|rame")}}));
    d.OnBnClickedEmail();
    theApp.m_strEmailInt.clear();
    theApp.m_strEmailPie.clear();
    const QString pdf = prog() + QStringLiteral("Pdf/Preventivo_12A__05_03_2024.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(desk->mails.size(), 1u);
    EXPECT_EQ(desk->mails[0].to, QStringLiteral("anna@bianchi.it"));
    EXPECT_EQ(desk->mails[0].subject, QStringLiteral("Preventivo Edil Rossi srl"));
    EXPECT_EQ(desk->mails[0].body,
              QStringLiteral("Buongiorno,\n     In allegato troverà il nostro miglior preventivo.\n\n\nEdil Rossi"));
    EXPECT_EQ(desk->mails[0].attachment, pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString testo = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* s : {"Intestatario:", "Bianchi Anna", "Preventivo N°: 12/A", "Tubo¦rame", "Imposta 22%", "122,00 €",
                          "FIRMA PER ACCETTAZIONE"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(s))) << s << "\n" << testo.toStdString();

    // No address: the box, nothing printed.
    exec(QStringLiteral("UPDATE CLIENTI SET EMAIL = '' WHERE ID = %1").arg(rossi));
    QFile::remove(pdf);
    desk->boxes.clear();
    d.OnBnClickedEmail();
    ASSERT_EQ(desk->boxes.size(), 1u);
    EXPECT_EQ(desk->boxes[0].text, QStringLiteral("Inserire l'indirizzo mail dell cliente prima di provare l'invio"));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(desk->mails.size(), 1u);
}

TEST_F(StampaPreventivoTest, FaxThroughTheGateway)
{
    const QString a = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    DlgPreventivo d;
    ApriPreventivo(d, preventivo({{a, 1, 1, 100, 22, QStringLiteral("Tubo")}}));
    const QString noFax = QStringLiteral("Inserire il numero di FAX dell cliente prima di provare l'invio");
    const QString pdf = prog() + QStringLiteral("Pdf/Preventivo_12A__05_03_2024.pdf");
    // Missing number, then a number but no gateway domain: the message, nothing printed.
    shell::Settings::writeProfileString(QStringLiteral("Config"), QStringLiteral("DominioFaxMail"), QStringLiteral("fax.example.it"));
    d.OnBnClickedFax();
    exec(QStringLiteral("UPDATE CLIENTI SET FAX = '0341/123456' WHERE ID = %1").arg(rossi));
    shell::Settings::writeProfileString(QStringLiteral("Config"), QStringLiteral("DominioFaxMail"), QString());
    d.OnBnClickedFax();
    ASSERT_EQ(desk->boxes.size(), 2u);
    EXPECT_TRUE(desk->boxes[0].text.startsWith(noFax));
    EXPECT_TRUE(desk->boxes[1].text.startsWith(noFax));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(desk->mails.empty());

    shell::Settings::writeProfileString(QStringLiteral("Config"), QStringLiteral("DominioFaxMail"), QStringLiteral("fax.example.it"));
    d.OnBnClickedFax();
    ASSERT_EQ(desk->mails.size(), 1u);
    EXPECT_EQ(desk->mails[0].to, QStringLiteral("+390341123456=Bianchi_Anna@fax.example.it"));
    EXPECT_EQ(desk->mails[0].subject, QStringLiteral("Fax del Preventivo N° 12/A - Bianchi Anna"));
    EXPECT_EQ(desk->mails[0].attachment, pdf);
    EXPECT_TRUE(QFile::exists(pdf));
}

// A client's name of 66 characters prints whole in the client block, and a firm's name of 45
// characters never runs over the fiscal line of the letterhead: every word read back from the
// preview, no two words over each other, one page.
TEST_F(StampaPreventivoTest, NomiLunghiInteriESenzaSovrapposizioni)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    exec(QStringLiteral("UPDATE CLIENTI SET NOME = '%1' WHERE ID = %2")
             .arg(pdfletto::lunghi::kClienteSql, rossi));
    theApp.m_strNome = pdfletto::lunghi::kDitta;
    theApp.m_strLineaFiscale = pdfletto::lunghi::kLineaFiscale;
    const QString a = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    DlgPreventivo d;
    ApriPreventivo(d, preventivo({{a, 1, 1, 100, 22, QStringLiteral("Tubo")}}));
    d.OnBnClickedAnteprima();
    theApp.m_strLineaFiscale.clear();
    const QString pdf = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(pdfletto::Difetti(pdf, {pdfletto::lunghi::kCliente, pdfletto::lunghi::kDitta, pdfletto::lunghi::kLineaFiscale,
                                      QStringLiteral("Preventivo N°: 12/A")}),
              QStringList());
    EXPECT_EQ(pdfletto::Pagine(pdf), 1);
}

// A line with a description of 3,000 characters ("Stampa con Descrizione") under letterheads of
// several heights, then a ladder of figures of growing width: the long row goes on from page to
// page, every word of it once, every page holding a line of the table; every figure cell one
// line, every code broken after its separators; no box.
TEST_F(StampaPreventivoTest, ARowLongerThanAPageAndALadderOfFigures)
{
    QStringList parole;
    for (int i = 0; parole.join(QLatin1Char(' ')).size() < 3000; ++i)
        parole << QStringLiteral("voce%1").arg(i, 4, 10, QLatin1Char('0'));
    const QString a = articolo(QStringLiteral("TERM-CALD-COND35KW-MET/GPL-CLA-2026"), QStringLiteral("Caldaia"));
    const QList<double> scala{12.75, 1850, 99999.99, 1546020.22};
    QList<Linea> linee{{a, 1, 1, 1, 22, QStringLiteral("Caldaia a condensazione"), parole.join(QLatin1Char(' '))}};
    for (double cifra : scala)
        linee << Linea{a, 1, cifra, cifra, 22, QStringLiteral("Radiatore")};
    const QString id = preventivo(linee);
    const QString suplem = QStringLiteral("Impresa certificata SOA OG11 classifica III - iscritta all'albo dei "
                                          "gestori ambientali - certificazione ISO 9001:2015 n. 12345 ");
    for (const QString& riga : {QString(), suplem, suplem.repeated(3)}) {
        SCOPED_TRACE(riga.size());
        theApp.m_strSuplem = riga;
        DlgPreventivo d;
        ApriPreventivo(d, id);
        d.CheckDlgButton(DlgPreventivo::IDC_STAMPA_DESCR, 1);
        RecordingDevice rec;
        QList<QS_Stampa::DrawnCell> celle;
        d.Stampa().m_pDrawnCells = &celle;
        Stampa(d, rec);
        d.Stampa().m_pDrawnCells = nullptr;
        ASSERT_GE(rec.pages, 2);

        QMap<QString, int> volte;
        QSet<int> pagine;
        for (const RecordingDevice::Op& op : rec.texts())
            for (const QString& w : op.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (w.startsWith(QLatin1String("voce")) || w == QLatin1String("Radiatore") ||
                    w == QLatin1String("Caldaia")) {
                    ++volte[w];
                    pagine << op.page;
                }
        for (const QString& w : parole)
            EXPECT_EQ(volte.value(w), 1) << qPrintable(w);
        EXPECT_EQ(volte.value(QStringLiteral("Radiatore")), int(scala.size()));
        for (int p = 1; p <= rec.pages; ++p)
            EXPECT_TRUE(pagine.contains(p)) << "page " << p << " holds no line of the table";
        EXPECT_EQ(celle::Difetti(celle), QStringList());
        EXPECT_GE(celle::Quante(celle, QS_Stampa::ColumnKind::Figure), 3 * int(scala.size()));
        QStringList testi;
        for (const RecordingDevice::Op& op : rec.texts())
            testi << op.text;
        for (const QS_Stampa::DrawnCell& c : celle)
            if (c.kind == QS_Stampa::ColumnKind::Figure && !c.text.trimmed().isEmpty()) {
                EXPECT_TRUE(testi.contains(c.text)) << qPrintable(c.text);
            }
        EXPECT_TRUE(Testi(rec, QStringLiteral("Richiedi la stampa separata")).isEmpty());
        EXPECT_TRUE(desk->boxes.empty());
    }
    theApp.m_strSuplem.clear();
}

// Every text of a stored estimate 30,000 characters long, as another program may leave them
// (number, title, payment, notes, the client's name, address, town, telephone, fax and tax
// numbers, the site's name, the line's name; its code, unit and description 300, as their
// columns are narrow), under a firm's name and an advertising text of a million: the preview is
// written in seconds with at most one box, with the title at the head and with the site's name in
// its place; every text begins where it should, the line's texts and the notes go on whole over
// the pages, the texts of a fixed place end with "…", nothing lies over another text.
TEST_F(StampaPreventivoTest, TestiDiOgniLunghezzaInPochiSecondi)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    theApp.m_strNome = Lungo(QStringLiteral("ditta"), 1000000);
    theApp.m_strSPub = Lungo(QStringLiteral("pubblicita"), 1000000);
    const QString a = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    const QString id = preventivo({{a, 1, 1, 100, 22, QStringLiteral("Tubo")}});
    const QString note = Lungo(QStringLiteral("nota"));
    exec(QStringLiteral(
             "UPDATE PREVENTIVI SET COD='%1', NOME='%2', PAGAMENTO='%3', NOTE='%4', STAMPAD=1 WHERE ID=%5")
             .arg(Lungo(QStringLiteral("numero")), Lungo(QStringLiteral("titolo")),
                  Lungo(QStringLiteral("pagamento")), note, id));
    exec(ClienteLungo(rossi));
    const QString nome = Lungo(QStringLiteral("nome"));
    const QString descrizione = Lungo(QStringLiteral("descrizione"), 300);
    const QString misura = Lungo(QStringLiteral("misura"), 300);
    exec(QStringLiteral("UPDATE PREVENTIVIEL SET NOME='%1', MISURA='%2', [NOTE]='%3' WHERE IDPREV=%4")
             .arg(nome, misura, descrizione, id));
    exec(QStringLiteral("UPDATE ARTICOLI SET COD='%1' WHERE ID=%2")
             .arg(Lungo(QStringLiteral("codice"), 300), a));

    const QString anteprima = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
    // The preview of the stored estimate: at most one box, in seconds; the words of the PDF.
    const auto Anteprima = [&](const char* nomePdf) {
        DlgPreventivo d;
        ApriPreventivo(d, id);
        return StampaLunga(
            *desk, anteprima, [&] { d.OnBnClickedAnteprima(); }, QString::fromLatin1(nomePdf));
    };
    {
        SCOPED_TRACE("title");
        const QList<pdfletto::Parola> parole = Anteprima("Preventivo lunghissimo");
        // The town line begins with the town, the payment stands in brackets.
        const QStringList fissi{
            QStringLiteral("ditta"),  QStringLiteral("pubblicita"), QStringLiteral("numero"),
            QStringLiteral("titolo"), QStringLiteral("cliente"),    QStringLiteral("indirizzo"),
            QStringLiteral("citta"),  QStringLiteral("telefono"),   QStringLiteral("fax"),
            QStringLiteral("piva"),   QStringLiteral("cf")};
        EXPECT_EQ(pdfletto::InBreve(pdfletto::IniziMancanti(
                      parole, fissi + QStringList{QStringLiteral("nome"), QStringLiteral("misura"),
                                                  QStringLiteral("nota")})),
                  "");
        EXPECT_EQ(
            pdfletto::InBreve(pdfletto::ParoleMancanti(parole, QStringLiteral("(pagamento0 pagamento1"))),
            "");
        EXPECT_EQ(pdfletto::InBreve(
                      pdfletto::SenzaPuntini(parole, fissi + QStringList{QStringLiteral("pagamento")})),
                  "");
        // A code breaks inside itself, where its column ends: its first word stands whole.
        EXPECT_EQ(pdfletto::InBreve(pdfletto::ParoleMancanti(parole, QStringLiteral("codice0"))), "");
        // Not the unit: its words break in its narrow column, a word's pieces maybe on two pages.
        for (const QString& intero : {nome, descrizione, note})
            EXPECT_EQ(pdfletto::InBreve(pdfletto::ParoleMancanti(parole, intero)), "")
                << qPrintable(intero.left(12));
    }
    {
        // A site of the estimate stands where the title stood.
        SCOPED_TRACE("site");
        exec(QStringLiteral("UPDATE PREVENTIVI SET IDCANT=%1 WHERE ID=%2")
                 .arg(cantiere(Lungo(QStringLiteral("cantiere")), rossi), id));
        const QList<pdfletto::Parola> parole = Anteprima("Preventivo lunghissimo con cantiere");
        EXPECT_EQ(pdfletto::InBreve(
                      pdfletto::IniziMancanti(parole, {QStringLiteral("cantiere"), QStringLiteral("cliente"),
                                                       QStringLiteral("nome"), QStringLiteral("nota")})),
                  "");
        EXPECT_EQ(pdfletto::InBreve(pdfletto::SenzaPuntini(parole, {QStringLiteral("cantiere")})), "");
        EXPECT_EQ(pdfletto::Trova(parole, QStringLiteral("titolo0")), nullptr);
    }
}

// Payment terms as an office writes them, too long for the total's row of the foot: the row keeps
// its one line, ending with "…", and the signature boxes and the page's footer (the advertising
// text and the page number) stay on the page, nothing over another text (before, the payment
// took four lines and pushed the footer off the page).
TEST_F(StampaPreventivoTest, PagamentoLungoInUnaRigaDelPiede)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    theApp.m_strSPub = QStringLiteral("Edil Rossi srl - impianti idraulici e termici");
    const QString a = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    const QString id = preventivo({{a, 1, 1, 100, 22, QStringLiteral("Tubo")}});
    exec(QStringLiteral(
             "UPDATE PREVENTIVI SET PAGAMENTO='Acconto del 30% alla firma del contratto, 40% a meta'' "
             "lavori su presentazione dello stato di avanzamento, saldo a 30 giorni data fattura fine mese "
             "con bonifico bancario sul conto indicato in fattura; ritenuta di garanzia del 5% svincolata "
             "al collaudo' WHERE ID=%1")
             .arg(id));
    DlgPreventivo d;
    ApriPreventivo(d, id);
    d.OnBnClickedAnteprima();
    const QString pdf = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    double altezza = 0;
    const QList<pdfletto::Parola> parole = pdfletto::Parole(pdf, &altezza);
    EXPECT_EQ(pdfletto::InBreve(pdfletto::Sovrapposte(parole)), "");
    EXPECT_EQ(pdfletto::Pagine(pdf), 1);
    const pdfletto::Parola* totale = pdfletto::Trova(parole, QStringLiteral("Totale"));
    ASSERT_NE(totale, nullptr);
    EXPECT_EQ(
        pdfletto::InBreve(pdfletto::ParoleMancanti(parole, QStringLiteral("(Acconto del 30% alla firma"))),
        "");
    QList<const pdfletto::Parola*> puntini;
    for (const pdfletto::Parola& p : parole)
        if (p.testo.endsWith(QChar(0x2026))) puntini << &p;
    ASSERT_EQ(puntini.size(), 1);
    EXPECT_NEAR(puntini.first()->y0, totale->y0, 1);
    EXPECT_EQ(pdfletto::Trova(parole, QStringLiteral("collaudo):")), nullptr);
    for (const char* t : {"122,00", "FIRMA", "ACCETTAZIONE", "Edil", "termici", "Pag"})
        EXPECT_NE(pdfletto::Trova(parole, QString::fromUtf8(t)), nullptr) << t;
    for (const pdfletto::Parola& p : parole)
        EXPECT_LE(p.y1, altezza) << qPrintable(p.testo);
}
