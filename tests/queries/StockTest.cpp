// Site stock: reads, the recomputes from the documents, the year bound, failures.
#include "QueriesFixture.h"

#include <sqlite3.h>

namespace {

// The helpers below write documents straight into the tables, which leaves MAGAZZINIC untouched; a
// test must call one of the recomputes before q shows the new figures.
class StockTest : public QueriesTest
{
protected:
    void SetUp() override
    {
        QueriesTest::SetUp();
        // Article 10 has a net price of 2 less 10% = 1,80 and article 11 of 5, which the stock
        // values use. Supplier 40 shares its number with no site.
        exec({"INSERT INTO CANTIERI (ID, NOME, DATAA) VALUES (5, 'Villa Rossi', #2024/01/10#)",
              "INSERT INTO CANTIERI (ID, NOME, DATAA) VALUES (7, 'Scuola', #2024/02/10#)",
              "INSERT INTO FORNITORI (ID, NOME) VALUES (40, 'Elettroforniture')",
              "INSERT INTO ARTICOLI (ID, COD, NOME, PREZZOACQ, SCOACQ) VALUES (10, 'C1', 'Cavo', 2, 10)",
              "INSERT INTO ARTICOLI (ID, COD, NOME, PREZZOACQ, SCOACQ) VALUES (11, 'T1', 'Tubo', 5, 0)"});
    }

    // Writes a purchase note with a single line. The note's number is its identity too, so a
    // further line for the same note needs its own insert. Quantity and amount are text with a
    // decimal point and go into the SQL as written; the amount is not worked out from the
    // quantity.
    static void acquisto(int note, const QString& date, int site, int art, const QString& qty,
                         const QString& imp = "0")
    {
        exec(QString("INSERT INTO DDTACQ (ID, DATA, COD) VALUES (%1, #%2#, '%1')").arg(note).arg(date));
        exec(QString("INSERT INTO DDTACQEL (IDDDT, IDCANTIERE, IDART, QUANTITA, IMPORTO) VALUES (%1, %2, %3, "
                     "%4, %5)")
                 .arg(note)
                 .arg(site)
                 .arg(art)
                 .arg(qty, imp));
    }

    // For type 1 both ends are sites; for types 3 and 4 the tests pass a supplier's number as the
    // destination. The line repeats the two ends of its header.
    static void ddtVendita(int note, int tipo, int from, int to, int art, const QString& qty,
                           const QString& date = "2024/05/01")
    {
        exec(QString("INSERT INTO DDTVEN (ID, DATA, COD, IDTIPO, IDCANTDA, IDCANTA) VALUES (%1, #%2#, '%1', "
                     "%3, %4, %5)")
                 .arg(note)
                 .arg(date)
                 .arg(tipo)
                 .arg(from)
                 .arg(to));
        exec(QString("INSERT INTO DDTVENEL (IDDDTV, IDART, QUANTITA, IDCANTDA, IDCANTA) VALUES (%1, %2, %3, "
                     "%4, %5)")
                 .arg(note)
                 .arg(art)
                 .arg(qty)
                 .arg(from)
                 .arg(to));
    }

    static QVariant q(const QString& column, int site, int art)
    {
        return cell(
            QString("SELECT %1 FROM MAGAZZINIC WHERE IDCANT=%2 AND IDART=%3").arg(column).arg(site).arg(art));
    }

    // QGIACE = QINIZ + QCARICO - QSCARICO on every stock row, as stored.
    static void expectOnHandConsistent()
    {
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset, "SELECT IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE FROM MAGAZZINIC");
        int rows = 0;
        for (; !rs.IsEOF(); rs.MoveNext(), ++rows) {
            // Takes the double out of the variant without looking at its type, so the quantities
            // must not be null in a test that calls this.
            auto d = [&](const char* f) { return rs.GetFieldValue(QString(f)).dblVal; };
            // The tolerance absorbs binary rounding in sums of decimals such as 1234.567.
            EXPECT_NEAR(d("QGIACE"), d("QINIZ") + d("QCARICO") - d("QSCARICO"), 1e-9)
                << "site " << rs.GetFieldValue(QString("IDCANT")).lVal << " article "
                << rs.GetFieldValue(QString("IDART")).lVal;
        }
        // Without this an empty table would pass, as the loop would check nothing.
        EXPECT_GT(rows, 0);
    }
};

