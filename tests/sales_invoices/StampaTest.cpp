// The sales and commission invoice layouts (recorded, and once each as a real PDF read back), and
// the sales invoice's e-mail.
#include "FatturaFixture.h"

#include "QS_Func/QS_Stampa.h"
#include "clients_suppliers/DlgCliente.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "platform/print/RecordingDevice.h"
#include "support/CelleStampate.h"
#include "support/Inoltro.h"
#include "support/PdfLetto.h"
#include "support/StampaLunga.h"
#include "support/TempoDiCalcolo.h"
#include "support/TestoLungo.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <functional>

namespace {

// Texts of the recorded print that contain `parte`, with their page.
QList<QPair<int, QString>> Testi(const RecordingDevice& dev, const QString& parte)
{
    QList<QPair<int, QString>> out;
    for (const RecordingDevice::Op& op : dev.texts())
        if (op.text.contains(parte)) out << qMakePair(op.page, op.text);
    return out;
}
// The pages on which a text containing `parte` was printed, each once.
QList<int> Pagine(const RecordingDevice& dev, const QString& parte)
{
    QList<int> p;
    for (const auto& [pagina, testo] : Testi(dev, parte))
        if (!p.contains(pagina)) p << pagina;
    return p;
}
QList<int> Tutte(int n)
{
    QList<int> p;
    for (int i = 1; i <= n; ++i)
        p << i;
    return p;
}
QString PdfTesto(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Stampa : public FatturaTest
{
protected:
    void SetUp() override
    {
        FatturaTest::SetUp();
        idCl = cliente(QStringLiteral("Rossi"));
        theApp.m_strNome = QStringLiteral("Edil Prova");
        theApp.m_strBanca = QStringLiteral("Banca Popolare");
        theApp.m_strIban = QStringLiteral("IT60X0542811101000000123456");
        theApp.m_strSPub = QStringLiteral("Pubblicita Edil Prova srl");
    }
    void TearDown() override
    {
        for (QString* s : {&theApp.m_strNome, &theApp.m_strBanca, &theApp.m_strIban, &theApp.m_strSPub})
            s->clear();
        FatturaTest::TearDown();
    }
    // A line written straight into the grid's last (blank) row, and a new blank row after it.
    static void Linea(EditorDocumento& d, const QString& nome, const QString& importo, const QString& iva,
                      const QString& tipo = QStringLiteral("1"), const QString& codice = QString())
    {
        QS_ListCtrl* l = d.Griglia();
        const int r = l->GetItemCount() - 1;
        l->SetItemText(r, COL_CODICE, codice);
        l->SetItemText(r, COL_NOME, nome);
        l->SetItemText(r, COL_QTA, QStringLiteral("1"));
        l->SetItemText(r, COL_PREZZO, importo);
        l->SetItemText(r, COL_IMPORTO, importo);
        l->SetItemText(r, COL_IVA, iva);
        l->SetItemText(r, COL_TIPO, tipo);
        l->SetItemText(r, COL_DESCRIZIONE, QStringLiteral("descr ") + nome);
        l->InsertItem(r + 1, QStringLiteral(" "));
    }
    void Fattura(DlgFatturaVen& d, const QString& tipoPagamento)
    {
        if (!tipoPagamento.isEmpty()) tipoPag(tipoPagamento);
        Apri(d);
        ScegliCliente(d, QStringLiteral("Rossi"));
        if (!tipoPagamento.isEmpty())
            Scegli(d, DlgFatturaVen::IDC_PAGAMENTO, Voce(d, DlgFatturaVen::IDC_PAGAMENTO, tipoPagamento));
        d.UpdateData(TRUE);
        d.m_strCodice = QStringLiteral("7/B");
        d.m_dtData = COleDateTime(QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
        d.m_dtDataScadenza = COleDateTime(QDateTime(QDate(2026, 4, 14), QTime(0, 0)));
        d.UpdateData(FALSE);
    }
    // A stored invoice of the client, 0001 of 15 March 2026, one line of 100 at 22 %; its identity.
    QString FatturaSalvata()
    {
        const QString art = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
        exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT) VALUES "
                            "(%1, #2026/03/15#, '0001', 100, 22, 122, 0)")
                 .arg(idCl));
        const QString id = ultimo("FATTUREV");
        exec(QStringLiteral("INSERT INTO FATTUREVEL (IDARTSER, IDFATTV, QUANTITA, PREZZO, SCONTO, IVA, TOTALE, TIPO, "
                            "NOME, IDCANT) VALUES (%1, %2, 1, 100, 0, 22, 122, 1, 'Cavo', 1)")
                 .arg(art, id));
        return id;
    }
    RecordingDevice* Registra(QS_Stampa& st)
    {
        st.SetPrintDevice(std::make_unique<Inoltro>(dev));
        st.m_strStampante = QStringLiteral("qualunque");
        return &dev;
    }
    RecordingDevice dev;
    QString idCl;
};

