// The sales invoice's due date following its date and payment type, the VAT of expenses and
// discounts added to a stored invoice, and the foot of its print.
#include "FatturaFixture.h"

#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Stampa.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>

namespace {

// Drives the sales invoice window as a user would, typing into boxes and pressing keys, and checks
// the due date, the VAT of expenses and discounts, and the printed foot. An invoice is inserted,
// opened in an active window and edited, then read back from the screen, the database after F10,
// or the text of the PDF it prints. The last test does the same on the DlgFatturaVenProv window,
// starting from an empty document. Keys reach a widget reliably only in the active window, so the
// tests wait for that before typing.
class ScadenzeEImporti : public FatturaTest
{
protected:
    void SetUp() override
    {
        FatturaTest::SetUp();
        idCl = cliente(QStringLiteral("Rossi"));
        art = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    }
    // A stored invoice of one article line, as a save with the extra-rate box left empty stores it.
    // Each invoice with a number of its own: a year never holds one number twice.
    QString fattura(double importo, double iva)
    {
        // Counting starts again in each test, since the framework builds a new fixture object for
        // each, so the first invoice is number 1.
        ++nFatture;
        // The tax is rounded to cents before it goes into the total: 23,59 at 22 % is 5,1898,
        // stored as 5,19, with a total of 28,78.
        const double imposta = RoundDouble(importo * iva / 100.0, 2);
        // Each arg call fills the lowest marker left, so the values follow the numbers %1 to %5
        // and not their places in the text; the invoice number, %5, comes last.
        exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDTPAG, DATASC, "
                            "IDCANT, SCONTOU, SPESE, IVASUP, RITACC) VALUES (%1, #2026/03/15#, '%5', %2, %3, %4, 0, "
                            "#2026/03/15#, 0, 0, 0, 0, 0)")
                 .arg(idCl)
                 .arg(importo)
                 .arg(imposta)
                 .arg(importo + imposta)
                 .arg(nFatture));
        const QString id = ultimo("FATTUREV");
        exec(QStringLiteral("INSERT INTO FATTUREVEL (IDARTSER, IDFATTV, QUANTITA, PREZZO, SCONTO, IVA, TOTALE, TIPO, "
                            "NOME, IDCANT) VALUES (%1, %2, 1, %3, 0, %4, %5, 1, 'Cavo', 1)")
                 .arg(art, id)
                 .arg(importo)
                 .arg(iva)
                 .arg(importo + imposta));
        return id;
    }
    static void ApriFattura(DlgFatturaVen& d, const QString& id)
    {
        d.m_strID = d.m_strIDCarica = id;
        Apri(d);
        d.activateWindow();
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    // Takes the text the control displays, so a due date calculated but not shown would be caught.
    static QString Mostrata(DlgFatturaVen& d, int id) { return d.GetDlgItemAs<QS_DateCtrl>(id)->DisplayedText(); }
    // Payment types chosen in the list and invoice dates typed, one after another, with the due
    // date shown after each.
    struct PassoScadenza
    {
        const char* tipo; // a payment type chosen in the list, or null
        const char* data; // then the date typed, or null
        const char* scadenza;
    };
    // The steps build on each other: a null type or date keeps what the previous step left in the
    // window. With both given, the type is chosen first and the due date is checked after the two
    // changes.
    static void Percorri(DlgFatturaVen& d, std::initializer_list<PassoScadenza> passi)
    {
        for (const PassoScadenza& p : passi) {
            if (p.tipo) {
                const int i = Voce(d, DlgFatturaVen::IDC_PAGAMENTO, QLatin1String(p.tipo));
                // Index 0 is the blank entry, so a type missing from the list ends the walk here.
                ASSERT_GT(i, 0) << p.tipo;
                Scegli(d, DlgFatturaVen::IDC_PAGAMENTO, i);
            }
            if (p.data) DigitaData(d, IDC_DOC_DATA, QLatin1String(p.data));
            EXPECT_EQ(Mostrata(d, DlgFatturaVen::IDC_DATA_SCADENZA), QLatin1String(p.scadenza))
                << (p.tipo ? p.tipo : "") << " " << (p.data ? p.data : "");
        }
    }
    static QString DataSql(const char* colonna, const QString& id)
    {
        // One arg call replaces the three occurrences of %1. The parts are joined as plain
        // numbers, so the expected texts have no leading zeros: 15/1/2026.
        return text(QStringLiteral("SELECT DAY(%1) & '/' & MONTH(%1) & '/' & YEAR(%1) FROM FATTUREV WHERE ID=%2")
                        .arg(QLatin1String(colonna), id));
    }
    QString idCl, art;
    int nFatture = 0;
};

