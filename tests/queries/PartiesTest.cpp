// Supplier and client queries: lookups, totals and balances, categories, delete guards.
#include "QueriesFixture.h"
#include "app/Incassi.h"
#include "app/NumberText.h"

#include <sqlite3.h>

#include <QHash>

namespace {

// Lives in the unnamed namespace, so another test source can define the same name without a clash
// at link time.
const QString kDeg = QStringLiteral("N\u00B0 ");

// ---------------------------------------------------------------------------------------
class SupplierQueriesTest : public QueriesTest
{
protected:
    // Supplier 1 has goods and service invoices, paid and unpaid, supplier 2 a single unpaid goods
    // invoice and supplier 3 nothing. Together they show that a sum works when one or both kinds
    // of invoice are absent.
    void SetUp() override
    {
        QueriesTest::SetUp();
        // An invoice counts as paid when DATAPG is set. For supplier 1 that is 100 + 20 = 120,
        // leaving out the 50,5 without a date. Delivery note 9 is older than note 10, so a sort by
        // date would give a different answer from the sort by text.
        exec({"INSERT INTO FORNITORI (ID, NOME) VALUES (1, 'Rossi & Figli')",
              "INSERT INTO FORNITORI (ID, NOME) VALUES (2, 'L''Idraulica')",
              "INSERT INTO FORNITORI (ID, NOME) VALUES (3, 'Nessuna fattura')",
              "INSERT INTO FATTUREACQ (IDFOR, TOTALE, DATAPG) VALUES (1, 100, #2024/02/01#)",
              "INSERT INTO FATTUREACQ (IDFOR, TOTALE) VALUES (1, 50.5)",
              "INSERT INTO FATTACQS (IDFOR, TOTALE, DATAPG, COD, DATA) VALUES (1, 20, #2024/03/01#, '0001', "
              "#2024/03/01#)",
              "INSERT INTO FATTUREACQ (IDFOR, TOTALE) VALUES (2, 30)",
              "INSERT INTO DDTACQ (IDFOR, COD, DATA) VALUES (1, '10', #2024/06/01#)",
              "INSERT INTO DDTACQ (IDFOR, COD, DATA) VALUES (1, '9', #2024/03/05#)",
              "INSERT INTO CATFOR (ID, NOME, FORART, FORSER) VALUES (10, 'Art''igiani', 0, 1)"});
    }
};

TEST_F(SupplierQueriesTest, LookupsTotalsAndGuards)
{
    // Totals with nothing to add give an empty text, not "0,00": supplier 3 has no invoices, and
    // supplier 2 has none that is paid. Names and identities have defaults of their own for a
    // missing row.
    expectAll({
        {"name", theApp.DBGetFornitoreNome("2"), "L'Idraulica"},
        {"name of no supplier", theApp.DBGetFornitoreNome("99"), "Non presente nel DB"},
        {"identity by name", theApp.DBGetFornitoreId("L'Idraulica"), "2"},
        {"identity of no name", theApp.DBGetFornitoreId("Ignoto"), "0"},
        // Goods 100 + 50,5, services 20.
        {"total of both kinds", theApp.DBGetFornitoreTotaleAcquisti("1"), "170,50"},
        {"total of goods only", theApp.DBGetFornitoreTotaleAcquisti("2"), "30,00"},
        {"total of none", theApp.DBGetFornitoreTotaleAcquisti("3"), ""},
        {"paid of both kinds", theApp.DBGetFornitoreTotalePagato("1"), "120,00"},
        {"paid of an unpaid invoice", theApp.DBGetFornitoreTotalePagato("2"), ""},
        {"category by name", theApp.DBGetCatForId("Art'igiani"), "10"},
        {"category of no name", theApp.DBGetCatForId("Ignota"), "0"},
        {"category name", theApp.DBGetCatForNome("2"), "Servizi"},
        {"category name of none", theApp.DBGetCatForNome("99"), "0"},
        // The highest number as text: 9 after 10.
        {"latest delivery note", theApp.DBGetFornitoreLastDDTAcq("1"),
         "\tDDT Acquisto " + kDeg + "9 - Del: 05/03/24;\n"},
        {"latest service invoice", theApp.DBGetFornitoreLastFattAcqS("1"),
         "\tFattura Acquisto Servizi " + kDeg + "0001 - Del: 01/03/24;\n"},
        {"no delivery note", theApp.DBGetFornitoreLastDDTAcq("3"), ""},
        {"no service invoice", theApp.DBGetFornitoreLastFattAcqS("3"), ""},
    });

    // The flags start as the opposite of what category 10 stores, so both checks fail unless the
    // call writes both flags.
    bool art = true, ser = false;
    theApp.DBGetCatForTipi("10", art, ser);
    EXPECT_FALSE(art);
    EXPECT_TRUE(ser);
    // A missing category and an empty identity leave the caller's flags alone, so callers must
    // give them a sensible value first. This call passes pointers, the one above references; both
    // forms are covered.
    for (const char* id : {"99", ""}) {
        bool a = true, s = true;
        theApp.DBGetCatForTipi(id, &a, &s);
        EXPECT_TRUE(a && s) << "flags kept for '" << id << "'";
    }
    EXPECT_EQ(warnings(), 0);
}

TEST_F(SupplierQueriesTest, ArgumentsCaughtBeforeTheQueryAndErrors)
{
    // Breaking the database first turns the warning count into proof: had one of these calls
    // reached a statement, it would have raised a warning.
    breakDatabase();
    // Caught before any statement: no warning box.
    expectAll({
        {"name of 0", theApp.DBGetFornitoreNome("0"), "Non presente nel DB"},
        {"identity of no name", theApp.DBGetFornitoreId(""), "0"},
        {"category of no name", theApp.DBGetCatForId(""), "0"},
        {"category name of no identity", theApp.DBGetCatForNome(""), "0"},
    });
    EXPECT_EQ(warnings(), 0);

    // Each failing lookup gives the description its warning box showed.
    const QString nome = theApp.DBGetFornitoreNome("1");
    // An assertion that ends the test, because last() needs a list with at least one entry. The
    // call's result is kept in a variable so that its box exists before the text is read.
    ASSERT_EQ(warnings(), 1);
    const QString description = boxTexts().last();
    EXPECT_FALSE(description.isEmpty());
    // Unlike the article lookups, these return the error description in place of the value, so
    // callers can receive an error text where they expect a name or an amount. The guards return
    // an empty text instead, the same as for a supplier without documents.
    expectAll({
        {"name", nome, description},
        {"identity", theApp.DBGetFornitoreId("x"), description},
        {"total", theApp.DBGetFornitoreTotaleAcquisti("1"), description},
        {"paid", theApp.DBGetFornitoreTotalePagato("1"), description},
        {"category", theApp.DBGetCatForId("x"), description},
        {"category name", theApp.DBGetCatForNome("1"), description},
        {"delivery-note guard", theApp.DBGetFornitoreLastDDTAcq("1"), ""},
        {"service-invoice guard", theApp.DBGetFornitoreLastFattAcqS("1"), ""},
    });
    bool a = true, s = false;
    theApp.DBGetCatForTipi("1", a, s);
    EXPECT_TRUE(a);
    EXPECT_FALSE(s);
    // One from the first name lookup, seven from the list, where the name is the stored result and
    // not a new call, and one from the category flags, which kept their values.
    EXPECT_EQ(warnings(), 9);
}

// ---------------------------------------------------------------------------------------
class ClientQueriesTest : public QueriesTest
{
protected:
    // Client 1 owns rows that must be left out as well as rows that count: a confirmed estimate
    // with a TIPO 2 line of 1000, an unconfirmed one of 500, one without lines and an invoice with
    // no site. Each would visibly change a result if its filter were lost. Client 2 has no
    // documents and shows the defaults.
    void SetUp() override
    {
        QueriesTest::SetUp();
        exec(
            {"INSERT INTO CLIENTI (ID, NOME, ADDRESS, CAP, CITTA, PROV, FAX, EMAIL, PIVA, CFISCALE, "
             "TELEFONO) "
             "VALUES (1, 'Bianchi', 'Via Po 1', '', 'Roma', 'RM', '06/123', 'b@x.it', '0123', 'BNC', '')",
             "INSERT INTO CLIENTI (ID, NOME) VALUES (2, 'Dell''Orto')",
             "INSERT INTO CANTIERI (ID, NOME, IDCL, DATAA, SCONTOU) VALUES (5, 'Villa', 1, #2024/01/10#, 10)",
             "INSERT INTO CANTIERI (ID, NOME, IDCL, DATAA, SCONTOU) VALUES (6, 'Scuola', 1, #2024/03/10#, 5)",
             // One progress row: 100 x 2 less 10% = 180 at full quantity, 90 at 50%.
             "INSERT INTO SAL (IDCANTIERE, PREZZO, QUANTITA, SCONTO, SAL) VALUES (5, 100, 2, 10, 50)",
             "INSERT INTO PREVENTIVI (ID, IDCL, CONF, COD, DATA) VALUES (1, 1, TRUE, '0012', #2024/02/01#)",
             "INSERT INTO PREVENTIVIEL (IDPREV, TIPO, IMPONIBILE) VALUES (1, 1, 40)",
             "INSERT INTO PREVENTIVIEL (IDPREV, TIPO, IMPONIBILE) VALUES (1, 2, 1000)",
             "INSERT INTO PREVENTIVI (ID, IDCL, CONF, COD, DATA) VALUES (2, 1, FALSE, '0003', #2025/01/05#)",
             "INSERT INTO PREVENTIVIEL (IDPREV, TIPO, IMPONIBILE) VALUES (2, 1, 500)",
             "INSERT INTO PREVENTIVI (ID, IDCL, CONF, COD, DATA) VALUES (3, 1, FALSE, '0099', #2025/02/05#)",
             "INSERT INTO FATTUREV (ID, IDCL, IDCANT, COD, DATA, IMPONIBILE, IVA, TOTALE) "
             "VALUES (1, 1, 5, '0012', #2024/06/01#, 100, 22, 122)",
             "INSERT INTO FATTUREVEL (IDFATTV, TIPO) VALUES (1, 1)",
             "INSERT INTO FATTUREV (ID, IDCL, IDCANT, COD, DATA, IMPONIBILE, IVA, TOTALE) "
             "VALUES (2, 1, 0, '0003', #2025/01/10#, 50, 11, 61)",
             "INSERT INTO FATTUREVEL (IDFATTV, TIPO) VALUES (2, 1)",
             "INSERT INTO NOTEACCR (IDFATT, TOTALE) VALUES (1, 12.2)",
             "INSERT INTO PAGAMENTI (TIPO, IDCOL, IMPORTO) VALUES (1, 5, 30)",
             "INSERT INTO PAGAMENTI (TIPO, IDCOL, IMPORTO) VALUES (2, 1, 100)"});
    }
};

TEST_F(ClientQueriesTest, FieldsComposedTextsAndCategories)
{
    // The contacts text gives each part its own " - " in front, so it starts with a separator even
    // though the telephone is empty. The two town texts differ in format: "Roma - RM" against
    // "Roma(RM)", and neither keeps a trace of the empty CAP.
    expectAll({
        {"name", theApp.DBGetClienteNome("2"), "Dell'Orto"},
        {"e-mail", theApp.DBGetClienteEmail("1"), "b@x.it"},
        {"address", theApp.DBGetClienteAddress("1"), "Via Po 1"},
        {"VAT number", theApp.DBGetClientePIva("1"), "0123"},
        {"tax code", theApp.DBGetClienteCFiscale("1"), "BNC"},
        {"fax", theApp.DBGetClienteFax("1"), "06/123"},
        {"client of a site", theApp.DBGetClienteIdDaCantiere("5"), "1"},
        // An empty part leaves no separator behind.
        {"town line, empty CAP", theApp.DBGetClienteCittaCapProv("1"), "Roma - RM"},
        {"CAP line, empty CAP", theApp.DBGetClienteCapCittaProv("1"), "Roma(RM)"},
        {"contacts, fax and e-mail only", theApp.DBGetClienteContatti("1"), " - Fax: 06/123 - Email: b@x.it"},
        {"contacts of none", theApp.DBGetClienteContatti("2"), ""},
        {"identity by a name with an apostrophe", theApp.DBGetClienteId("Dell'Orto"), "2"},
        {"identity of no name", theApp.DBGetClienteId("Ignoto"), "Non presente nel DB"},
        {"category by name", theApp.DBGetCatCliId("Aziende"), "2"},
        {"category of no name", theApp.DBGetCatCliId("Ignota"), "0"},
        {"category name", theApp.DBGetCatCliNome("4"), "Potenziali"},
        {"category name of none", theApp.DBGetCatCliNome("99"), "0"},
    });
    // The defaults of an identity that matches no client, after the query.
    expectAll({
        {"name", theApp.DBGetClienteNome("99"), "Non presente nel DB"},
        {"site", theApp.DBGetClienteIdDaCantiere("99"), "Non presente nel DB"},
        {"e-mail", theApp.DBGetClienteEmail("99"), ""},
        {"town line", theApp.DBGetClienteCittaCapProv("99"), ""},
        {"contacts", theApp.DBGetClienteContatti("99"), ""},
    });

    // The flag starts true for a category that stores false, and the false left behind is then the
    // opposite of what category 1 stores, so each check needs a real write.
    bool ef = true;
    theApp.DBGetCatCliClientiEf("4", &ef);
    EXPECT_FALSE(ef);
    theApp.DBGetCatCliClientiEf("1", ef);
    EXPECT_TRUE(ef);
    for (const char* id : {"99", ""}) {
        bool keep = false;
        theApp.DBGetCatCliClientiEf(id, &keep);
        EXPECT_FALSE(keep) << id;
    }
    EXPECT_EQ(warnings(), 0);
}

TEST_F(ClientQueriesTest, BalancesWorksGuardsAndCounts)
{
    // The invoices add up to 122 + 61 = 183 and their VAT to 22 + 11 = 33, but the taxable amount
    // counts the invoice with a site alone, 100. Works at percentage are 90 + 40 - 15 = 115: the
    // estimate line and the extra discounts enter in full, just the progress row is halved.
    // Estimate 0099 is higher than 0012 but has no lines, so the guard passes it over, while the
    // count of estimates includes it.
    expectAll({
        {"invoice totals", theApp.DBGetClienteTotaleFatture("1"), "183,00"},
        {"taxable of site invoices", theApp.DBGetClienteImponibileCantieri("1"), "100,00"},
        {"credit notes", theApp.DBGetClienteTotaleNoteAccr("1"), "12,20"},
        {"VAT", theApp.DBGetClienteIva("1"), "33,00"},
        {"advances", theApp.DBGetClienteAcconti("1"), "30,00"},
        {"payments", theApp.DBGetClientePagamenti("1"), "100,00"},
        // 180 + 40 (the confirmed estimate's article line) - 15 (the sites' extra discounts).
        {"works at full quantity", theApp.DBGetClienteImportoSAL("1"), "205,00"},
        {"works at percentage", theApp.DBGetClienteSaldoSAL("1"), "115,00"},
        {"latest estimate with a line", theApp.DBGetClienteLastPreventivo("1"),
         "\tPreventivo " + kDeg + "0012 - Del: 01/02/24;\n"},
        {"latest invoice", theApp.DBGetClienteLastFatturaV("1"),
         "\tFattura Vendita " + kDeg + "0012 - Del: 01/06/24;\n"},
        {"latest site", theApp.DBGetClienteLastCantiere("1"), "\tCantiere " + kDeg + "6 - Del: 10/03/24;\n"},
        {"sites", theApp.DBCountClienteCantieri("1"), "2"},
        {"invoices", theApp.DBCountClienteFatture("1"), "2"},
        {"estimates", theApp.DBCountClientePreventivi("1"), "3"},
    });
    // A client without documents.
    expectAll({
        {"invoice totals", theApp.DBGetClienteTotaleFatture("2"), ""},
        {"taxable of site invoices", theApp.DBGetClienteImponibileCantieri("2"), ""},
        {"credit notes", theApp.DBGetClienteTotaleNoteAccr("2"), ""},
        {"VAT", theApp.DBGetClienteIva("2"), ""},
        {"advances", theApp.DBGetClienteAcconti("2"), "0"},
        {"payments", theApp.DBGetClientePagamenti("2"), "0"},
        {"works at full quantity", theApp.DBGetClienteImportoSAL("2"), "0,00"},
        {"works at percentage", theApp.DBGetClienteSaldoSAL("2"), "0,00"},
        {"estimate guard", theApp.DBGetClienteLastPreventivo("2"), ""},
        {"invoice guard", theApp.DBGetClienteLastFatturaV("2"), ""},
        {"site guard", theApp.DBGetClienteLastCantiere("2"), ""},
        {"invoices", theApp.DBCountClienteFatture("2"), "0"},
    });
    EXPECT_EQ(warnings(), 0);
}

// The grouped call computes in one go what the single-client methods compute one by one. Both must
// follow the same filters, so a change to one set of sums has to be made in the other; client 2
// checks that the empty cases agree as well.
TEST_F(ClientQueriesTest, GroupedBalancesAgreeWithThePerClientOnes)
{
    QHash<QString, ContiCliente> conti;
    ASSERT_TRUE(theApp.DBGetClientiConti({"1", "2"}, conti));
    // Client 2 must have an entry although it has no documents. The check is needed because
    // value() returns a default-built object for a missing key, which could hide the gap below.
    ASSERT_EQ(conti.size(), 2);
    for (const QString id : {"1", "2"}) {
        SCOPED_TRACE(id.toStdString());
        const ContiCliente c = conti.value(id);
        // bIva keeps the difference between no VAT at all and an amount: the single lookup gives
        // "33,00" for client 1 and an empty text for client 2.
        EXPECT_EQ(c.bIva, !theApp.DBGetClienteIva(id).isEmpty());
        EXPECT_EQ(ImportoConto(c.strIva), ImportoConto(theApp.DBGetClienteIva(id)));
        EXPECT_EQ(c.fatture, ImportoConto(theApp.DBGetClienteTotaleFatture(id)));
        EXPECT_EQ(c.imponibileCantieri, ImportoConto(theApp.DBGetClienteImponibileCantieri(id)));
        EXPECT_EQ(c.noteAccr, ImportoConto(theApp.DBGetClienteTotaleNoteAccr(id)));
        EXPECT_EQ(c.pagamenti, ImportoConto(theApp.DBGetClientePagamenti(id)));
        EXPECT_EQ(c.acconti, ImportoConto(theApp.DBGetClienteAcconti(id)));
        // Compared as formatted text, since the works methods return "205,00" and the like while
        // the struct holds the plain amount.
        EXPECT_EQ(FormatMoney(c.importoSAL), theApp.DBGetClienteImportoSAL(id));
        EXPECT_EQ(FormatMoney(c.saldoSAL), theApp.DBGetClienteSaldoSAL(id));
        // Allows a difference in the last bits, which sums of doubles can pick up when they are
        // computed in another way.
        EXPECT_DOUBLE_EQ(c.ritenute, DBGetClienteRitenute(theApp.m_pDB, id));
    }
    EXPECT_EQ(warnings(), 0);

    // A sum that fails leaves no half-filled balances.
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), "DROP TABLE PREVENTIVIEL", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The hash still holds both clients from the first call, so finding it empty proves that a
    // failure also clears old contents. The single warning shows that the call does not report the
    // failure once per sum.
    EXPECT_FALSE(theApp.DBGetClientiConti({"1"}, conti));
    EXPECT_TRUE(conti.isEmpty());
    EXPECT_EQ(warnings(), 1);
}