TEST_F(StockTest, PurchaseNotesLoadTheSiteAndCreateItsRow)
{
    acquisto(1, "2024/03/01", 5, 10, "3");
    EXPECT_FALSE(theApp.DBExistMagazzino("5", "10"));
    EXPECT_EQ(theApp.DBUpdateMagazzinoQCarico("5", "10"), 0);
    EXPECT_TRUE(theApp.DBExistMagazzino("5", "10"));
    EXPECT_EQ(q("QCARICO", 5, 10).toDouble(), 3.0);
    EXPECT_EQ(q("QGIACE", 5, 10).toDouble(), 3.0);

    // A second note and an initial quantity: the sums are taken again from every document.
    acquisto(2, "2024/04/01", 5, 10, "1234.567");
    // Changes QINIZ alone, so the stored QGIACE is out of date until the recompute that follows: 2
    // + 3 + 1234.567 = 1239.567.
    exec("UPDATE MAGAZZINIC SET QINIZ = 2 WHERE IDCANT = 5 AND IDART = 10");
    EXPECT_EQ(theApp.DBUpdateMagazzinoQCarico("5", "10"), 0);
    EXPECT_DOUBLE_EQ(q("QCARICO", 5, 10).toDouble(), 1237.567); // every decimal of the lines
    EXPECT_DOUBLE_EQ(q("QGIACE", 5, 10).toDouble(), 1239.567);
    expectOnHandConsistent();

    // The purchase archive deletes a note, then recomputes every row.
    exec({"DELETE FROM DDTACQEL WHERE IDDDT = 2", "DELETE FROM DDTACQ WHERE ID = 2"});
    // The deletion must come first, since the sums are taken from the documents still there: 3
    // remain loaded, and 2 + 3 = 5 on hand.
    EXPECT_EQ(theApp.DBUpdateMagazzinoCarichiTutti(), 0);
    EXPECT_EQ(q("QCARICO", 5, 10).toDouble(), 3.0);
    EXPECT_EQ(q("QGIACE", 5, 10).toDouble(), 5.0);
    expectOnHandConsistent();
    EXPECT_EQ(warnings(), 0);
}

// Deleting a purchase note recomputes the rows its lines loaded and no other: a row of another
// pair, left stale on purpose, keeps its figure; a pair with no stock row gets none.
TEST_F(StockTest, DeletedPurchaseNoteRecomputesOnlyItsOwnPairs)
{
    acquisto(1, "2024/03/01", 5, 10, "3");
    acquisto(2, "2024/04/01", 5, 10, "4");
    exec("INSERT INTO DDTACQEL (IDDDT, IDCANTIERE, IDART, QUANTITA) VALUES (2, 7, 11, 6)");
    acquisto(3, "2024/04/02", 7, 10, "8");
    ASSERT_EQ(theApp.DBUpdateMagazzinoQCarico("5", "10"), 0);
    ASSERT_EQ(theApp.DBUpdateMagazzinoQCarico("7", "10"), 0);
    // 99 is a marker: note 3 loaded 8, so a recompute of this row would replace it with 8.
    exec("UPDATE MAGAZZINIC SET QCARICO = 99, QGIACE = 99 WHERE IDCANT = 7 AND IDART = 10");

    QList<QStringList> coppie;
    // The pairs come from the note's lines, so they must be read before those are deleted.
    ASSERT_TRUE(theApp.DBGetMagazzinoCoppieDdtAcquisto("2", coppie));
    // Article first, then site, the reverse of the order DBUpdateMagazzinoQCarico takes. Site 7
    // with article 11 is left out because that pair has no stock row.
    EXPECT_EQ(coppie, (QList<QStringList>{{"10", "5"}}));
    exec({"DELETE FROM DDTACQEL WHERE IDDDT = 2", "DELETE FROM DDTACQ WHERE ID = 2"});
    EXPECT_EQ(theApp.DBUpdateMagazzinoCarichiCoppie(coppie), 0);
    EXPECT_EQ(q("QCARICO", 5, 10).toDouble(), 3.0);
    EXPECT_EQ(q("QGIACE", 5, 10).toDouble(), 3.0);
    EXPECT_EQ(q("QCARICO", 7, 10).toDouble(), 99.0);
    EXPECT_FALSE(theApp.DBExistMagazzino("7", "11"));
    EXPECT_EQ(warnings(), 0);
}

