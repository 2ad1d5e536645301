// Service and article queries: fields, identities, the price update, delete guards.
#include "QueriesFixture.h"

#include <sqlite3.h>

namespace {

const QString kDeg = QStringLiteral("N\u00B0 ");

// ---------------------------------------------------------------------------------------
class ServiceQueriesTest : public QueriesTest
{
protected:
    // Service 1 is used by estimates, a sales invoice, the SAL rows of two sites and a service
    // invoice, so each guard has something to report. The identity of service 2 turns up in lines
    // with TIPO 1, which belong to articles; a guard that did not filter on TIPO would report
    // them.
    void SetUp() override
    {
        QueriesTest::SetUp();
        // The estimates' numbers and dates run in opposite directions: 0012 is dated 05/12/23,
        // 0007 is dated 05/01/24. A guard sorting by date would answer 0007, so the expected 0012
        // proves the sort by number.
        exec({"INSERT INTO SERVIZI (ID, COD, NOME, COSTO, BARCODE) VALUES (1, 'MO1', 'Posa', 25, NULL)",
              "INSERT INTO SERVIZI (ID, COD, NOME, COSTO, BARCODE) VALUES (2, 'L''1', 'Nolo', 0, '123')",
              "INSERT INTO CANTIERI (ID, NOME, DATAA) VALUES (5, 'Villa', #2024/01/10#)",
              "INSERT INTO CANTIERI (ID, NOME, DATAA) VALUES (6, 'Scuola', #2024/03/10#)",
              "INSERT INTO PREVENTIVI (ID, COD, DATA) VALUES (1, '0007', #2024/01/05#)",
              "INSERT INTO PREVENTIVI (ID, COD, DATA) VALUES (2, '0012', #2023/12/05#)",
              "INSERT INTO PREVENTIVIEL (IDPREV, IDART, TIPO) VALUES (1, 1, 2)",
              "INSERT INTO PREVENTIVIEL (IDPREV, IDART, TIPO) VALUES (2, 1, 2)",
              "INSERT INTO PREVENTIVIEL (IDPREV, IDART, TIPO) VALUES (2, 2, 1)",
              "INSERT INTO FATTUREV (ID, COD, DATA) VALUES (1, '0004', #2024/02/01#)",
              "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO) VALUES (1, 1, 2)",
              "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO) VALUES (1, 2, 1)",
              "INSERT INTO SAL (IDCANTIERE, IDSER) VALUES (5, 1)",
              "INSERT INTO SAL (IDCANTIERE, IDSER) VALUES (6, 1)",
              "INSERT INTO FATTACQS (ID, COD, DATA) VALUES (1, '0002', #2024/04/01#)",
              "INSERT INTO FATTACQSEL (IDFATTAS, IDSER) VALUES (1, 1)"});
    }
};

// The lookups run on a whole database first, because statements after breakDatabase() fail. The
// warning count adds up over the test, so each check of it includes what came before.
TEST_F(ServiceQueriesTest, LookupsDefaultsGuardsAndErrors)
{
    // A null field and a missing row stay distinct: the null barcode of service 1 gives an empty
    // text, the barcode of service 99 gives "00000". A missing cost is a bare "0", whereas a
    // stored one gets two decimals, 25 becoming "25,00".
    expectAll({
        {"code", theApp.DBGetServizioCod("1"), "MO1"},
        {"name", theApp.DBGetServizioNome("1"), "Posa"},
        {"cost", theApp.DBGetServizioCosto("1"), "25,00"},
        {"null barcode", theApp.DBGetServizioBarcode("1"), ""},
        {"identity by a code with an apostrophe", theApp.DBGetServizioId("L'1"), "2"},
        {"category name", theApp.DBGetCatServiziNome("1"), "Manodopera"},
        {"category abbreviation", theApp.DBGetCatServiziAbrev("2"), "NOL"},
        // No row, and the identity "0" is queried like any other.
        {"code of none", theApp.DBGetServizioCod("0"), "00000"},
        {"name of none", theApp.DBGetServizioNome("99"), "00000"},
        {"cost of none", theApp.DBGetServizioCosto("99"), "0"},
        {"barcode of none", theApp.DBGetServizioBarcode("99"), "00000"},
        {"identity of no code", theApp.DBGetServizioId("X"), "00000"},
        {"category name of none", theApp.DBGetCatServiziNome("99"), "00000"},
        {"category abbreviation of none", theApp.DBGetCatServiziAbrev("99"), "0"},
        // Guards: the highest number as text, the site with the latest start.
        {"estimate", theApp.DBGetServizioLastPreventivo("1"),
         "\tPreventivo " + kDeg + "0012 - Del: 05/12/23;\n"},
        {"invoice", theApp.DBGetServizioLastFatturaV("1"),
         "\tFattura Vendita " + kDeg + "0004 - Del: 01/02/24;\n"},
        {"site", theApp.DBGetServizioLastSAL("1"), "\tCantiere Scuola - Del: 10/03/24;\n"},
        {"service invoice", theApp.DBGetServizioLastFattAcqS("1"),
         "\tFattura Acquisto Servizi " + kDeg + "0002 - Del: 01/04/24;\n"},
        // Service 2 appears only as an article identity of article lines.
        {"estimate, article lines only", theApp.DBGetServizioLastPreventivo("2"), ""},
        {"invoice, article lines only", theApp.DBGetServizioLastFatturaV("2"), ""},
    });
    EXPECT_EQ(warnings(), 0);

    breakDatabase();
    // A failed query gives an empty text, not the default of a missing row. For the guard this
    // equals the answer for an unused service, so the warning count is what shows the failure.
    expectAll({
        {"name", theApp.DBGetServizioNome("1"), ""},
        {"cost", theApp.DBGetServizioCosto("1"), ""},
        {"identity", theApp.DBGetServizioId("MO1"), ""},
        {"guard", theApp.DBGetServizioLastSAL("1"), ""},
    });
    EXPECT_EQ(warnings(), 4);
}

// ---------------------------------------------------------------------------------------
class ArticleQueriesTest : public QueriesTest
{
protected:
    // Each article stands for a case: 10 has every field the tests read and all kinds of use, 11 a
    // null discount and apostrophes, 12 was never bought, 13 was bought at 0, 14 has a null
    // purchase discount and a null second mark-up, 15 is in no document.
    void SetUp() override
    {
        QueriesTest::SetUp();
        // Purchase note A2 is later than A1, so the line at 7,99 sets the price of article 10. The
        // estimates go the other way, 0012 being dated before 0007, which tells a sort by number
        // from one by date.
        exec({"INSERT INTO ARTICOLI (ID, COD, NOME, PREZZOACQ, SCOACQ, BARCODE, PREZZO1, PREZZO2, PREZZO3, "
              "IVA, MISURA, "
              "RICARICO, RICARING, RICARTRE) VALUES (10, 'C1', 'Cavo', 10, 10, '800', 1, 2, 3, 22, 'm', 20, "
              "25, 50)",
              "INSERT INTO ARTICOLI (ID, COD, NOME, PREZZOACQ, SCOACQ) VALUES (11, 'C''2', 'L''anello', 4, "
              "NULL)",
              "INSERT INTO ARTICOLI (ID, COD, NOME, RICARICO, RICARING, RICARTRE) VALUES (12, 'N', 'Mai "
              "comprato', 1, 1, 1)",
              "INSERT INTO ARTICOLI (ID, COD, NOME, PREZZOACQ) VALUES (13, 'Z', 'Gratis', 3)",
              "INSERT INTO ARTICOLI (ID, COD, NOME, RICARICO, RICARING, RICARTRE) VALUES (14, 'S', 'Senza "
              "sconto', 20, NULL, 50)",
              "INSERT INTO ARTICOLI (ID, COD, NOME) VALUES (15, 'U', 'Inutilizzato')",
              // Purchases: article 10 last bought at 7,99 less 5%, before that at 7.
              "INSERT INTO DDTACQ (ID, COD, DATA) VALUES (1, 'A1', #2024/01/01#)",
              "INSERT INTO DDTACQ (ID, COD, DATA) VALUES (2, 'A2', #2024/05/01#)",
              "INSERT INTO DDTACQEL (IDDDT, IDART, PREZZO, SCONTO, NOMEART) VALUES (1, 10, 7, 0, 'Cavo')",
              "INSERT INTO DDTACQEL (IDDDT, IDART, PREZZO, SCONTO, NOMEART) VALUES (2, 10, 7.99, 5, 'Cavo')",
              "INSERT INTO DDTACQEL (IDDDT, IDART, PREZZO, SCONTO, NOMEART) VALUES (2, 13, 0, 0, 'Gratis')",
              "INSERT INTO DDTACQEL (IDDDT, IDART, PREZZO, SCONTO, NOMEART) VALUES (2, 14, 10, NULL, 'Senza "
              "sconto')",
              // Uses of article 10.
              "INSERT INTO PREVENTIVI (ID, COD, DATA) VALUES (1, '0007', #2024/06/01#)",
              "INSERT INTO PREVENTIVI (ID, COD, DATA) VALUES (2, '0012', #2024/01/01#)",
              "INSERT INTO PREVENTIVIEL (IDPREV, IDART, TIPO) VALUES (1, 10, 1)",
              "INSERT INTO PREVENTIVIEL (IDPREV, IDART, TIPO) VALUES (2, 10, 1)",
              "INSERT INTO FATTUREV (ID, COD, DATA) VALUES (1, '0003', #2024/07/01#)",
              "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO) VALUES (1, 10, 1)",
              "INSERT INTO DDTVEN (ID, COD, DATA) VALUES (1, '0005', #2024/08/01#)",
              "INSERT INTO DDTVENEL (IDDDTV, IDART) VALUES (1, 10)",
              "INSERT INTO CANTIERI (ID, NOME, DATAA) VALUES (5, 'Villa', #2024/01/10#)",
              "INSERT INTO CANTIERI (ID, NOME, DATAA) VALUES (7, 'Scuola', #2024/02/10#)",
              "INSERT INTO MAGAZZINIC (IDCANT, IDART) VALUES (5, 10)",
              "INSERT INTO MAGAZZINIC (IDCANT, IDART) VALUES (7, 10)"});
    }