TEST_F(Stampa, FatturaConBancaRitenutaEIvaConScontoESpese)
{
    DlgFatturaVen d;
    Fattura(d, QStringLiteral("Bonifico BaNcA 30gg"));
    Linea(d, QStringLiteral("Cavo | rosso"), QStringLiteral("100"), QStringLiteral("22"));
    Linea(d, QStringLiteral("Posa"), QStringLiteral("50"), QStringLiteral("10"), QStringLiteral("2"));
    Scrivi(d, DlgFatturaVen::IDC_RITACC, QStringLiteral("20"));
    Scrivi(d, IDC_DOC_SCONTOU, QStringLiteral("10"));
    Scrivi(d, IDC_DOC_SPESE, QStringLiteral("30"));
    Scrivi(d, IDC_DOC_NOTE, QStringLiteral("Grazie"));
    ASSERT_EQ(d.m_strIva, QStringLiteral("31,40"));
    RecordingDevice* r = Registra(d.Stampa());
    ASSERT_EQ(d.StampaFattura(), 0);
    ASSERT_EQ(r->pages, 1);
    for (const char* t : {"Fattura N°: 7/B",
                          // The box's second cell is wider than its column on the recording
                          // device: its words break onto two lines of the column.
                          "Data:",
                          "15/03/26",
                          "Tipo pagamento ",
                          "Bonifico BaNcA 30gg ",
                          " 14/04/26",
                          "Banca di appoggio ",
                          "Banca Popolare ",
                          "IBAN: IT60X0542811101000000123456 ",
                          "Intestatario:",
                          "Cavo ¦ rosso",
                          "Imposta al 22% di 120.00€ = 26.40€ ",
                          "Imposta al 10% di 50.00€ = 5.00€ ",
                          "Imposta ",
                          "31,40 €",
                          "Al netto R.A. 20% sulla manodopera:",
                          "10,00€",
                          "Netto a pagare:",
                          "Imponibile 150,00 € + 30,00 €(Spese) - 10,00 €(Sconto Ulteriore) :",
                          "Grazie",
                          "Pubblicita Edil Prova srl"})
        EXPECT_FALSE(Testi(*r, QString::fromUtf8(t)).isEmpty()) << t;
    EXPECT_TRUE(Testi(*r, QStringLiteral("Fattura senza IVA")).isEmpty());
    EXPECT_TRUE(Testi(*r, QStringLiteral("(continua...)")).isEmpty());
    EXPECT_TRUE(Testi(*r, QStringLiteral(">>")).isEmpty());
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
}

TEST_F(Stampa, FatturaLungaSenzaIvaSuOgniPagina)
{
    DlgFatturaVen d;
    Fattura(d, QStringLiteral("Ri.Ba. banca 60gg"));
    theApp.m_strIban.clear();
    for (int i = 0; i < 70; ++i)
        Linea(d, QStringLiteral("Riga %1").arg(i), QStringLiteral("10"), QStringLiteral("0"));
    d.Ricalcola();
    Scrivi(d, IDC_DOC_NOTE, QStringLiteral("Nota finale"));
    d.CheckDlgButton(DlgFatturaVen::IDC_STAMPA_DESCR, 1);
    d.UpdateData(TRUE);
    RecordingDevice* r = Registra(d.Stampa());
    ASSERT_EQ(d.StampaFattura(), 0);
    ASSERT_GE(r->pages, 2);
    // Every line, and the head, the bank and the exemption text on every page.
    EXPECT_EQ(Testi(*r, QStringLiteral("Riga ")).size(), 70);
    EXPECT_FALSE(Testi(*r, QStringLiteral("Riga 69 >> descr Riga 69")).isEmpty());
    EXPECT_EQ(Pagine(*r, QStringLiteral("Banca di appoggio ")), Tutte(r->pages));
    EXPECT_EQ(Pagine(*r, QStringLiteral("Fattura senza IVA ai sensi")), Tutte(r->pages));
    EXPECT_EQ(Pagine(*r, QStringLiteral("Fattura N°: 7/B")), Tutte(r->pages));
    EXPECT_EQ(Pagine(*r, QStringLiteral("Intestatario:")), QList<int>{1});
    EXPECT_EQ(Testi(*r, QStringLiteral("(continua...)")).size(), r->pages - 1);
    EXPECT_EQ(Pagine(*r, QStringLiteral("Nota finale")), QList<int>{r->pages});
    // Without an IBAN, the box at every page start that prints the bank.
    EXPECT_EQ(
        desk->boxTexts().count(QStringLiteral("ATTENZIONE! /nManca il codice IBAN nella configurazione.")),
        r->pages);
    EXPECT_FALSE(
        desk->boxTexts().contains(QStringLiteral("Attenzione!! \nPie di pagina fuori area di disegno ")));

    // "Note IVA": the notes take the exemption text's place in every foot, and not after the lines.
    RecordingDevice r2;
    d.Stampa().SetPrintDevice(std::make_unique<Inoltro>(r2));
    d.CheckDlgButton(DlgFatturaVen::IDC_NOTE_IVA, 1);
    d.UpdateData(TRUE);
    ASSERT_EQ(d.StampaFattura(), 0);
    EXPECT_TRUE(Testi(r2, QStringLiteral("Fattura senza IVA")).isEmpty());
    EXPECT_EQ(Pagine(r2, QStringLiteral("Nota finale")), Tutte(r2.pages));
    EXPECT_EQ(Testi(r2, QStringLiteral("Nota finale")).size(), r2.pages);

    const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
    if (!dir.isEmpty()) {
        theApp.m_strIban = QStringLiteral("IT60X0542811101000000123456");
        d.Stampa().m_bPdf = 1;
        d.Stampa().m_strNomePdf = QStringLiteral("lunga");
        d.Stampa().m_strStampante.clear();
        d.StampaFattura();
        QFile::copy(prog() + QStringLiteral("Pdf/lunga.pdf"), dir + QStringLiteral("/fattura_lunga.pdf"));
    }
}