TEST_F(StockTest, SalesNoteBetweenTwoSitesLoadsOneAndUnloadsTheOther)
{
    acquisto(1, "2024/03/01", 5, 10, "3");
    theApp.DBUpdateMagazzinoQCarico("5", "10");
    ddtVendita(1, 1, 5, 7, 10, "2.5");
    // A transfer touches two stock rows and each needs its own call: the load at the destination
    // and the unload at the source.
    EXPECT_EQ(theApp.DBUpdateMagazzinoQCarico("7", "10"), 0);
    EXPECT_EQ(theApp.DBUpdateMagazzinoQScarico("5", "10"), 0);

    EXPECT_EQ(q("QCARICO", 7, 10).toDouble(), 2.5);
    EXPECT_EQ(q("QGIACE", 7, 10).toDouble(), 2.5);
    EXPECT_EQ(q("QSCARICO", 5, 10).toDouble(), 2.5); // not cut to 2
    EXPECT_EQ(q("QGIACE", 5, 10).toDouble(), 0.5);
    EXPECT_EQ(theApp.DBGetMagazzinoQGiace("5", "10"), "0,50");
    expectOnHandConsistent();

    // The sales-note archive deletes the note, then recomputes both sites.
    exec({"DELETE FROM DDTVENEL WHERE IDDDTV = 1", "DELETE FROM DDTVEN WHERE ID = 1"});
    // Site 7 lost its load and site 5 its unload, so a different recompute is needed for each.
    // Site 7 falls to 0 and site 5 returns to 3 on hand.
    EXPECT_EQ(theApp.DBUpdateMagazzinoCarichiCantiere("7"), 0);
    EXPECT_EQ(theApp.DBUpdateMagazzinoScarichiCantiere("5"), 0);
    EXPECT_EQ(q("QCARICO", 7, 10).toDouble(), 0.0);
    EXPECT_EQ(q("QGIACE", 7, 10).toDouble(), 0.0);
    EXPECT_EQ(q("QSCARICO", 5, 10).toDouble(), 0.0);
    EXPECT_EQ(q("QGIACE", 5, 10).toDouble(), 3.0);
    expectOnHandConsistent();
}

TEST_F(StockTest, NotesToSuppliersNeverLoadASite)
{
    acquisto(1, "2024/03/01", 5, 10, "3");
    theApp.DBUpdateMagazzinoQCarico("5", "10");
    // A return to supplier 40 (no site has that number) and a repair sent to supplier 7,
    // which shares its number with a site.
    ddtVendita(1, 3, 5, 40, 10, "1");
    ddtVendita(2, 4, 5, 7, 10, "1");

    // Both calls must succeed while loading nothing. Site 7 is the harder case: matching the
    // destination's number alone, without the note's type, would load it with 1.
    for (const char* dest : {"40", "7"})
        EXPECT_EQ(theApp.DBUpdateMagazzinoQCarico(dest, "10"), 0);
    EXPECT_EQ(theApp.DBUpdateMagazzinoQScarico("5", "10"), 0);

    EXPECT_FALSE(theApp.DBExistMagazzino("40", "10"));
    EXPECT_EQ(q("QCARICO", 7, 10).toDouble(), 0.0);
    EXPECT_EQ(theApp.DBGetMagazzinoCarichi("7", "10", "", ""), 0.0);
    EXPECT_EQ(theApp.DBGetMagazzinoCostoDoc("7", "", ""), "0,00");
    // The goods still left site 5.
    EXPECT_EQ(q("QSCARICO", 5, 10).toDouble(), 2.0);
    EXPECT_EQ(q("QGIACE", 5, 10).toDouble(), 1.0);
    expectOnHandConsistent();
}

