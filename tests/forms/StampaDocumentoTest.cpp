/*
 * Checks the pieces that documents are printed, filed and sent with: cell and record text, VAT
 * rows, footer height, head blocks, PDF names, and mail and fax addressing. The text and number
 * helpers are called directly and compared with worked values. The drawing ones run on a recording
 * engine opened per test, and the checks then read back the texts and rectangles its device
 * collected. Company data and mail texts come from the global theApp, so tests that depend on them
 * set them before the call.
 */
#include "forms/StampaDocumento.h"

#include "print/PrintTestSupport.h"
#include "QS_Func/QS_Mail.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace StampaDocumento;

namespace {

// Keeps one list entry per drawing operation. The checks look for a whole entry, so an expected
// string must match one complete operation, leading and trailing blanks included.
QStringList Testi(const RecordingDevice& dev)
{
    QStringList out;
    for (const RecordingDevice::Op& op : dev.texts())
        out << op.text;
    return out;
}

} // namespace

// A bar separates columns, so one inside a cell becomes the look-alike U+00A6; otherwise it would
// push the rest of the row one column on. Each line break turns into one blank, even at the end.
TEST(StampaDocumento, CellsKeepTheirColumn)
{
    struct Caso
    {
        QString in, out;
    } casi[] = {
        {QStringLiteral("Tubo|rame"), QStringLiteral("Tubo\u00A6rame")},
        {QStringLiteral("||"), QStringLiteral("\u00A6\u00A6")},
        {QStringLiteral("riga1\nriga2\r"), QStringLiteral("riga1 riga2 ")},
        {QStringLiteral("semplice"), QStringLiteral("semplice")},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Cella(c.in), c.out) << c.in.toStdString();
    // Three cells give two separators; the empty last cell still keeps its place after the second.
    EXPECT_EQ(Record({QStringLiteral("A1"), QStringLiteral("Nome|B"), QString()}), QStringLiteral("A1|Nome\u00A6B|"));
}

// RigheIva takes the number of lines, their rates and amounts, then one signed extra amount and
// its rate: negative for a discount, positive for expenses.
TEST(StampaDocumento, VatRowsFoldDiscountAndExpensesIntoTheirRate)
{
    const double aliquote[] = {22, 10};
    const double imponibili[] = {100, 50};
    // Extra discount 10 at 22%: the 22% row carries it and the rows add up to the total tax.
    QList<RigaIva> r = RigheIva(2, aliquote, imponibili, -10, 22);
    // Asserted, not just expected, because the lines below index the rows.
    ASSERT_EQ(r.size(), 2);
    EXPECT_DOUBLE_EQ(r[0].dImponibile, 90.0);
    EXPECT_DOUBLE_EQ(r[0].dImposta, 19.80);
    EXPECT_DOUBLE_EQ(r[1].dImponibile, 50.0);
    EXPECT_DOUBLE_EQ(r[1].dImposta, 5.00);
    EXPECT_DOUBLE_EQ(r[0].dImposta + r[1].dImposta, 24.80);

    // Expenses (positive) at the 10% rate go into that row.
    r = RigheIva(2, aliquote, imponibili, 7.5, 10);
    EXPECT_DOUBLE_EQ(r[1].dImponibile, 57.5);
    EXPECT_DOUBLE_EQ(r[1].dImposta, 5.75);

    // Expenses at a rate no line has get a row of its own; no amount leaves the rows as they are.
    r = RigheIva(2, aliquote, imponibili, 7.5, 4);
    ASSERT_EQ(r.size(), 3);
    EXPECT_DOUBLE_EQ(r[2].dAliquota, 4);
    EXPECT_DOUBLE_EQ(r[2].dImposta, 0.30);
    // A discount at such a rate goes onto the lines' rates by their share (100 and 50 of 150),
    // never into a row below zero: 10 × 100 / 150 = 6,67 and 3,33.
    r = RigheIva(2, aliquote, imponibili, -10, 4);
    ASSERT_EQ(r.size(), 2);
    EXPECT_DOUBLE_EQ(r[0].dImponibile, 93.33);
    EXPECT_DOUBLE_EQ(r[1].dImponibile, 46.67);
    // Tax is rounded row by row: 22% of 93.33 is 20.5326, so 20.53, and 10% of 46.67 is 4.667, so
    // 4.67.
    EXPECT_DOUBLE_EQ(r[0].dImposta + r[1].dImposta, 20.53 + 4.67);
    EXPECT_EQ(RigheIva(2, aliquote, imponibili, 0, 0).size(), 2);
    // The count decides, not the arrays: zero lines give no rows although both arrays hold values.
    EXPECT_TRUE(RigheIva(0, aliquote, imponibili, 0, 0).isEmpty());
}