// Returns the text of a PDF by running pdftotext, which must be installed; the final "-" sends its
// output to standard output. It gives an empty text if the program does not start or takes over 30
// seconds. Callers collapse the spacing kept by -layout with simplified().
QString PdfTesto(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST_F(ScadenzeEImporti, LaScadenzaSegueLaDataEIlTipo)
{
    const QString id = fattura(1000, 22);
    DlgFatturaVen d;
    ApriFattura(d, id);
    // The "f.m." steps pass through an intermediate date: 20/01 + 30 is 19/02, so 28/02; 10/12 +
    // 30 is 09/01 of the next year, so 31/01; 15/01 + 60 is 16/03, so 31/03.
    Percorri(d, {
                    {"Bonifico 30gg", nullptr, "14/04/2026"},      // 15/03 + 30
                    {nullptr, "31012026", "02/03/2026"},           // the date typed afterwards moves it
                    {"Bonifico 30gg f.m.", nullptr, "31/03/2026"}, // 02/03, then the end of March
                    {nullptr, "20012026", "28/02/2026"},
                    {nullptr, "10122025", "31/01/2026"},
                    {nullptr, "15032026", "30/04/2026"},
                    {"Ri.Ba. 60gg f.m.", "15012026", "31/03/2026"},
                });
    // F10 in the grid saves and closes with IDOK; the stored dates can be read only after it.
    QTest::keyClick(d.Griglia(), Qt::Key_F10);
    EXPECT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(DataSql("DATA", id), QStringLiteral("15/1/2026"));
    EXPECT_EQ(DataSql("DATASC", id), QStringLiteral("31/3/2026"));
}

TEST_F(ScadenzeEImporti, IGiorniSonoIlNumeroPrimaDiGg)
{
    // Both types are added before the window opens, so that its list contains them.
    tipoPag(QStringLiteral("Rimessa 5gg"));
    tipoPag(QStringLiteral("30 gg"));
    const QString id = fattura(1000, 22);
    DlgFatturaVen d;
    ApriFattura(d, id);
    Percorri(d, {
                    {"Rimessa 5gg", nullptr, "20/03/2026"}, // 15/03 + 5
                    {nullptr, "31012026", "05/02/2026"},
                    {"30 gg", nullptr, "02/03/2026"}, // 31/01 + 30, over February's 28 days
                });
    QS_Stampa& st = d.Stampa();
    // With m_bPdf set the print goes to Pdf/<m_strNomePdf>.pdf under prog(); it is set back to 0
    // once the print is done.
    st.m_bPdf = 1;
    st.m_strNomePdf = QStringLiteral("scadenza");
    ASSERT_EQ(d.StampaFattura(), 0);
    st.m_bPdf = 0;
    const QString testo = PdfTesto(prog() + QStringLiteral("Pdf/scadenza.pdf")).simplified();
    // The print gives the year two digits, unlike the window, and puts the due date right after
    // the type's name.
    EXPECT_TRUE(testo.contains(QStringLiteral("30 gg 02/03/26"))) << qPrintable(testo);
    QTest::keyClick(d.Griglia(), Qt::Key_F10);
    EXPECT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(DataSql("DATASC", id), QStringLiteral("2/3/2026"));
}

TEST_F(ScadenzeEImporti, SpeseEScontoSuFatturaMemorizzataPortanoLIva)
{
    const struct
    {
        double importo, iva;
        // The box that receives the typed text: expenses in the first case, further discount in
        // the second.
        int box;
        const char* digitato;
        const char *imponibile, *imposta, *totale, *ivaSup;
    } casi[] = {
        // 352,00 + 30,00 of transport at 10 %: 382,00 and 38,20.
        {352, 10, IDC_DOC_SPESE, "30", "382,00", "38,20", "420,20", "10,00"},
        // 1,20 at 22 % less 0,20: 1,00 and 0,22.
        {1.20, 22, IDC_DOC_SCONTOU, "0,20", "1,00", "0,22", "1,22", "22,00"},
    };
    for (const auto& c : casi) {
        const QString id = fattura(c.importo, c.iva);
        DlgFatturaVen d;
        ApriFattura(d, id);
        DigitaBox(d, c.box, QLatin1String(c.digitato));
        // The invoice was stored with an extra rate of 0. Typing an expense or a discount must
        // fill the box with the rate of the line, 10 or 22, or the added amount would carry no
        // VAT.
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_IVASUP), QLatin1String(c.ivaSup)) << c.digitato;
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_IMPONIBILE), QLatin1String(c.imponibile)) << c.digitato;
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_IVA), QLatin1String(c.imposta)) << c.digitato;
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QLatin1String(c.totale)) << c.digitato;
        QTest::keyClick(d.Griglia(), Qt::Key_F10);
        ASSERT_EQ(d.GetResult(), IDOK) << c.digitato;
        // The expected text goes through a number to match the database form: "38,20" becomes
        // "38.2".
        EXPECT_EQ(text(QStringLiteral("SELECT IVA FROM FATTUREV WHERE ID=") + id),
                  QString::number(StrToDouble(QLatin1String(c.imposta))))
            << c.digitato;
        EXPECT_EQ(text(QStringLiteral("SELECT TOTALE FROM FATTUREV WHERE ID=") + id),
                  QString::number(StrToDouble(QLatin1String(c.totale))))
            << c.digitato;
    }
}