TEST_F(StockTest, InvoicesWithoutSiteKeepTheirStockAtSiteOne)
{
    // Invoice 1 names no site: its lines carry site 1. Only article lines count.
    exec({"INSERT INTO FATTUREV (ID, DATA, COD, IDCANT) VALUES (1, #2024/06/01#, '0001', 0)",
          "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, IDCANT, QUANTITA) VALUES (1, 10, 1, 1, 2.5)",
          "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, IDCANT, QUANTITA) VALUES (1, 10, 2, 1, 4)",
          "INSERT INTO FATTUREVP (ID, DATA, COD, IDCANT) VALUES (1, #2024/06/01#, '0001', 0)",
          "INSERT INTO FATTUREVPEL (IDFATTV, IDARTSER, TIPO, IDCANT, QUANTITA) VALUES (1, 10, 1, 1, 7)",
          "INSERT INTO FATTUREV (ID, DATA, COD, IDCANT) VALUES (2, #2024/06/02#, '0002', 5)",
          "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, IDCANT, QUANTITA) VALUES (2, 10, 1, 5, 1)"});

    // New line: the editor passes site 1; after an update or delete it passes the header's "0".
    for (const char* site : {"1", "0", ""})
        EXPECT_EQ(theApp.DBUpdateMagazzinoQScarico(site, "10"), 0) << site;
    EXPECT_EQ(theApp.DBUpdateMagazzinoQScarico("5", "10"), 0);

    // "0" and the empty site are taken as site 1, so no row for site 0 may appear.
    EXPECT_FALSE(theApp.DBExistMagazzino("0", "10"));
    EXPECT_EQ(q("QSCARICO", 1, 10).toDouble(), 2.5);
    // Nothing was loaded at site 1, so the quantity on hand goes below zero and is stored that
    // way.
    EXPECT_EQ(q("QGIACE", 1, 10).toDouble(), -2.5);
    EXPECT_EQ(q("QSCARICO", 5, 10).toDouble(), 1.0);
    expectOnHandConsistent();

    // The invoice archive deletes invoice 1 and recomputes the header's site "0".
    exec({"DELETE FROM FATTUREVEL WHERE IDFATTV = 1", "DELETE FROM FATTUREV WHERE ID = 1"});
    EXPECT_EQ(theApp.DBUpdateMagazzinoScarichiCantiere("0"), 0);
    // The FATTUREVP line of 7 is still there and still does not count.
    EXPECT_EQ(q("QSCARICO", 1, 10).toDouble(), 0.0);
    EXPECT_EQ(q("QGIACE", 1, 10).toDouble(), 0.0);
    EXPECT_FALSE(theApp.DBExistMagazzino("0", "10"));
    expectOnHandConsistent();
}