TEST(StampaDocumento, VatRowsPrintOneRowOrTheTotalAndTheDetails)
{
    const double aliquote[] = {22, 10, 4};
    const double imponibili[] = {100, 50, 25};
    {
        RecordedEngine e;
        e.Open(false);
        StampaRigaTabella(e.engine, e.engine.m_nFontTNR12, {620, 200}, QStringLiteral("x|y"), 2, {2, 4});
        StampaRigheIva(e.engine, RigheIva(1, aliquote, imponibili, 0, 0), QStringLiteral("22,00"));
        const QStringList t = Testi(*e.dev);
        EXPECT_TRUE(t.contains(QStringLiteral("Imposta 22%"))) << t.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("22,00 €")));
    }
    {
        RecordedEngine e;
        e.Open(false);
        StampaRigaTabella(e.engine, e.engine.m_nFontTNR12, {620, 200}, QStringLiteral("x|y"), 2, {2, 4});
        // The discount leaves 90 at 22%, so the taxes are 19.80 + 5.00 + 1.00 = 25.80, the total
        // handed in as text.
        StampaRigheIva(e.engine, RigheIva(3, aliquote, imponibili, -10, 22), QStringLiteral("25,80"));
        const QStringList t = Testi(*e.dev);
        for (const char* s : {"Imposta ", "25,80 €", "Imposta al 22% di 90.00€ = 19.80€ ",
                              "Imposta al 10% di 50.00€ = 5.00€ ", "Imposta al 4% di 25.00€ = 1.00€ "})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.join(QLatin1Char('\n')).toStdString();
    }
}

// With 0, 1 and 3 rates the reserve is 28, 34 and 46 lines, six for each rate. The 151-character
// text set below adds four more, giving 38.
TEST(StampaDocumento, FooterReserveCountsThePrintedRates)
{
    CompanyHeader azienda;
    EXPECT_EQ(RigheFooter(28, 0), 28);
    EXPECT_EQ(RigheFooter(28, 1), 34);
    EXPECT_EQ(RigheFooter(28, 3) - RigheFooter(28, 1), 12);
    theApp.m_strSPub = QString(151, QLatin1Char('x'));
    EXPECT_EQ(RigheFooter(28, 1), 38);

    RecordedEngine e;
    e.Open(false);
    // The long text is still set here, so this reserves 38 lines. The expected position is built
    // from the engine's own page, character and margin sizes, which keeps it independent of the
    // device's resolution.
    const int nRighe = RigheFooter(28, 1);
    const int y = ImpostaFooter(e.engine, nRighe);
    EXPECT_EQ(y, e.engine.GetPageSize().height() - nRighe * e.engine.GetCharSize().height() -
                     e.engine.GetMargins().bottom());
    EXPECT_EQ(RigaContinua(QStringLiteral("1.000,00")), QStringLiteral("Imponibile:    (continua...)| 1.000,00"));
}

TEST(StampaDocumento, HeadBlocksPrintClientContactsAndTitles)
{
    RecordedEngine e;
    e.Open(false);
    StampaIntestatario(e.engine, {QStringLiteral("Rossi Mario"), QStringLiteral("Via Po 1"), QStringLiteral("Torino")},
                       true);
    StampaContatti(e.engine, QStringLiteral("011|555"), QStringLiteral("011 666"), QStringLiteral("0123"),
                   QStringLiteral("RSSMRA"));
    StampaTitoliColonne(e.engine);
    const QStringList t = Testi(*e.dev);
    for (const char* s : {"Intestatario:", "Rossi Mario", "Via Po 1", "Torino", "Tel:  011\u00A6555", " Fax:  011 666",
                          " PIVA:  0123", " CF:  RSSMRA", "Codice", "Nome Articolo", "Imponib."})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    // The client block stands right of the middle, below four empty lines.
    const RecordingDevice::Op* nome = e.dev->findText(QStringLiteral("Rossi Mario"));
    const RecordingDevice::Op* etichetta = e.dev->findText(QStringLiteral("Intestatario:"));
    // Both pointers are dereferenced next, so a text that was not found must stop the test here.
    ASSERT_TRUE(nome && etichetta);
    EXPECT_GT(nome->rect.left(), etichetta->rect.left());
    EXPECT_GT(nome->rect.top(), etichetta->rect.top());
}