TEST_F(Stampa, ProvvigioniConESenzaRitenuta)
{
    cantiere(QStringLiteral("Cantiere Villa"), idCl);
    DlgFatturaVenProv d;
    Apri(d);
    ScegliCliente(d, QStringLiteral("Rossi"));
    Scegli(d, IDC_DOC_CANTIERE, Voce(d, IDC_DOC_CANTIERE, QStringLiteral("Cantiere Villa")));
    ASSERT_EQ(d.m_strCantiere, QStringLiteral("Cantiere Villa"));
    for (int i = 0; i < 70; ++i)
        Linea(d, QStringLiteral("Provv %1").arg(i), QStringLiteral("10"), QStringLiteral("22"),
              QStringLiteral("1"), QStringLiteral("C%1").arg(i));
    Scrivi(d, DlgFatturaVenProv::IDC_RITACC, QStringLiteral("20"));
    Scrivi(d, IDC_DOC_SPESE, QStringLiteral("8,5"));
    RecordingDevice* r = Registra(d.Stampa());
    ASSERT_EQ(d.StampaFattura(), 0);
    ASSERT_GE(r->pages, 2);
    EXPECT_EQ(Testi(*r, QStringLiteral("Provv ")).size(), 70);
    EXPECT_EQ(Pagine(*r, QStringLiteral("Intestatario:")), Tutte(r->pages));
    EXPECT_EQ(Pagine(*r, QStringLiteral("Cantiere Villa")), Tutte(r->pages));
    EXPECT_TRUE(Testi(*r, QStringLiteral("Pubblicita Edil Prova")).isEmpty()); // no company footer
    const auto ritenuta = Testi(*r, QStringLiteral("Ritenuta d'aconto al 20% su 50% imp.:"));
    EXPECT_EQ(ritenuta.size(), r->pages);
    EXPECT_FALSE(Testi(*r, QStringLiteral("Enasarco al 8,5% :")).isEmpty());
    EXPECT_FALSE(Testi(*r, QStringLiteral("Netto a pagare:")).isEmpty());
    const RecordingDevice::Op* op = r->findText(QStringLiteral("Netto a pagare:"));
    ASSERT_NE(op, nullptr);
    EXPECT_GT(op->font.weight, FW_NORMAL); // bold, as the titles left TNR10

    // No withholding: the Enasarco deduction and the net still print; with neither rate, none of the three.
    RecordingDevice r2;
    d.Stampa().SetPrintDevice(std::make_unique<Inoltro>(r2));
    Scrivi(d, DlgFatturaVenProv::IDC_RITACC, QStringLiteral("0"));
    ASSERT_EQ(d.StampaFattura(), 0);
    EXPECT_TRUE(Testi(r2, QStringLiteral("Ritenuta d'aconto")).isEmpty());
    for (const char* t : {"Enasarco al 8,5% :", "Netto a pagare:"})
        EXPECT_FALSE(Testi(r2, QString::fromUtf8(t)).isEmpty()) << t;
    RecordingDevice r3;
    d.Stampa().SetPrintDevice(std::make_unique<Inoltro>(r3));
    Scrivi(d, IDC_DOC_SPESE, QStringLiteral("0"));
    ASSERT_EQ(d.StampaFattura(), 0);
    for (const char* t : {"Ritenuta d'aconto", "Enasarco al", "Netto a pagare:"})
        EXPECT_TRUE(Testi(r3, QString::fromUtf8(t)).isEmpty()) << t;
}