TEST_F(StockTest, YearEndCountsDocumentsOfThirtyFirstDecember)
{
    // The quantities 1, 2, 4 and 8 give a different total for each combination of documents, so 11
    // can only be 1 + 2 + 8: the two December purchases and the goods that came from site 7 on the
    // 31st.
    acquisto(1, "2024/12/30", 5, 11, "1", "10");
    acquisto(2, "2024/12/31", 5, 11, "2", "20");
    acquisto(3, "2025/01/01", 5, 11, "4", "40");
    ddtVendita(1, 1, 7, 5, 11, "8", "2024/12/31");
    exec({"INSERT INTO FATTUREV (ID, DATA, COD, IDCANT) VALUES (1, #2024/12/31#, '0001', 5)",
          "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, IDCANT, QUANTITA) VALUES (1, 11, 1, 5, 0.5)",
          "INSERT INTO FATTUREV (ID, DATA, COD, IDCANT) VALUES (2, #2025/01/01#, '0001', 5)",
          "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, IDCANT, QUANTITA) VALUES (2, 11, 1, 5, 0.25)"});

    struct Case
    {
        const char* dal;
        const char* anno;
        double carichi;
        double scarichi;
    };
    // A year that is not a number counts as no bound: 1 + 2 + 4 + 8 = 15 loaded and 0.5 + 0.25 =
    // 0.75 unloaded.
    const Case cases[] = {
        {"", "2024", 11, 0.5},                                 // 30 and 31 December, not 1 January
        {"", "2023", 0, 0},    {"", "", 15, 0.75},             // no bound
        {"", "abc", 15, 0.75}, {"01/01/24", "2024", 15, 0.75}, // a non-empty dal removes the bound
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(theApp.DBGetMagazzinoCarichi("5", "11", c.dal, c.anno), c.carichi)
            << c.dal << "|" << c.anno;
        EXPECT_DOUBLE_EQ(theApp.DBGetMagazzinoScarichi("5", "11", c.dal, c.anno), c.scarichi)
            << c.dal << "|" << c.anno;
    }
    // The cost of what reached the site: purchase amounts 10 + 20 by the end of 2024, plus the
    // initial stock at the net purchase price (3 x 5).
    exec("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ) VALUES (5, 11, 3)");
    // 10 + 20 + 15 = 45; without the bound the 40 of January comes in too, which makes 85. The
    // initial stock counts both times, and the goods from site 7 add nothing because their line
    // was written without an amount.
    EXPECT_EQ(theApp.DBGetMagazzinoCostoDoc("5", "", "2024"), "45,00");
    EXPECT_EQ(theApp.DBGetMagazzinoCostoDoc("5", "", ""), "85,00");
    EXPECT_EQ(warnings(), 0);
}