// Slashes, backslashes and control characters are dropped from the number. Its dots may stay,
// since without separators they cannot lead out of the folder; at the start of the name they go as
// well.
TEST(StampaDocumento, PdfNameStaysInsideThePdfFolder)
{
    const QDate d(2024, 3, 5);
    struct Caso
    {
        QString numero, atteso;
    } casi[] = {
        {QStringLiteral("12/A"), QStringLiteral("Preventivo_12A__05_03_2024")},
        {QStringLiteral("..\\..\\x"), QStringLiteral("Preventivo_....x__05_03_2024")},
        {QStringLiteral("7\n\t8"), QStringLiteral("Preventivo_78__05_03_2024")},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(NomePdf(QStringLiteral("Preventivo"), c.numero, d), c.atteso) << c.numero.toStdString();
    EXPECT_EQ(NomePdf(QStringLiteral("../Fattura"), QStringLiteral("1"), d), QStringLiteral("Fattura_1__05_03_2024"));
    // Uncut, the name would have 8 + 500 + 12 = 520 characters; the limit of 120 covers the whole
    // name, date included.
    EXPECT_EQ(NomePdf(QStringLiteral("Fattura"), QString(500, QLatin1Char('9')), d).size(), 120);
}

TEST(StampaDocumento, MailAndFaxRequests)
{
    testenv::ProgramFolder folder;
    CompanyHeader azienda;
    theApp.m_strEmailInt = QStringLiteral("Gentile cliente,");
    theApp.m_strEmailPie = QStringLiteral("Cordiali saluti");
    QS_Mail m;
    ComponiMail(m, QStringLiteral("a@b.it"), QStringLiteral("Preventivo"), QStringLiteral("il nostro miglior preventivo"),
                QStringLiteral("Preventivo_12A__05_03_2024"));
    // theApp outlives this test, so the texts are emptied to keep them out of later mails. The
    // mail is already composed, and its body must still hold both.
    theApp.m_strEmailInt.clear();
    theApp.m_strEmailPie.clear();
    EXPECT_EQ(m.m_strTo, QStringLiteral("a@b.it"));
    EXPECT_EQ(m.m_strSubject, QStringLiteral("Preventivo Edil Impianti Rossi s.r.l."));
    EXPECT_EQ(m.m_strBody, QStringLiteral("Gentile cliente,\n     In allegato troverà il nostro miglior preventivo.\n\n\n"
                                          "Cordiali saluti"));
    EXPECT_EQ(m.m_strAttachment, folder.path() + QStringLiteral("Pdf/Preventivo_12A__05_03_2024.pdf"));

    struct Caso
    {
        QString numero, cliente, dominio, atteso;
    } casi[] = {
        {QStringLiteral("02/1234567"), QStringLiteral("Rossi Mario"), QStringLiteral("fax.it"),
         QStringLiteral("+39021234567=Rossi_Mario@fax.it")},
        {QStringLiteral("011 55"), QStringLiteral("A, B; <c@d> \"e\""), QStringLiteral("fax.it"),
         QStringLiteral("+3901155=A_B_cd_e@fax.it")},
        {QString(), QStringLiteral("Rossi"), QStringLiteral("fax.it"), QString()},
        {QStringLiteral("0212"), QStringLiteral("Rossi"), QString(), QString()},
    };
    // The number keeps only its digits, leading zero included, after +39: 02/1234567 gives
    // +39021234567. In the client's name blanks become underscores, and commas, semicolons,
    // quotes, angle brackets and @ are dropped, as they have a meaning of their own in a mail
    // address. Without a number or a domain the result is empty.
    for (const Caso& c : casi)
        EXPECT_EQ(DestinatarioFax(c.numero, c.cliente, c.dominio), c.atteso) << c.cliente.toStdString();
}
