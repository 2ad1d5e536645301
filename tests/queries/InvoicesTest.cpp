// Sales-invoice queries: header fields, payments and what is due, the latest payment and
// invoice, credit notes, lines.
#include "QueriesFixture.h"

namespace {

// The two invoices of one client contrast: invoice 1 has a site, payments and a credit note,
// invoice 2 has none of these, so the same lookup can be checked with and without data.
class InvoiceQueriesTest : public QueriesTest
{
protected:
    void SetUp() override
    {
        QueriesTest::SetUp();
        // Both invoice lines carry IDSALEL 6, so the invoiced quantity of that row has to be
        // summed across invoices. In PAGAMENTI, IDCOL points to an invoice when TIPO is 2 and to a
        // site when it is 1, so the two must be filtered together.
        exec({"INSERT INTO CLIENTI (ID, NOME) VALUES (1, 'Bianchi')",
              "INSERT INTO FATTUREV (ID, IDCL, IDCANT, COD, DATA, TOTALE, SCONTOU, IVASUP, SPESE, STAMPAD) "
              "VALUES (1, 1, 5, '0007', #2024/03/05#, 200, NULL, 22, 10, TRUE)",
              "INSERT INTO FATTUREV (ID, IDCL, IDCANT, COD, DATA, TOTALE) VALUES (2, 1, 0, '0008', "
              "#2024/03/06#, 1234.5)",
              "INSERT INTO FATTUREVEL (ID, IDFATTV, NOME, QUANTITA, IDSALEL) VALUES (1, 1, 'Cavo l''anello', "
              "3, 6)",
              "INSERT INTO FATTUREVEL (ID, IDFATTV, NOME, QUANTITA, IDSALEL) VALUES (2, 2, 'Posa', 2.5, 6)",
              "INSERT INTO PAGAMENTI (ID, TIPO, IDCOL, IMPORTO, DATA) VALUES (1, 2, 1, 100, #2024/04/01#)",
              "INSERT INTO PAGAMENTI (ID, TIPO, IDCOL, IMPORTO, DATA) VALUES (2, 2, 1, 50, #2024/05/01#)",
              // A site advance whose IDCOL equals the invoice's identity never counts.
              "INSERT INTO PAGAMENTI (ID, TIPO, IDCOL, IMPORTO, DATA) VALUES (3, 1, 1, 999, #2024/06/01#)",
              "INSERT INTO NOTEACCR (ID, IDFATT) VALUES (4, 1)",
              "INSERT INTO FATTUREACQ (ID, COD) VALUES (1, 'F-12')"});
    }
};

TEST_F(InvoiceQueriesTest, LookupsPaymentsAndLines)
{
    // The second argument of DBGetFatturaVPagamenti is a payment to leave out, "0" leaving out
    // none: 150 in full, 100 without payment 2. What is due is the total less all payments, 200 -
    // 150 = 50. The last argument of DBGetFatturaVElQuantita selects the key: 0 takes the identity
    // of one line, 1 sums the lines of a progress row, 2 those of an estimate line.
    expectAll({
        {"number", theApp.DBGetFatturaVCod("1"), "0007"},
        {"date", theApp.DBGetFatturaVData("1"), "05/03/24"},
        {"null extra discount", theApp.DBGetFatturaVScontoU("1"), ""},
        {"VAT on extras", theApp.DBGetFatturaVIvaSup("1"), "22,00"},
        {"extra costs", theApp.DBGetFatturaVSpese("1"), "10,00"},
        {"total", theApp.DBGetFatturaVTotale("1"), "200,00"},
        {"client", theApp.DBGetFatturaVIdCl("1"), "1"},
        {"site", theApp.DBGetFatturaVIdCant("1"), "5"},
        {"client name", theApp.DBGetFatturaVClienteNome("1"), "Bianchi"},
        {"credit note", theApp.DBGetFatturaVNotaAccrId("1"), "4"},
        {"purchase invoice number", theApp.DBGetFatturaAcqCod("1"), "F-12"},
        {"identity by number", theApp.DBGetFatturaVId("0008"), "2"},
        {"identity of a number with an apostrophe", theApp.DBGetFatturaVId("l'8"), "00000"},
        // An invoice of 200 with payments of 100 and 50.
        {"payments", theApp.DBGetFatturaVPagamenti("1", "0"), "150,00"},
        {"payments but the one of 50", theApp.DBGetFatturaVPagamenti("1", "2"), "100,00"},
        {"still due", theApp.DBGetFatturaVResiduo("1"), "50,00"},
        {"payments of none", theApp.DBGetFatturaVPagamenti("2", "0"), "0.00"},
        {"due without payments", theApp.DBGetFatturaVResiduo("2"), "1.234,50"},
        {"line by name", theApp.DBGetFatturaVElId("Posa", "2"), "2"},
        {"line by no name", theApp.DBGetFatturaVElId("Posa", "1"), "0"},
        // A progress row taken by two invoices, 3 and 2,5.
        {"invoiced of a progress row", theApp.DBGetFatturaVElQuantita("6", 1), "5,50"},
        {"invoiced of a row no line took", theApp.DBGetFatturaVElQuantita("7", 1), ""},
        {"invoiced of an estimate line", theApp.DBGetFatturaVElQuantita("9", 2), ""},
        {"quantity of one line", theApp.DBGetFatturaVElQuantita("1", 0), "3,00"},
        {"latest invoice", theApp.DBGetFatturaVLastCod(), "0008"},
    });
    // An invoice that does not exist.
    expectAll({
        {"number", theApp.DBGetFatturaVCod("99"), "00000"},
        {"date", theApp.DBGetFatturaVData("99"), "00000"},
        {"extra discount", theApp.DBGetFatturaVScontoU("99"), "00000"},
        {"total", theApp.DBGetFatturaVTotale("99"), "0.00"},
        {"client", theApp.DBGetFatturaVIdCl("99"), "00000"},
        {"site", theApp.DBGetFatturaVIdCant("99"), "00000"},
        {"client name", theApp.DBGetFatturaVClienteNome("99"), "Non presente"},
        {"credit note", theApp.DBGetFatturaVNotaAccrId("99"), "0"},
        {"purchase invoice number", theApp.DBGetFatturaAcqCod("99"), "0"},
    });
    // True needs a stored TRUE: an invoice inserted without STAMPAD and a missing invoice both
    // give false.
    EXPECT_TRUE(theApp.DBGetFatturaVStampaD("1"));
    EXPECT_FALSE(theApp.DBGetFatturaVStampaD("2"));
    EXPECT_FALSE(theApp.DBGetFatturaVStampaD("99"));

    // The search matches part of a line's name, ignores case and copes with an apostrophe. "posa"
    // gives 0 because that line belongs to invoice 2. A failed search gives -1, so it cannot pass
    // for no match.
    EXPECT_EQ(theApp.DBFindFatturaVEl("1", "L'ANELLO"), 1);
    EXPECT_EQ(theApp.DBFindFatturaVEl("1", "posa"), 0);
    EXPECT_EQ(theApp.DBUpdateFatturaVElOrdinam("2", "7"), 0);
    EXPECT_EQ(cell("SELECT ORDINAM FROM FATTUREVEL WHERE ID=2").toDouble(), 7.0);
    // Stricter than a warning count of 0: the notices starting with "ATTENZIONE" are not counted
    // by warnings().
    EXPECT_TRUE(boxTexts().isEmpty());
}

// No payment and a failed query both give a date with null status, so callers must check
// GetStatus() before using it. The box shown tells the cases apart.
TEST_F(InvoiceQueriesTest, LatestPaymentDateIsNullWithoutAPayment)
{
    const COleDateTime paid = theApp.DBGetFatturaVLastPagEffetuato("1");
    EXPECT_EQ(paid.GetStatus(), COleDateTime::valid);
    // Payment 2 is the latest of this invoice; the site advance of 01/06/2024 is later but has
    // TIPO 1.
    EXPECT_EQ(paid.Format("%d/%m/%Y"), "01/05/2024");
    EXPECT_TRUE(boxTexts().isEmpty());

    const COleDateTime none = theApp.DBGetFatturaVLastPagEffetuato("2");
    EXPECT_EQ(none.GetStatus(), COleDateTime::null);
    EXPECT_EQ(boxTexts(), QStringList{"ATTENZIONE! \n La fattura non ha ancora pagamenti registrati."});

    breakDatabase();
    const COleDateTime failed = theApp.DBGetFatturaVLastPagEffetuato("1");
    EXPECT_EQ(failed.GetStatus(), COleDateTime::null);
    EXPECT_EQ(boxTexts().size(), 2); // the warning box only
    EXPECT_EQ(warnings(), 1);
}

TEST_F(InvoiceQueriesTest, LatestInvoiceOfAnEmptyTableAndErrors)
{
    // With no invoices left, "-1" comes with a notice; after a failure the same "-1" comes with a
    // warning box instead.
    exec({"DELETE FROM FATTUREVEL", "DELETE FROM FATTUREV"});
    EXPECT_EQ(theApp.DBGetFatturaVLastCod(), "-1");
    EXPECT_EQ(boxTexts(), QStringList{"ATTENZIONE! \n Non c'è ancora nessuna fattura di vendita."});
    EXPECT_EQ(warnings(), 0);

    breakDatabase();
    // The value for a failed query depends on the method: an empty text for the number, client
    // name and identity, "0.00" for amounts, "0" for the credit note. Some equal the answer for a
    // missing invoice, so the warnings are counted too.
    expectAll({
        {"latest invoice", theApp.DBGetFatturaVLastCod(), "-1"},
        {"number", theApp.DBGetFatturaVCod("1"), ""},
        {"total", theApp.DBGetFatturaVTotale("1"), "0.00"},
        {"client name", theApp.DBGetFatturaVClienteNome("1"), ""},
        {"credit note", theApp.DBGetFatturaVNotaAccrId("1"), "0"},
        {"payments", theApp.DBGetFatturaVPagamenti("1", "0"), "0.00"},
        {"line", theApp.DBGetFatturaVElId("Posa", "2"), ""},
        {"invoiced quantity", theApp.DBGetFatturaVElQuantita("6", 1), ""},
        {"identity by number", theApp.DBGetFatturaVId("0007"), ""},
    });
    EXPECT_FALSE(theApp.DBGetFatturaVStampaD("1"));
    EXPECT_EQ(theApp.DBFindFatturaVEl("1", "x"), -1);
    EXPECT_EQ(theApp.DBUpdateFatturaVElOrdinam("1", "1"), -1);
    // Nine lookups in the list and the three calls after it, one warning each. The box list also
    // holds the notice from the empty table, hence 13.
    EXPECT_EQ(warnings(), 12);
    EXPECT_EQ(boxTexts().size(), 13); // no second "ATTENZIONE" box after the error
}

} // namespace