TEST_F(StockTest, ReadsGiveTheirDefaultsAndFailureResults)
{
    // Site 7 has a null QINIZ on purpose: adding it to QCARICO gives null in SQL, which reads as
    // an empty text and not as 4,50.
    exec({"INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QGIACE) VALUES (5, 10, 1, 2, 3)",
          "INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QGIACE) VALUES (7, 10, NULL, 4.5, 4.5)",
          "INSERT INTO DDTVEN (ID, DATA, COD, IDTIPO, IDCANTDA, IDCANTA) VALUES (1, #2024/01/02#, '1', 1, 5, "
          "7)",
          "INSERT INTO DDTVENEL (IDDDTV, IDART, QUANTITA, IMPORTO, IDCANTDA, IDCANTA) VALUES (1, 10, 1, "
          "12.5, 5, 7)"});
    // The results are filled in while an array of these is built, so the second array must come
    // after breakDatabase for its calls to fail.
    struct Case
    {
        const char* what;
        QString got;
        QString expected;
    };
    // Site "0" asks for the article at every site: 3 + 4,5 = 7,50. A single row that is missing
    // gives "0", but a sum over no rows gives an empty text. QCaricoTot is QINIZ + QCARICO, 1 + 2
    // = 3.
    const Case found[] = {
        {"QGiace of a row", theApp.DBGetMagazzinoQGiace("5", "10"), "3,00"},
        {"QGiace of no row", theApp.DBGetMagazzinoQGiace("5", "11"), "0"},
        {"QGiace of every site", theApp.DBGetMagazzinoQGiace("0", "10"), "7,50"},
        {"QGiace of no site at all", theApp.DBGetMagazzinoQGiace("0", "11"), ""},
        {"QCaricoTot", theApp.DBGetMagazzinoQCaricoTot("5", "10"), "3,00"},
        {"QCaricoTot with a null QINIZ", theApp.DBGetMagazzinoQCaricoTot("7", "10"), ""},
        {"QCaricoTot of no row", theApp.DBGetMagazzinoQCaricoTot("5", "11"), "0"},
        {"Valore", theApp.DBGetMagazzinoValore("5"), "5,40"}, // 3 x 2 less 10%
        {"Valore of no rows", theApp.DBGetMagazzinoValore("9"), ""},
        {"DDT amounts that left", theApp.DBGetDDTVenImportoDaCantiere("5"), "12,50"},
        {"DDT amounts of none", theApp.DBGetDDTVenImportoDaCantiere("7"), ""},
        {"CostoDoc of nothing", theApp.DBGetMagazzinoCostoDoc("9", "", ""), "0,00"},
    };
    for (const Case& c : found)
        EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_EQ(warnings(), 0);

    breakDatabase();
    const Case failed[] = {
        {"QGiace", theApp.DBGetMagazzinoQGiace("5", "10"), "-1"},
        {"QGiace all", theApp.DBGetMagazzinoQGiace("0", "10"), "-1"},
        {"QCaricoTot", theApp.DBGetMagazzinoQCaricoTot("5", "10"), "-1"},
        {"Valore", theApp.DBGetMagazzinoValore("5"), "-1"},
        {"DDT amounts", theApp.DBGetDDTVenImportoDaCantiere("5"), "-1"},
        {"CostoDoc", theApp.DBGetMagazzinoCostoDoc("5", "", ""), "-1"},
    };
    for (const Case& c : failed)
        EXPECT_EQ(c.got, c.expected) << c.what;
    // The row was inserted above, yet the answer is false: this function has no separate result
    // for a failed read, and the warning box is the sign of it.
    EXPECT_FALSE(theApp.DBExistMagazzino("5", "10"));
    EXPECT_EQ(theApp.DBGetMagazzinoCarichi("5", "10", "", ""), -1.0);
    EXPECT_EQ(theApp.DBGetMagazzinoScarichi("5", "10", "", ""), -1.0);
    EXPECT_EQ(theApp.DBDeleteMagazzino("5", "10"), -1);
    EXPECT_EQ(theApp.DBUpdateMagazzinoCarichiTutti(), -1);
    // One warning box per failed statement: each function stops at its first error.
    EXPECT_EQ(warnings(), 11);
}

TEST_F(StockTest, AFailedSumLeavesTheRowUnchanged)
{
    acquisto(1, "2024/03/01", 5, 10, "3");
    ASSERT_EQ(theApp.DBUpdateMagazzinoQCarico("5", "10"), 0);
    acquisto(2, "2024/03/02", 5, 10, "4");
    // The sales-note lines are gone: the loaded sum fails in its second statement.
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), "DROP TABLE DDTVENEL", nullptr, nullptr, nullptr),
              SQLITE_OK);

    EXPECT_EQ(theApp.DBUpdateMagazzinoQCarico("5", "10"), -1);
    EXPECT_EQ(warnings(), 1);
    // The purchase lines alone now add up to 3 + 4 = 7. Storing that partial sum would drop what
    // sales notes had loaded, so the row keeps its old 3 when a later statement fails.
    EXPECT_EQ(q("QCARICO", 5, 10).toDouble(), 3.0);
    EXPECT_EQ(q("QGIACE", 5, 10).toDouble(), 3.0);
}

TEST_F(StockTest, StockWindowDeletesARow)
{
    exec("INSERT INTO MAGAZZINIC (IDCANT, IDART) VALUES (5, 10)");
    EXPECT_EQ(theApp.DBDeleteMagazzino("5", "10"), 0);
    EXPECT_FALSE(theApp.DBExistMagazzino("5", "10"));
    // The pair is free again after the deletion, so inserting it must succeed.
    EXPECT_EQ(theApp.DBInsertMagazzino("5", "10"), 0);
    EXPECT_TRUE(theApp.DBExistMagazzino("5", "10"));
}

} // namespace