TEST_F(Stampa, MailDellaFatturaEPdfLetti)
{
    exec(QStringLiteral("UPDATE CLIENTI SET EMAIL='' WHERE ID=") + idCl);
    DlgFatturaVen d;
    Fattura(d, QStringLiteral("Bonifico banca 30gg"));
    Linea(d, QStringLiteral("Cavo"), QStringLiteral("100"), QStringLiteral("22"));
    Linea(d, QStringLiteral("Posa"), QStringLiteral("50"), QStringLiteral("22"), QStringLiteral("2"));
    d.Ricalcola();
    Scrivi(d, DlgFatturaVen::IDC_RITACC, QStringLiteral("20"));
    // No address: No stops; Yes opens the client's editor on its e-mail box, then reads again.
    desk->answerBox(QStringLiteral("Email Cliente non presente."), IDNO, true);
    d.OnBnClickedMail();
    EXPECT_TRUE(desk->mails.empty());
    desk->answerBox(QStringLiteral("Email Cliente non presente."), IDYES);
    desk->onModal<DlgCliente>([&](DlgCliente& c) {
        EXPECT_EQ(c.m_strTitolo, QStringLiteral("Fattura Vendita -> Modifica Cliente"));
        EXPECT_EQ(c.m_nFocus, 2);
        exec(QStringLiteral("UPDATE CLIENTI SET EMAIL='rossi@example.it' WHERE ID=") + idCl);
        return IDCANCEL;
    });
    d.OnBnClickedMail();
    ASSERT_EQ(desk->mails.size(), 1u);
    const shell::MailRequest& m = desk->mails[0];
    EXPECT_EQ(m.to, QStringLiteral("rossi@example.it"));
    EXPECT_EQ(m.subject, QStringLiteral("Fattura Edil Prova"));
    EXPECT_TRUE(m.body.contains(QStringLiteral("\n     In allegato troverà la nostra fattura.\n\n")));
    const QString pdf = prog() + QStringLiteral("Pdf/Fattura_7B__15_03_2026.pdf");
    EXPECT_EQ(m.attachment, pdf);
    const QString testo = PdfTesto(pdf);
    for (const char* t : {"Fattura N°: 7/B", "Bonifico banca 30gg", "14/04/26", "Banca di appoggio",
                          "Banca Popolare", "IBAN: IT60X0542811101000000123456",
                          "Al netto R.A. 20% sulla manodopera:", "Netto a pagare:", "Intestatario:", "Rossi",
                          "Totale:", "183,00 €", "10,00€"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(d.Stampa().m_bPdf, 0);

    // The commission invoice once as a PDF too.
    DlgFatturaVenProv c;
    Apri(c);
    ScegliCliente(c, QStringLiteral("Rossi"));
    Linea(c, QStringLiteral("Provvigione marzo"), QStringLiteral("500"), QStringLiteral("0"),
          QStringLiteral("1"), QStringLiteral("P1"));
    c.Ricalcola();
    Scrivi(c, DlgFatturaVenProv::IDC_RITACC, QStringLiteral("23"));
    Scrivi(c, IDC_DOC_SPESE, QStringLiteral("8"));
    c.Stampa().m_bPdf = 1;
    c.Stampa().m_strNomePdf = QStringLiteral("Provvigioni_prova");
    ASSERT_EQ(c.StampaFattura(), 0);
    const QString pdfProv = prog() + QStringLiteral("Pdf/Provvigioni_prova.pdf");
    const QString testoProv = PdfTesto(pdfProv);
    for (const char* t : {"Provvigione marzo", "Ritenuta d'aconto al 23% su 50% imp.:", "Enasarco al 8% :",
                          "Netto a pagare:", "Fattura senza IVA ai sensi", "Intestatario:"})
        EXPECT_TRUE(testoProv.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(testoProv.contains(QStringLiteral("Pubblicita Edil Prova")));
    // Screenshot runs keep both files to look at (ZELMOR_SHOTS=folder).
    const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
    if (!dir.isEmpty()) {
        QFile::copy(pdf, dir + QStringLiteral("/fattura_vendita.pdf"));
        QFile::copy(pdfProv, dir + QStringLiteral("/fattura_provvigioni.pdf"));
    }
}

// A credit note opened from its invoice's button prints the invoice's date on its first print,
// before the note was ever saved, as a note opened from the credit-note archive does.
TEST_F(Stampa, NotaDallaFatturaStampaLaDataDellaFattura)
{
    DlgFatturaVen d;
    d.m_strID = d.m_strIDCarica = FatturaSalvata();
    Apri(d);
    const QString anteprima = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
    QFile::remove(anteprima);
    QString testo;
    desk->onModal<DlgNotaAccredito>([&](DlgNotaAccredito& n) {
        QTest::mouseClick(n.GetDlgItem(IDC_DOC_ANTEPRIMA), Qt::LeftButton);
        testo = PdfTesto(anteprima).simplified();
        return IDCANCEL;
    });
    QTest::mouseClick(d.GetDlgItem(DlgFatturaVen::IDC_NOTA_ACCREDITO), Qt::LeftButton);
    ASSERT_FALSE(testo.isEmpty()) << qPrintable(desk->boxTexts().join('|'));
    EXPECT_TRUE(testo.contains(QStringLiteral("Fattura 0001 del 15/03/26"))) << qPrintable(testo);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM NOTEACCR")), QStringLiteral("0"));
}

// A VAT note of the foot longer than the room kept for it makes the foot grow: every word of it
// and of the footer below it printed, nothing over another text, the page number on the page.
TEST_F(Stampa, NotaIvaLungaNelPiedeStampataIntera)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
  // 2,000 characters raised the warning box four times although every word was on the page.
  for (const int lunghezza : {600, 2000}) {
    SCOPED_TRACE(lunghezza);
    QStringList frasi;
    for (int i = 1; frasi.join(QLatin1Char(' ')).size() < lunghezza; ++i)
        frasi << QStringLiteral("Operazione %1 in regime di inversione contabile ai sensi dell'art. 17 c.6 D.P.R. 633/72.")
                     .arg(i);
    const QString nota = frasi.join(QLatin1Char(' '));
    DlgFatturaVen d;
    d.m_strID = d.m_strIDCarica = FatturaSalvata();
    Apri(d);
    QTest::mouseClick(d.GetDlgItem(DlgFatturaVen::IDC_NOTE_IVA), Qt::LeftButton);
    auto* note = d.GetDlgItem(IDC_DOC_NOTE);
    QTest::mouseClick(note, Qt::LeftButton, {}, note->rect().center());
    QTest::keyClicks(note, nota);
    const QString anteprima = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
    QFile::remove(anteprima);
    QTest::mouseClick(d.GetDlgItem(IDC_DOC_ANTEPRIMA), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(anteprima));
    EXPECT_EQ(pdfletto::Difetti(anteprima, {nota, theApp.m_strSPub, QStringLiteral("< Pag 1 >")}), QStringList());
    EXPECT_EQ(pdfletto::Pagine(anteprima), 1);
    EXPECT_FALSE(desk->boxTexts().join(QLatin1Char('|')).contains(QStringLiteral("fuori area")));
  }
}

// A client's name of 66 characters prints whole on the invoice and on the credit note made from
// it, and a firm's name of 45 characters never runs over the letterhead's fiscal line: every
// word read back from each preview, no two words over each other, one page each.
TEST_F(Stampa, NomiLunghiInteriSuFatturaENotaDiCredito)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    exec(QStringLiteral("UPDATE CLIENTI SET NOME='%1' WHERE ID=%2")
             .arg(pdfletto::lunghi::kClienteSql, idCl));
    theApp.m_strNome = pdfletto::lunghi::kDitta;
    theApp.m_strLineaFiscale = pdfletto::lunghi::kLineaFiscale;
    const QStringList attesi{pdfletto::lunghi::kCliente, pdfletto::lunghi::kDitta, pdfletto::lunghi::kLineaFiscale};
    const QString anteprima = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");

    DlgFatturaVen d;
    d.m_strID = d.m_strIDCarica = FatturaSalvata();
    Apri(d);
    QFile::remove(anteprima);
    QTest::mouseClick(d.GetDlgItem(IDC_DOC_ANTEPRIMA), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(anteprima));
    EXPECT_EQ(pdfletto::Difetti(anteprima, attesi), QStringList());
    EXPECT_EQ(pdfletto::Pagine(anteprima), 1);

    QStringList difettiNota;
    int pagineNota = 0;
    desk->onModal<DlgNotaAccredito>([&](DlgNotaAccredito& n) {
        QFile::remove(anteprima);
        QTest::mouseClick(n.GetDlgItem(IDC_DOC_ANTEPRIMA), Qt::LeftButton);
        difettiNota = pdfletto::Difetti(anteprima, attesi);
        pagineNota = pdfletto::Pagine(anteprima);
        return IDCANCEL;
    });
    QTest::mouseClick(d.GetDlgItem(DlgFatturaVen::IDC_NOTA_ACCREDITO), Qt::LeftButton);
    EXPECT_EQ(difettiNota, QStringList());
    EXPECT_EQ(pagineNota, 1);
    theApp.m_strLineaFiscale.clear();
}

// A ladder of figures of growing width in every figure column of the invoice (quantity, price,
// discount, amount) and its foot, codes with and without separators: every cell the engine drew,
// walked by its column's kind, holds a figure on one line and a code broken only after a
// separator where its piece has one; read back from the PDF, every figure is one word equal to
// the window's.
TEST_F(Stampa, OgniCifraInteraSuUnaRigaOgniCodiceSpezzatoDopoUnSeparatore)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    const QStringList scala{QStringLiteral("12,75"), QStringLiteral("1.850,00"), QStringLiteral("99.999,99"),
                            QStringLiteral("1.546.020,22")};
    const QStringList codici{QStringLiteral("TUBO-R22"), QStringLiteral("TERM-RAD600-H600-8EL"),
                             QStringLiteral("TERM-CALD-COND35KW-MET/GPL-CLA-2026"),
                             QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789AB")};
    // The sales invoice and the commission invoice, each with its own columns and foot.
    const auto prova = [&](EditorDocumento& d, QS_Stampa& st, const std::function<int()>& stampa) {
        QS_ListCtrl* l = d.Griglia();
        for (int i = 0; i < scala.size(); ++i) {
            const int r = l->GetItemCount() - 1;
            l->SetItemText(r, COL_CODICE, codici.at(i));
            l->SetItemText(r, COL_NOME, QStringLiteral("Radiatore"));
            for (int col : {int(COL_QTA), int(COL_PREZZO), int(COL_SCONTO), int(COL_IMPORTO)})
                l->SetItemText(r, col, scala.at(i));
            l->SetItemText(r, COL_IVA, QStringLiteral("22"));
            l->SetItemText(r, COL_TIPO, QStringLiteral("1"));
            l->InsertItem(r + 1, QStringLiteral(" "));
        }
        QList<QS_Stampa::DrawnCell> celle;
        st.m_pDrawnCells = &celle;
        st.m_bPdf = 1;
        st.m_strNomePdf = QStringLiteral("scala");
        ASSERT_EQ(stampa(), 0);
        st.m_bPdf = 0;
        st.m_pDrawnCells = nullptr;

        EXPECT_EQ(celle::Difetti(celle), QStringList());
        // The lines' four figure columns and the foot's figures; each line's code.
        EXPECT_GE(celle::Quante(celle, QS_Stampa::ColumnKind::Figure), 4 * int(scala.size()) + 2);
        EXPECT_GE(celle::Quante(celle, QS_Stampa::ColumnKind::Code), int(codici.size()));
        QMap<QString, int> volte;
        for (const pdfletto::Parola& p : pdfletto::Parole(prog() + QStringLiteral("Pdf/scala.pdf")))
            ++volte[p.testo];
        for (const QS_Stampa::DrawnCell& c : celle)
            if (c.kind == QS_Stampa::ColumnKind::Figure && !c.text.trimmed().isEmpty() &&
                !c.text.trimmed().contains(QLatin1Char(' '))) {
                EXPECT_GE(volte.value(c.text.trimmed()), 1) << qPrintable(c.text);
            }
        // Quantity, price and amount as typed (a discount past 100 % is the grid's to refuse).
        for (const QString& c : scala)
            EXPECT_GE(volte.value(c), 3) << qPrintable(c);
        for (const QString& c : {d.m_strTotale, d.m_strIva})
            EXPECT_GE(volte.value(c), 1) << qPrintable(c);
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    };
    {
        SCOPED_TRACE("fattura");
        DlgFatturaVen d;
        Fattura(d, QString());
        prova(d, d.Stampa(), [&] { return d.StampaFattura(); });
    }
    {
        SCOPED_TRACE("provvigioni");
        DlgFatturaVenProv d;
        Apri(d);
        ScegliCliente(d, QStringLiteral("Rossi"));
        prova(d, d.Stampa(), [&] { return d.StampaFattura(); });
    }
}

// The client's town line prints only its filled parts and their own separators, as the invoice
// (town - postcode - province) and the commission invoice (postcode - town (province)) write it.
TEST_F(Stampa, IndirizzoConPartiVuoteSenzaSeparatori)
{
    struct Caso
    {
        const char* cap;
        const char* citta;
        const char* prov;
        const char* fattura;
        const char* provvigioni;
    };
    const QList<Caso> casi{
        {"47521", "Cesena", "FC", "Cesena - 47521 - FC", "47521 - Cesena (FC)"},
        {"", "Cesena", "", "Cesena", "Cesena"},
        {"", "Cesena", "FC", "Cesena - FC", "Cesena (FC)"},
        {"47521", "Cesena", "", "Cesena - 47521", "47521 - Cesena"},
        {"47521", "", "FC", "47521 - FC", "47521 - (FC)"},
        {"", "", "", "", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.fattura);
        exec(QStringLiteral("UPDATE CLIENTI SET CAP='%1', CITTA='%2', PROV='%3' WHERE ID=%4")
                 .arg(QString::fromUtf8(c.cap), QString::fromUtf8(c.citta), QString::fromUtf8(c.prov), idCl));
        DlgFatturaVen f;
        Apri(f);
        ScegliCliente(f, QStringLiteral("Rossi"));
        EXPECT_EQ(f.m_strClienteCitta, QString::fromUtf8(c.fattura));
        DlgFatturaVenProv p;
        Apri(p);
        ScegliCliente(p, QStringLiteral("Rossi"));
        EXPECT_EQ(p.m_strClienteCitta, QString::fromUtf8(c.provvigioni));
    }
}

} // namespace