    // Gives the stored figures in the order of the column list. QString::number keeps up to six
    // significant digits and drops trailing zeros, so 10.80 prints as "10.8" and an unrounded
    // 9.1086 would show. A null column converts to 0 and looks like a stored 0.
    static QString prices(int id)
    {
        QStringList out;
        for (const char* col : {"PREZZOACQ", "SCOACQ", "PREZZO1", "PREZZO2", "PREZZO3"})
            out << QString::number(
                cell(QString("SELECT %1 FROM ARTICOLI WHERE ID=%2").arg(col).arg(id)).toDouble());
        return out.join(' ');
    }
};

TEST_F(ArticleQueriesTest, LookupsDefaultsAndGuards)
{
    // The net cost is the purchase price less its discount: 10 less 10% is "9,00". A null discount
    // makes the result empty here, although the price update reads it as 0. An unknown code gives
    // an empty identity, where the service lookup gives "00000".
    expectAll({
        {"code", theApp.DBGetArticoloCod("10"), "C1"},
        {"name", theApp.DBGetArticoloNome("10"), "Cavo"},
        {"net cost", theApp.DBGetArticoloCosto("10"), "9,00"},
        {"net cost with a null discount", theApp.DBGetArticoloCosto("11"), ""},
        {"barcode", theApp.DBGetArticoloBarcode("10"), "800"},
        {"price 1", theApp.DBGetArticoloPrezzo1("10"), "1,00"},
        {"price 3", theApp.DBGetArticoloPrezzo3("10"), "3,00"},
        {"VAT", theApp.DBGetArticoloIva("10"), "22,00"},
        {"unit", theApp.DBGetArticoloMisura("10"), "m"},
        {"category abbreviation", theApp.DBGetCategorAbrev("2"), "IDR"},
        {"identity by a code with an apostrophe", theApp.DBGetArticoloId("C'2"), "11"},
        {"identity by a name with an apostrophe", theApp.DBGetArticoloIdByNome("L'anello"), "11"},
        {"code of none", theApp.DBGetArticoloCod("99"), "00000"},
        {"name of none", theApp.DBGetArticoloNome("99"), "00000"},
        {"cost of none", theApp.DBGetArticoloCosto("99"), "00000"},
        {"barcode of none", theApp.DBGetArticoloBarcode("99"), "00000"},
        {"price 2 of none", theApp.DBGetArticoloPrezzo2("99"), "0"},
        {"VAT of none", theApp.DBGetArticoloIva("99"), "0"},
        {"unit of none", theApp.DBGetArticoloMisura("99"), "0"},
        {"abbreviation of none", theApp.DBGetCategorAbrev("99"), "0"},
        {"identity of no code", theApp.DBGetArticoloId("X"), ""},
        {"identity of no name", theApp.DBGetArticoloIdByNome("X"), ""},
        // Guards: 0012 above 0007 as text; the site with the latest start, quantities all 0.
        {"estimate", theApp.DBGetArticoloLastPreventivo("10"),
         "\tPreventivo " + kDeg + "0012 - Del: 01/01/24;\n"},
        {"invoice", theApp.DBGetArticoloLastFatturaV("10"),
         "\tFattura Vendita " + kDeg + "0003 - Del: 01/07/24;\n"},
        {"sales note", theApp.DBGetArticoloLastDDTVen("10"),
         "\tDDT Vendita " + kDeg + "0005 - Del: 01/08/24;\n"},
        {"stock", theApp.DBGetArticoloLastMagazzino("10"),
         "\tMagazzino Cantiere:  Scuola - Del: 10/02/24;\n"},
        {"purchase note", theApp.DBGetArticoloLastDDTAcq("10"),
         "\tDDT Acquisto " + kDeg + "A2 - Del: 01/05/24;\n"},
    });
    // Article 15 is in no document, and an empty line is how a guard says that an article is
    // unused.
    for (QString line : {theApp.DBGetArticoloLastPreventivo("15"), theApp.DBGetArticoloLastFatturaV("15"),
                         theApp.DBGetArticoloLastDDTVen("15"), theApp.DBGetArticoloLastMagazzino("15"),
                         theApp.DBGetArticoloLastDDTAcq("15")})
        EXPECT_EQ(line, "");
    // The mark-ups come back as numbers, so a null, a missing row and a failed query all give 0.0;
    // of these, the failure alone adds a warning.
    EXPECT_EQ(theApp.DBGetArticoloRicarico("10"), 20.0);
    EXPECT_EQ(theApp.DBGetArticoloRicarIng("10"), 25.0);
    EXPECT_EQ(theApp.DBGetArticoloRicarTre("10"), 50.0);
    EXPECT_EQ(theApp.DBGetArticoloRicarIng("14"), 0.0); // null
    EXPECT_EQ(theApp.DBGetArticoloRicarTre("99"), 0.0);
    EXPECT_EQ(warnings(), 0);

    breakDatabase();
    expectAll({
        {"code", theApp.DBGetArticoloCod("10"), ""},
        {"price 1", theApp.DBGetArticoloPrezzo1("10"), ""},
        {"identity", theApp.DBGetArticoloId("C1"), ""},
        {"guard", theApp.DBGetArticoloLastDDTAcq("10"), ""},
    });
    EXPECT_EQ(theApp.DBGetArticoloRicarico("10"), 0.0);
    EXPECT_EQ(warnings(), 5);
}

// The order of the steps matters. The trigger further down blocks later updates of ARTICOLI, so
// the cases that write, and the test's own update of PREZZO1, come before it. The result "0"
// covers both written prices and nothing to write, so the stored prices are read back as well.
TEST_F(ArticleQueriesTest, PriceUpdateFromTheLatestPurchase)
{
    // 7,99 less 5% = 7,5905, marked up by 20, 25 and 50 per cent.
    EXPECT_EQ(theApp.DBUpdateArticoloPrezzi("10"), "0");
    // The purchase price and discount are copied to the article too, replacing the seeded 10 and
    // 10. Sale prices are rounded to two decimals: 7,5905 x 1,20 = 9,1086 gives 9.11, and x 1,50 =
    // 11,38575 gives 11.39.
    EXPECT_EQ(prices(10), "7.99 5 9.11 9.49 11.39");

    // Null discount: read as 0, the net cost is the price; a null mark-up gives the net cost.
    EXPECT_EQ(theApp.DBUpdateArticoloPrezzi("14"), "0");
    EXPECT_EQ(prices(14), "10 0 12 10 15");

    // Never bought, or bought at 0: nothing is written.
    exec("UPDATE ARTICOLI SET PREZZO1 = 4 WHERE ID IN (12, 13)");
    // The 4 is a marker: prices computed from a purchase at 0 would overwrite it with 0, so
    // finding it again proves that nothing was written. Article 12 has no purchase line at this
    // point.
    for (const char* id : {"12", "13"}) {
        EXPECT_EQ(theApp.DBUpdateArticoloPrezzi(id), "0") << id;
        EXPECT_EQ(cell(QString("SELECT PREZZO1 FROM ARTICOLI WHERE ID=%1").arg(id)).toDouble(), 4.0) << id;
    }
    EXPECT_EQ(warnings(), 0);

    // The update statement is refused: "-1" after its warning box, the prices unchanged.
    ASSERT_EQ(
        sqlite3_exec(theApp.m_pDB->handle(),
                     "CREATE TRIGGER NOUPD BEFORE UPDATE ON ARTICOLI BEGIN SELECT RAISE(ABORT, 'x'); END",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Article 12 now needs a purchase, or the update would end before its statement and never meet
    // the trigger. Unhindered, it would store 9 x 1,01 = 9.09 in PREZZO1.
    exec("INSERT INTO DDTACQEL (IDDDT, IDART, PREZZO, SCONTO) VALUES (2, 12, 10, 10)");
    EXPECT_EQ(theApp.DBUpdateArticoloPrezzi("12"), "-1");
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(cell("SELECT PREZZO1 FROM ARTICOLI WHERE ID=12").toDouble(), 4.0);

    // A failed price lookup writes nothing and gives "0".
    breakDatabase();
    EXPECT_EQ(theApp.DBUpdateArticoloPrezzi("10"), "0");
    // "-1" marks a refused update; a failed lookup shows in this count and not in the result.
    EXPECT_EQ(warnings(), 2);
}

TEST_F(ArticleQueriesTest, SecondWorkedPriceExample)
{
    // Changes the line of note A2 alone; the older one at 7 must still be passed over. The net
    // cost becomes 9, so the sale prices are 9 x 1,20 = 10.8, 9 x 1,25 = 11.25 and 9 x 1,50 =
    // 13.5.
    exec("UPDATE DDTACQEL SET PREZZO = 10, SCONTO = 10 WHERE IDDDT = 2 AND IDART = 10");
    EXPECT_EQ(theApp.DBUpdateArticoloPrezzi("10"), "0");
    EXPECT_EQ(prices(10), "10 10 10.8 11.25 13.5");
}

} // namespace