TEST_F(ScadenzeEImporti, LaStampaMostraLeSpeseAccantoAlloSconto)
{
    // Lines 23,59 at 22 %, transport 17,50: 41,09 of taxable amount; with a discount of 1,09 too: 40,00.
    const struct
    {
        // Here imposta holds the taxable amount expected in the window and at the end of the
        // printed row, 41,09 or 40,00, not the tax.
        const char *spese, *sconto, *riga, *imposta;
    } casi[] = {
        {"17,50", "0", "Imponibile 23,59 € + 17,50 €(Spese) :", "41,09"},
        {"17,50", "1,09", "Imponibile 23,59 € + 17,50 €(Spese) - 1,09 €(Sconto Ulteriore) :", "40,00"},
    };
    for (const auto& c : casi) {
        const QString id = fattura(23.59, 22);
        DlgFatturaVen d;
        ApriFattura(d, id);
        DigitaBox(d, IDC_DOC_SPESE, QLatin1String(c.spese));
        DigitaBox(d, IDC_DOC_SCONTOU, QLatin1String(c.sconto));
        ASSERT_EQ(d.GetDlgItemText(IDC_DOC_IMPONIBILE), QLatin1String(c.imposta));
        QS_Stampa& st = d.Stampa();
        st.m_bPdf = 1;
        st.m_strNomePdf = QStringLiteral("spese");
        ASSERT_EQ(d.StampaFattura(), 0);
        st.m_bPdf = 0;
        const QString pdf = prog() + QStringLiteral("Pdf/spese.pdf");
        ASSERT_TRUE(QFile::exists(pdf)) << qPrintable(pdf);
        const QString testo = PdfTesto(pdf).simplified();
        // The row contains the euro sign, several bytes in UTF-8, so it is decoded with fromUtf8;
        // the amount is plain ASCII.
        EXPECT_TRUE(testo.contains(QString::fromUtf8(c.riga) + QStringLiteral(" ") + QLatin1String(c.imposta) +
                                   QStringLiteral(" €")))
            << qPrintable(testo);
        // Both cases print under the same name. Removing the file keeps the next existence check
        // from passing on this one.
        QFile::remove(pdf);
    }
}

TEST_F(ScadenzeEImporti, ProvvigioniConEnasarcoSenzaRitenuta)
{
    // 50 × 20,00 = 1.000,00 at 22 %: total 1.220,00; Enasarco 8,5 % of 1.000,00 = 85,00; net 1.135,00.
    DlgFatturaVenProv d;
    Apri(d);
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    ScegliCliente(d, QStringLiteral("Rossi"));
    Riga(d, 0, QStringLiteral("A1"));
    // The quantity typed into the cell pressed open with the mouse. The window must be the active
    // one, as on the desktop: the cell editor takes Enter only while it holds the focus.
    QS_ListCtrl* l = d.Griglia();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(0, COL_QTA)).center());
    auto* e = qobject_cast<QS_ListInPlaceEdit*>(l->GetInPlaceEditor());
    // The cast gives null if the click opened no editor or one of another type, and the keys below
    // need it.
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, QStringLiteral("50"));
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
    // The quantity and row amount are asserted before the totals, so a failed cell entry is not
    // mistaken for a wrong calculation.
    ASSERT_EQ(T(d, 0, COL_QTA), QStringLiteral("50,0"));
    ASSERT_EQ(T(d, 0, COL_IMPORTO), QStringLiteral("1.000,00"));
    // In this window the expenses box takes a percentage, not an amount: 8,5 yields 85,00, which
    // is taken off the total instead of added to the taxable amount.
    DigitaBox(d, IDC_DOC_SPESE, QStringLiteral("8,5"));
    ASSERT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("1.220,00"))
        << qPrintable(T(d, 0, COL_PREZZO) + QLatin1Char('|') + desk->boxTexts().join(QLatin1Char('|')));
    ASSERT_EQ(d.GetDlgItemText(DlgFatturaVenProv::IDC_NETTO), QStringLiteral("1.135,00"));
    d.Stampa().m_bPdf = 1;
    d.Stampa().m_strNomePdf = QStringLiteral("enasarco");
    ASSERT_EQ(d.StampaFattura(), 0);
    d.Stampa().m_bPdf = 0;
    const QString testo = PdfTesto(prog() + QStringLiteral("Pdf/enasarco.pdf")).simplified();
    EXPECT_TRUE(testo.contains(QStringLiteral("Enasarco al 8,5% : 85,00€"))) << qPrintable(testo);
    EXPECT_TRUE(testo.contains(QStringLiteral("Netto a pagare: 1.135,00€"))) << qPrintable(testo);
    // The two checks above also prove that the PDF text was read; on an empty text this absence
    // would hold by itself.
    EXPECT_FALSE(testo.contains(QStringLiteral("Ritenuta d'aconto"))) << qPrintable(testo);
}