// A line taller than a page starts right under the line before it, where that one ended, when
// its code's pieces fit above the page's foot, and goes on to the next pages (before, it started
// a new page and left the room of the one before empty); when the foot would cut its code, it
// starts on the next page, its code whole there (before, the code's last pieces went on to the
// page after). Read back from the preview: every word once, nothing drawn over another text,
// every code's pieces on one page.
TEST_F(Stampa, RigaPiuAltaDiUnaPaginaIniziaDoveFinisceLaPrecedente)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    QStringList parole;
    for (int i = 0; i < 300; ++i)
        parole << QStringLiteral("voce%1").arg(i, 4, 10, QLatin1Char('0'));
    const QString lunga = parole.join(QLatin1Char(' '));
    const QString breve = QStringLiteral("TUBO");
    const QString lungo = QStringLiteral("EL_CAVO.FG16OR16/3G2.5_ROTOLO-100MT-42");
    for (const QString& codice : {breve, lungo}) {
        SCOPED_TRACE(codice.toStdString());
        DlgFatturaVen d;
        Fattura(d, QStringLiteral("Contanti"));
        // Thirteen short lines, each five lines high by its code: the last one ends on the second
        // page with room above the foot for some lines, not for the long code's.
        QStringList brevi;
        for (int i = 0; i < 13; ++i) {
            brevi << QStringLiteral("Raccordo%1").arg(i);
            Linea(d, brevi.last(), QStringLiteral("10"), QStringLiteral("22"), QStringLiteral("1"),
                  pdfletto::lunghi::kCodice);
        }
        Linea(d, lunga, QStringLiteral("10"), QStringLiteral("22"), QStringLiteral("1"), codice);
        d.Ricalcola();
        const QString anteprima = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
        QFile::remove(anteprima);
        QTest::mouseClick(d.GetDlgItem(IDC_DOC_ANTEPRIMA), Qt::LeftButton);
        ASSERT_TRUE(QFile::exists(anteprima));
        EXPECT_EQ(pdfletto::Difetti(anteprima, QStringList{lunga} + brevi), QStringList());
        const QList<pdfletto::Parola> letto = pdfletto::Parole(anteprima);
        const pdfletto::Parola* prima = pdfletto::Trova(letto, parole.first());
        const pdfletto::Parola* ultima = pdfletto::Trova(letto, parole.last());
        const pdfletto::Parola* prec = pdfletto::Trova(letto, brevi.last());
        ASSERT_TRUE(prima && ultima && prec);
        EXPECT_GT(ultima->pagina, prima->pagina);
        // The codes' column, where their first pieces begin: its words top to bottom, page by page.
        const pdfletto::Parola* pezzo = pdfletto::Trova(letto, QStringLiteral("EL-CAVO-"));
        ASSERT_TRUE(pezzo);
        QMap<int, QList<pdfletto::Parola>> colonna;
        for (const pdfletto::Parola& p : letto)
            if (qAbs(p.x0 - pezzo->x0) < 1) colonna[p.pagina] << p;
        int interi = 0;
        QList<int> pagineLungo;
        for (auto it = colonna.begin(); it != colonna.end(); ++it) {
            std::sort(it->begin(), it->end(),
                      [](const pdfletto::Parola& a, const pdfletto::Parola& b) { return a.y0 < b.y0; });
            QString pezzi;
            for (const pdfletto::Parola& p : *it)
                pezzi += p.testo;
            interi += int(pezzi.count(pdfletto::lunghi::kCodice));
            if (pezzi.contains(codice)) pagineLungo << it.key();
        }
        EXPECT_EQ(interi, int(brevi.size()));
        EXPECT_EQ(pagineLungo, QList<int>{prima->pagina});
        if (codice == breve) {
            EXPECT_EQ(prima->pagina, prec->pagina);
            // The previous line ends with the last part of its code: the long one's first words
            // come less than a line below it.
            double fine = prec->y1;
            for (const pdfletto::Parola& p : letto)
                if (p.pagina == prec->pagina && p.y0 >= prec->y0 && p.y1 <= prima->y0) fine = qMax(fine, p.y1);
            EXPECT_GE(prima->y0, fine);
            EXPECT_LT(prima->y0 - fine, prec->y1 - prec->y0);
        } else {
            EXPECT_EQ(prima->pagina, prec->pagina + 1);
        }
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    }
}