TEST_F(ClientQueriesTest, IdentityZeroAndErrors)
{
    // The estimate lines are gone: the works sums fail after their first statement.
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), "DROP TABLE PREVENTIVIEL", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // A failure after the first statement gives an empty text, whereas a failure of the first
    // statement gives the error description, as the list at the end of this test shows.
    expectAll({
        {"works at full quantity, later statement", theApp.DBGetClienteImportoSAL("1"), ""},
        {"works at percentage, later statement", theApp.DBGetClienteSaldoSAL("1"), ""},
    });
    EXPECT_EQ(warnings(), 2);

    breakDatabase();
    // An identity of "0" or an empty name is answered without a query, so the broken database adds
    // no warning and the count stays at 2. Texts that are shown alone get a default, the other
    // fields stay empty.
    expectAll({
        {"name", theApp.DBGetClienteNome("0"), "Non presente nel DB"},
        {"site", theApp.DBGetClienteIdDaCantiere("0"), "Non presente nel DB"},
        {"identity of no name", theApp.DBGetClienteId(""), "Non presente nel DB"},
        {"e-mail", theApp.DBGetClienteEmail("0"), ""},
        {"address", theApp.DBGetClienteAddress("0"), ""},
        {"VAT number", theApp.DBGetClientePIva("0"), ""},
        {"tax code", theApp.DBGetClienteCFiscale("0"), ""},
        {"telephone", theApp.DBGetClienteTelefono("0"), ""},
        {"fax", theApp.DBGetClienteFax("0"), ""},
        {"town line", theApp.DBGetClienteCittaCapProv("0"), ""},
        {"CAP line", theApp.DBGetClienteCapCittaProv("0"), ""},
        {"contacts", theApp.DBGetClienteContatti("0"), ""},
        {"category", theApp.DBGetCatCliId(""), "0"},
        {"category name", theApp.DBGetCatCliNome(""), "0"},
    });
    EXPECT_EQ(warnings(), 2);

    // Called before the list so that the newest box is certainly its own; the later failures must
    // give the same description.
    const QString nome = theApp.DBGetClienteNome("1");
    const QString description = boxTexts().last();
    EXPECT_FALSE(description.isEmpty());
    expectAll({
        {"name", nome, description},
        {"composed", theApp.DBGetClienteCittaCapProv("1"), description},
        {"invoice totals", theApp.DBGetClienteTotaleFatture("1"), description},
        {"advances", theApp.DBGetClienteAcconti("1"), description},
        {"works, first statement", theApp.DBGetClienteImportoSAL("1"), description},
        {"guard", theApp.DBGetClienteLastPreventivo("1"), ""},
        {"count", theApp.DBCountClienteCantieri("1"), ""},
    });
    // The two from the dropped table, one from this name lookup and six from the list, where the
    // guard and the count give an empty text but still warn.
    EXPECT_EQ(warnings(), 9);
}

} // namespace