// Every text of a stored invoice 30,000 characters long, as another program may leave them
// (number, notes, payment, the client's name, address, town, telephone, fax and tax numbers, the
// line's name; its code, unit and description 300, as their columns are narrow and their lines
// alone would fill hundreds of pages), the firm's bank too: the preview is written in seconds
// with at most one box, with the notes after the lines and with the notes in the foot; every
// text begins where it should, the line's name and the notes after the lines go on whole over
// the pages, nothing lies over another text.
TEST_F(Stampa, TestiDiOgniLunghezzaInPochiSecondi)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    const QString id = FatturaSalvata();
    // A payment through the bank: the bank block prints too.
    const QString pagamento = tipoPag(Lungo(QStringLiteral("pagamentobanca")));
    const QString nota = Lungo(QStringLiteral("nota"));
    const QString nome = Lungo(QStringLiteral("nome"));
    exec(QStringLiteral("UPDATE FATTUREV SET COD='%1', NOTE='%2', IDTPAG=%3, STAMPAD=1 WHERE ID=%4")
             .arg(Lungo(QStringLiteral("numero")), nota, pagamento, id));
    exec(ClienteLungo(idCl));
    exec(QStringLiteral("UPDATE FATTUREVEL SET NOME='%1', NOTE='%2', MISURA='%3' WHERE IDFATTV=%4")
             .arg(nome, Lungo(QStringLiteral("descrizione"), 300), Lungo(QStringLiteral("misura"), 300), id));
    exec(QStringLiteral("UPDATE ARTICOLI SET COD='%1', NOME='%2'").arg(Lungo(QStringLiteral("codice"), 300), nome));
    theApp.m_strBanca = Lungo(QStringLiteral("banca"));
    theApp.m_strIban = Lungo(QStringLiteral("iban"));

    DlgFatturaVen d;
    d.m_strID = d.m_strIDCarica = id;
    Apri(d);
    const QString anteprima = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
    // The preview of `dlg` by its button: at most one box, in seconds; the words of the PDF.
    const auto Anteprima = [&](CDialog& dlg, const char* nome) {
        return StampaLunga(
            *desk, anteprima, [&] { QTest::mouseClick(dlg.GetDlgItem(IDC_DOC_ANTEPRIMA), Qt::LeftButton); },
            QString::fromLatin1(nome));
    };
    const auto Inizi = [](const QList<pdfletto::Parola>& parole, std::initializer_list<const char*> radici) {
        QStringList mancanti;
        for (const char* r : radici) {
            const QString radice = QString::fromLatin1(r);
            mancanti << pdfletto::ParoleMancanti(parole, radice + QStringLiteral("0 ") + radice + QStringLiteral("1"));
        }
        return mancanti;
    };
    {
        SCOPED_TRACE("notes after the lines");
        const QList<pdfletto::Parola> parole = Anteprima(d, "Fattura lunghissima");
        EXPECT_EQ(Inizi(parole, {"numero", "pagamentobanca", "cliente", "indirizzo", "telefono", "fax", "piva",
                                 "cf", "nome", "descrizione", "nota", "banca"}),
                  QStringList());
        // A code breaks inside itself, where its column ends: its first word stands whole.
        EXPECT_EQ(pdfletto::ParoleMancanti(parole, QStringLiteral("codice0")), QStringList());
        EXPECT_EQ(pdfletto::ParoleMancanti(parole, nome), QStringList());
        EXPECT_EQ(pdfletto::ParoleMancanti(parole, nota), QStringList());
    }
    {
        // The credit note made from the invoice: the same client and lines.
        SCOPED_TRACE("credit note");
        QStringList mancanti{QStringLiteral("no credit note")};
        desk->onModal<DlgNotaAccredito>([&](DlgNotaAccredito& n) {
            mancanti = Inizi(Anteprima(n, "Nota di credito lunghissima"), {"cliente", "indirizzo", "piva", "cf"});
            return IDCANCEL;
        });
        QTest::mouseClick(d.GetDlgItem(DlgFatturaVen::IDC_NOTA_ACCREDITO), Qt::LeftButton);
        EXPECT_EQ(mancanti, QStringList());
    }
    {
        SCOPED_TRACE("notes in the foot");
        QTest::mouseClick(d.GetDlgItem(DlgFatturaVen::IDC_NOTE_IVA), Qt::LeftButton);
        const QList<pdfletto::Parola> parole = Anteprima(d, "Fattura lunghissima, note nel piede");
        EXPECT_EQ(Inizi(parole, {"numero", "cliente", "nome", "nota"}), QStringList());
        EXPECT_EQ(pdfletto::ParoleMancanti(parole, nome), QStringList());
    }
}

// Every text of a stored commission invoice 30,000 characters long, as another program may leave
// them (number, the client's name, address, town, telephone, fax and tax numbers, the site's
// name, the line's name; its code, unit and description 300), under a firm's name and an
// advertising text of a million: the PDF is written in seconds with at most one box; every text
// begins where it should, the line's texts go on whole over the pages, the texts of the page's
// head end with "…", no company footer, nothing lies over another text.
TEST_F(Stampa, ProvvigioniConTestiDiOgniLunghezzaInPochiSecondi)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    theApp.m_strNome = Lungo(QStringLiteral("ditta"), 1000000);
    theApp.m_strSPub = Lungo(QStringLiteral("pubblicita"), 1000000);
    const QString art = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    const QString sito = cantiere(Lungo(QStringLiteral("cantiere")), idCl);
    exec(QStringLiteral(
             "INSERT INTO FATTUREVP (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT, RITACC, SPESE) VALUES "
             "(%1, #2026/03/15#, '%2', 100, 22, 122, %3, 20, 8)")
             .arg(idCl, Lungo(QStringLiteral("numero")), sito));
    const QString id = ultimo("FATTUREVP");
    const QString descrizione = Lungo(QStringLiteral("descrizione"), 300);
    exec(QStringLiteral("INSERT INTO FATTUREVPEL (IDARTSER, IDFATTV, QUANTITA, PREZZO, SCONTO, IVA, TOTALE, "
                        "TIPO, [NOTE]) VALUES (%1, %2, 1, 100, 0, 22, 122, 1, '%3')")
             .arg(art, id, descrizione));
    exec(ClienteLungo(idCl));
    const QString nome = Lungo(QStringLiteral("nome"));
    const QString misura = Lungo(QStringLiteral("misura"), 300);
    exec(QStringLiteral("UPDATE ARTICOLI SET COD='%1', NOME='%2', MISURA='%3' WHERE ID=%4")
             .arg(Lungo(QStringLiteral("codice"), 300), nome, misura, art));

    DlgFatturaVenProv d;
    d.m_strID = d.m_strIDCarica = id;
    Apri(d);
    d.CheckDlgButton(DlgFatturaVenProv::IDC_STAMPA_DESCR, 1);
    const QString nomePdf = QStringLiteral("Provvigioni lunghissime");
    const QList<pdfletto::Parola> parole = StampaLunga(
        *desk, prog() + QStringLiteral("Pdf/") + nomePdf + QStringLiteral(".pdf"),
        [&] {
            d.Stampa().m_bPdf = 1;
            d.Stampa().m_strNomePdf = nomePdf;
            EXPECT_EQ(d.StampaFattura(), 0);
            d.Stampa().m_bPdf = 0;
        },
        nomePdf);
    // The town line begins with the postcode.
    const QStringList fissi{QStringLiteral("ditta"),     QStringLiteral("numero"), QStringLiteral("cliente"),
                            QStringLiteral("indirizzo"), QStringLiteral("cap"),    QStringLiteral("cantiere"),
                            QStringLiteral("telefono"),  QStringLiteral("fax"),    QStringLiteral("piva"),
                            QStringLiteral("cf")};
    TestiLunghiAlLoroPosto(parole, fissi, {nome, descrizione});
    EXPECT_EQ(pdfletto::Trova(parole, QStringLiteral("pubblicita0")), nullptr);
    // The foot's deductions are there under the long head.
    for (const char* t : {"Ritenuta", "Enasarco", "Netto"})
        EXPECT_NE(pdfletto::Trova(parole, QString::fromLatin1(t)), nullptr) << t;
}
