// Site queries (lookups, money figures, stock guard, extra discount) and the estimate and
// other document queries.
#include "QueriesFixture.h"
#include "app/NumberText.h"

namespace {

// ---------------------------------------------------------------------------------------
class SiteQueriesTest : public QueriesTest
{
protected:
    // Runs before each test of this class. Sites 7 and 8 are the edge cases: 7 has client 0 and no
    // work, estimates or payments, 8 points to client 77, which has no row.
    void SetUp() override
    {
        QueriesTest::SetUp();
        // The amounts are chosen so that a wrongly counted row shows in the result. Site 5's work
        // is 100 x 2 = 200, less 10% = 180, at 50% = 90. For site 6 the service line would add
        // 1000 and the unconfirmed estimate 500. A payment of type 1 holds the site in IDCOL, one
        // of type 2 the invoice, so payment 3 has IDCOL 1 and still belongs to site 5.
        exec({"INSERT INTO CLIENTI (ID, NOME, EMAIL) VALUES (1, 'Bianchi', 'b@x.it')",
              "INSERT INTO CANTIERI (ID, NOME, IDCL, CAP, CITTA, PROV, INDIRIZZO) "
              "VALUES (5, 'Villa Rossi', 1, '00100', 'Roma', 'RM', 'Via Appia 3')",
              "INSERT INTO CANTIERI (ID, NOME, IDCL, SCONTOU) VALUES (6, 'Scuola', 1, 50)",
              "INSERT INTO CANTIERI (ID, NOME, IDCL) VALUES (7, 'Vuoto', 0)",
              "INSERT INTO CANTIERI (ID, NOME, IDCL) VALUES (8, 'Orfano', 77)",
              // Site 5: one progress row, 100 x 2 less 10% at 50%.
              "INSERT INTO SAL (IDCANTIERE, PREZZO, QUANTITA, SCONTO, SAL) VALUES (5, 100, 2, 10, 50)",
              // Site 6: a confirmed estimate (an article line counts, a service line not) and an
              // unconfirmed one.
              "INSERT INTO PREVENTIVI (ID, IDCL, IDCANT, CONF) VALUES (1, 1, 6, TRUE)",
              "INSERT INTO PREVENTIVIEL (IDPREV, TIPO, IMPONIBILE) VALUES (1, 1, 40)",
              "INSERT INTO PREVENTIVIEL (IDPREV, TIPO, IMPONIBILE) VALUES (1, 2, 1000)",
              "INSERT INTO PREVENTIVI (ID, IDCL, IDCANT, CONF) VALUES (2, 1, 6, FALSE)",
              "INSERT INTO PREVENTIVIEL (IDPREV, TIPO, IMPONIBILE) VALUES (2, 1, 500)",
              "INSERT INTO PREVENTIVI (ID, IDCL, IDCANT, CONF) VALUES (3, 1, 8, FALSE)",
              // Site 5: two advances, an invoice and its payment.
              "INSERT INTO PAGAMENTI (ID, TIPO, IDCOL, IMPORTO) VALUES (1, 1, 5, 30)",
              "INSERT INTO PAGAMENTI (ID, TIPO, IDCOL, IMPORTO) VALUES (2, 1, 5, 20)",
              "INSERT INTO FATTUREV (ID, IDCL, IDCANT, IMPONIBILE, TOTALE) VALUES (1, 1, 5, 100, 122)",
              "INSERT INTO PAGAMENTI (ID, TIPO, IDCOL, IMPORTO) VALUES (3, 2, 1, 100)"});
    }
};

TEST_F(SiteQueriesTest, LookupsAndExtraDiscount)
{
    // The result for a missing row differs between the functions and is checked as such: a text
    // for the names, one space for the place and address lines, "0" for the client, the estimate
    // and the discount. The apostrophe in L'Aquila would end an SQL text early if it went in
    // unescaped; the query would fail and the warning count below would not stay at 0.
    expectAll({
        {"name", theApp.DBGetCantiereNome("5"), "Villa Rossi"},
        {"name of none", theApp.DBGetCantiereNome("99"), "Non presente"},
        {"identity", theApp.DBGetCantiereId("Villa Rossi"), "5"},
        {"identity of none", theApp.DBGetCantiereId("L'Aquila"), "Non presente"},
        {"client name", theApp.DBGetCantiereClienteNome("5"), "Bianchi"},
        {"client name of a deleted client", theApp.DBGetCantiereClienteNome("8"), "Non presente"},
        {"place line", theApp.DBGetCantiereCapCittaProv("5"), "00100 - Roma(RM)"},
        {"place line of none", theApp.DBGetCantiereCapCittaProv("99"), " "},
        {"address", theApp.DBGetCantiereIndirizzo("5"), "Via Appia 3"},
        {"address of none", theApp.DBGetCantiereIndirizzo("99"), " "},
        {"client e-mail", theApp.DBGetCantiereClienteEmail("5"), "b@x.it"},
        {"client e-mail of a deleted client", theApp.DBGetCantiereClienteEmail("8"), ""},
        {"client", theApp.DBGetCantiereIdCl("5"), "1"},
        {"client of none", theApp.DBGetCantiereIdCl("99"), "0"},
        {"confirmed estimate", theApp.DBGetCantierePreventivoId("6", FALSE), "1"},
        {"only unconfirmed estimates", theApp.DBGetCantierePreventivoId("8", FALSE), "0"},
        {"any estimate", theApp.DBGetCantierePreventivoId("8", TRUE), "3"},
        {"extra discount", theApp.DBGetCantiereScontoU("6"), "50,00"},
        {"extra discount of none", theApp.DBGetCantiereScontoU("99"), "0"},
        {"cost column", theApp.DBGetCantiereResiduo("5"), "0"},
    });
    // The discount goes in with a decimal comma and one decimal and is read back as an amount with
    // two.
    EXPECT_TRUE(theApp.DBUpdateCantiereScontoU("7", "12,5"));
    EXPECT_EQ(theApp.DBGetCantiereScontoU("7"), "12,50");
    EXPECT_EQ(warnings(), 0);

    breakDatabase();
    // Caught before the query.
    EXPECT_EQ(theApp.DBGetCantiereClienteEmail("0"), "");
    EXPECT_EQ(theApp.DBGetCantiereClienteEmail(""), "");
    EXPECT_EQ(warnings(), 0);
    // The first failing call stands alone so that the last box is known to be its own. last()
    // needs a non-empty list, so the call must come before it.
    const QString sconto = theApp.DBGetCantiereScontoU("6");
    const QString description = boxTexts().last();
    // There are two kinds of failure result: the discount and the e-mail return the error
    // description itself, the others an empty string.
    expectAll({
        {"extra discount", sconto, description},
        {"client e-mail", theApp.DBGetCantiereClienteEmail("5"), description},
        {"name", theApp.DBGetCantiereNome("5"), ""},
        {"place line", theApp.DBGetCantiereCapCittaProv("5"), ""},
        {"client", theApp.DBGetCantiereIdCl("5"), ""},
        {"estimate", theApp.DBGetCantierePreventivoId("5", TRUE), ""},
    });
    EXPECT_FALSE(theApp.DBUpdateCantiereScontoU("7", "1"));
    // One box per failed call: the discount, the five calls in the table and the update. The two
    // e-mail lookups without a client's site add none.
    EXPECT_EQ(warnings(), 7);
}

// A site's progress rows, each rounded to the cent before it is added, as the progress
// statement shows them: amounts on a half cent, near one and far from one, negative too.
TEST_F(SiteQueriesTest, ProgressRowsAddedAtTheCent)
{
    struct Riga
    {
        const char* prezzo;
        const char* quantita;
        const char* sal;
    };
    // 1.005 and 2.675 have no exact binary form and their nearest doubles lie just below the half
    // cent, so rounding the raw double would give 1,00 and 2,67. The expected 1,01 and 2,68 need
    // the decimal value rounded, and -1,01 shows that a negative half goes away from zero.
    const Riga righe[] = {
        {"1.005", "1", "100"},     // 1,005 shows 1,01
        {"2.675", "1", "100"},     // 2,675 shows 2,68
        {"10.333", "1", "100"},    // 10,333 shows 10,33
        {"0.0049996", "1", "100"}, // read at six decimals 0,005000: 0,01
        {"-1.005", "1", "100"},    // a row taken back: -1,01
        {"3.35", "3", "33"},       // 10,05 at 33% = 3,3165 shows 3,32; in full 10,05
    };
    // The rows go to site 7, which has none from SetUp, with no discount. Adding first and
    // rounding afterwards would give 16,3294996, shown as 16,33, and 23,0629996, shown as 23,06,
    // each a cent below the totals expected here.
    for (const Riga& r : righe)
        exec(QStringLiteral("INSERT INTO SAL (IDCANTIERE, PREZZO, QUANTITA, SCONTO, SAL) VALUES (7, %1, %2, 0, %3)")
                 .arg(QLatin1String(r.prezzo), QLatin1String(r.quantita), QLatin1String(r.sal)));
    // Done: 1,01 + 2,68 + 10,33 + 0,01 - 1,01 + 3,32 = 16,34; in full the last row 10,05: 23,07.
    expectAll({
        {"work done", theApp.DBGetCantiereSaldoSAL("7"), "16,34"},
        {"work at full quantity", theApp.DBGetCantiereImportoSAL("7"), "23,07"},
    });
    // The same figures when every site's sums are read at once.
    QHash<QString, SommeCantiere> somme;
    // The map is keyed by the site's identity as text. The test ends here on failure, because
    // value() on a missing key gives a default entry and the checks below would compare figures
    // that were not read.
    ASSERT_TRUE(theApp.DBGetCantieriSomme(somme));
    expectAll({
        {"work done, every site read at once", FormatMoney(somme.value("7").saldo), "16,34"},
        {"work at full quantity, every site read at once", FormatMoney(somme.value("7").importo), "23,07"},
        {"work done of site 5, every site read at once", FormatMoney(somme.value("5").saldo), "90,00"},
    });
    EXPECT_EQ(warnings(), 0);
}

TEST_F(SiteQueriesTest, MoneyFigures)
{
    // Site 6 goes negative, 40 - 50 = -10, and is not raised to zero. The third argument of the
    // payments names one to leave out, here 50 - 20 = 30; "0" leaves out none. What remains to
    // collect at site 5 is 90 - 50 = 40 on works and 122 - 100 = 22 on invoices. Nothing to add
    // gives 0.00 with a point for advances but an empty text for invoices and their payments.
    expectAll({
        {"work done, site 5", theApp.DBGetCantiereSaldoSAL("5"), "90,00"},
        {"work at full quantity, site 5", theApp.DBGetCantiereImportoSAL("5"), "180,00"},
        // 40 of the confirmed estimate's article line, less the extra discount 50.
        {"work done, site 6", theApp.DBGetCantiereSaldoSAL("6"), "-10,00"},
        {"work at full quantity, site 6", theApp.DBGetCantiereImportoSAL("6"), "-10,00"},
        {"work done, empty site", theApp.DBGetCantiereSaldoSAL("7"), "0,00"},
        {"work at full quantity, empty site", theApp.DBGetCantiereImportoSAL("7"), "0,00"},
        {"advances", theApp.DBGetCantierePagamenti("5", FALSE, "0"), "50,00"},
        {"advances but payment 2", theApp.DBGetCantierePagamenti("5", FALSE, "2"), "30,00"},
        {"invoice payments", theApp.DBGetCantierePagamenti("5", TRUE, "0"), "100,00"},
        {"no advances", theApp.DBGetCantierePagamenti("7", FALSE, "0"), "0.00"},
        {"no invoice payments", theApp.DBGetCantierePagamenti("7", TRUE, "0"), ""},
        {"to collect on works", theApp.DBGetCantiereResiduoSAL("5"), "40,00"},
        {"invoiced, taxable", theApp.DBGetCantiereFatturato("5", FALSE), "100,00"},
        {"invoiced, totals", theApp.DBGetCantiereFatturato("5", TRUE), "122,00"},
        {"invoiced, none", theApp.DBGetCantiereFatturato("7", TRUE), ""},
        {"to collect on invoices", theApp.DBGetCantiereResiduoFatture("5"), "22,00"},
        {"to collect on no invoices", theApp.DBGetCantiereResiduoFatture("7"), "0,00"},
    });
    EXPECT_EQ(warnings(), 0);

    breakDatabase();
    const QString saldo = theApp.DBGetCantiereSaldoSAL("5");
    const QString description = boxTexts().last();
    // The payments do not return the description: a failed read gives 0.00, the same text as a
    // site without advances, so the warning box is what tells the two apart.
    expectAll({
        {"work done", saldo, description},
        {"work at full quantity", theApp.DBGetCantiereImportoSAL("5"), description},
        {"advances", theApp.DBGetCantierePagamenti("5", FALSE, "0"), "0.00"},
        {"invoice payments", theApp.DBGetCantierePagamenti("5", TRUE, "0"), "0.00"},
        {"invoiced", theApp.DBGetCantiereFatturato("5", TRUE), description},
    });
    EXPECT_EQ(warnings(), 5);
}

// The answer lies in whether the text is empty, not in its amount: a row with a quantity other
// than zero gives a sum, and without such a row the text is empty.
TEST_F(SiteQueriesTest, StockOnHandRefusesTheDeletion)
{
    // Site 6 holds 5 and -5, whose sum is zero although goods are recorded. Site 7 has movements,
    // 3 in and 3 out, but nothing left on hand. Site 8 mixes a zero row with one of 12.
    exec({"INSERT INTO MAGAZZINIC (IDCANT, IDART, QGIACE) VALUES (5, 10, 0.5)",
          "INSERT INTO MAGAZZINIC (IDCANT, IDART, QGIACE) VALUES (6, 10, 5)",
          "INSERT INTO MAGAZZINIC (IDCANT, IDART, QGIACE) VALUES (6, 11, -5)",
          "INSERT INTO MAGAZZINIC (IDCANT, IDART, QGIACE) VALUES (8, 10, 0)",
          "INSERT INTO MAGAZZINIC (IDCANT, IDART, QGIACE) VALUES (8, 11, 12)",
          "INSERT INTO MAGAZZINIC (IDCANT, IDART, QGIACE, QCARICO, QSCARICO) VALUES (7, 10, 0, 3, 3)"});
    expectAll({
        {"half a unit", theApp.DBGetCantiereGiacenza("5"), "0,50"},
        {"quantities that cancel out", theApp.DBGetCantiereGiacenza("6"), "0,00"},
        {"one row with stock", theApp.DBGetCantiereGiacenza("8"), "12,00"},
        {"rows without stock", theApp.DBGetCantiereGiacenza("7"), ""},
        {"no rows", theApp.DBGetCantiereGiacenza("99"), ""},
    });
    breakDatabase();
    // Site 7 gave an empty text before. On a failed read the result must not be empty, or an error
    // would pass for a site without stock.
    EXPECT_FALSE(theApp.DBGetCantiereGiacenza("7").isEmpty());
    EXPECT_EQ(warnings(), 1);
}

// ---------------------------------------------------------------------------------------
class DocumentQueriesTest : public QueriesTest
{
protected:
    void SetUp() override
    {
        QueriesTest::SetUp();
        exec({"INSERT INTO CLIENTI (ID, NOME) VALUES (1, 'Bianchi')",
              "INSERT INTO ARTICOLI (ID, COD, NOME, PREZZOACQ) VALUES (10, 'C1', 'Tubo rame', 5)",
              "INSERT INTO CANTIERI (ID, NOME) VALUES (5, 'Villa')",
              // Estimated for site 5: 6 + 4 units of article 10 (confirmed or not), and a
              // service line with the same identity.
              "INSERT INTO PREVENTIVI (ID, IDCL, IDCANT, CONF, DATA, SCONTOU) VALUES (1, 1, 5, TRUE, "
              "#2024/02/01#, 10)",
              "INSERT INTO PREVENTIVIEL (ID, IDPREV, IDART, TIPO, IDCANT, QUANTITA, NOME) "
              "VALUES (1, 1, 10, 1, 5, 6, 'Tubo 20mm')",
              "INSERT INTO PREVENTIVIEL (IDPREV, IDART, TIPO, IDCANT, QUANTITA) VALUES (1, 10, 2, 5, 100)",
              "INSERT INTO PREVENTIVI (ID, IDCL, IDCANT, CONF, SCONTOU) VALUES (2, 1, 5, TRUE, 5)",
              "INSERT INTO PREVENTIVI (ID, IDCL, IDCANT, CONF, SCONTOU) VALUES (3, 1, 5, FALSE, 100)",
              "INSERT INTO PREVENTIVIEL (IDPREV, IDART, TIPO, IDCANT, QUANTITA) VALUES (3, 10, 1, 5, 4)",
              "INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO) VALUES (5, 10, 2, 4)",
              "INSERT INTO FATTACQS (IDCANT, IMPONIBILE) VALUES (5, 70)",
              "INSERT INTO FATTACQS (IDCANT, IMPONIBILE) VALUES (5, 30)",
              "INSERT INTO DDTACQ (ID, COD, DATA, IDFATTURA) VALUES (1, 'A1', #2024/01/01#, 9)",
              "INSERT INTO DDTACQEL (ID, IDDDT, IDART, NOMEART) VALUES (3, 1, 10, 'Cavo l''anello')",
              "INSERT INTO DDTVEN (ID, COD, DATA) VALUES (1, '0001', #2024/01/01#)",
              "INSERT INTO DDTVENEL (ID, IDDDTV, IDART) VALUES (4, 1, 10)",
              "INSERT INTO SAL (ID, IDCANTIERE) VALUES (6, 5)",
              "INSERT INTO FATTUREV (ID, IDCL) VALUES (1, 1)",
              "INSERT INTO NOTEACCR (ID, IDFATT) VALUES (1, 1)"});
    }
};

TEST_F(DocumentQueriesTest, EstimatesAndOtherDocuments)
{
    // Unconfirmed estimates count for the material but not for the discounts. The credit note's
    // client is reached in two steps: note 1 points to invoice 1, which points to client 1.
    expectAll({
        // (10 - (4 + 2)) x 5.
        {"material still to bring", theApp.DBGetCantiereMaterialeDaCaricare("5"), "20,00"},
        {"material of a site without lines", theApp.DBGetCantiereMaterialeDaCaricare("7"), "0,00"},
        {"estimate date", theApp.DBGetPreventivoData("1"), "01/02/24"},
        {"estimate date of none", theApp.DBGetPreventivoData("99"), "00000"},
        {"estimate site", theApp.DBGetPreventivoIdCant("1"), "5"},
        {"estimate site of none", theApp.DBGetPreventivoIdCant("99"), "0"},
        {"line name", theApp.DBGetPreventivoElNome("1"), "Tubo 20mm"},
        {"line name of none", theApp.DBGetPreventivoElNome("99"), "00000"},
        {"confirmed extra discounts", theApp.DBGetCantiereScontoPreventivi("5"), "15,00"},
        {"no confirmed estimates", theApp.DBGetCantiereScontoPreventivi("7"), ""},
        {"service invoices", theApp.DBGetCantiereImponibileFattAcqS("5"), "100,00"},
        {"no service invoices", theApp.DBGetCantiereImponibileFattAcqS("7"), ""},
        {"payment type", theApp.DBGetTipoPagNome("2"), "Bonifico 30gg"},
        {"payment type of none", theApp.DBGetTipoPagNome("99"), ""},
        {"credit note's client", theApp.DBGetNotaAccrClienteNome("1"), "Bianchi"},
        {"credit note's client of none", theApp.DBGetNotaAccrClienteNome("99"), "Non presente nel DB"},
    });
    EXPECT_TRUE(theApp.DBGetPreventivoConf("1"));
    EXPECT_FALSE(theApp.DBGetPreventivoConf("3"));
    EXPECT_FALSE(theApp.DBGetPreventivoConf("99"));

    // Over-supplied: 12 units at the site.
    exec("UPDATE MAGAZZINIC SET QCARICO = 10 WHERE IDCANT = 5");
    // The initial 2 count with the 10 loaded: (10 - 12) x 5 = -10. The surplus stays visible as a
    // negative amount.
    EXPECT_EQ(theApp.DBGetCantiereMaterialeDaCaricare("5"), "-10,00");

    // Line searches: case ignored, apostrophes safe.
    EXPECT_EQ(theApp.DBFindDDTAcqEl("1", "L'AN"), 3);
    // Article 10 is called Tubo rame, but the purchase search goes by the line's own name, Cavo
    // l'anello, so it finds nothing and returns 0.
    EXPECT_EQ(theApp.DBFindDDTAcqEl("1", "rame"), 0);
    // Here the article's name decides: the line was inserted without a name, and RAME matches Tubo
    // rame.
    EXPECT_EQ(theApp.DBFindDDTVenEl("1", "RAME"), 4);
    EXPECT_EQ(theApp.DBFindDDTVenEl("1", "l'x"), 0);

    // Line order and the release of a purchase note.
    EXPECT_EQ(theApp.DBUpdatePreventivoElOrdinam("1", "3"), 0);
    EXPECT_EQ(theApp.DBUpdateSALOrdinam("6", "4"), 0);
    EXPECT_EQ(theApp.DBUpdateDDTVenElOrdinam("4", "5"), 0);
    EXPECT_EQ(cell("SELECT ORDINAM FROM PREVENTIVIEL WHERE ID=1").toDouble(), 3.0);
    EXPECT_EQ(cell("SELECT ORDINAM FROM SAL WHERE ID=6").toDouble(), 4.0);
    EXPECT_EQ(cell("SELECT ORDINAM FROM DDTVENEL WHERE ID=4").toDouble(), 5.0);
    EXPECT_TRUE(theApp.DBUpdateDDTAcqIdFattura("1", "0"));
    EXPECT_EQ(cell("SELECT IDFATTURA FROM DDTACQ WHERE ID=1").toDouble(), 0.0);
    EXPECT_EQ(warnings(), 0);
}

TEST_F(DocumentQueriesTest, LastPurchasePriceAndErrors)
{
    // Article 10 now has two purchases, 7 on the January note and 7.99 less 5% on the May one, and
    // the later date must win. Article 11 has a line with a null price, article 12 no line.
    exec({"INSERT INTO ARTICOLI (ID, NOME) VALUES (11, 'Senza prezzo')",
          "INSERT INTO DDTACQ (ID, COD, DATA) VALUES (2, 'A2', #2024/05/01#)",
          "UPDATE DDTACQEL SET PREZZO = 7, SCONTO = 0 WHERE ID = 3",
          "INSERT INTO DDTACQEL (IDDDT, IDART, PREZZO, SCONTO) VALUES (2, 10, 7.99, 5)",
          "INSERT INTO DDTACQEL (IDDDT, IDART, PREZZO, SCONTO) VALUES (2, 11, NULL, NULL)"});
    EXPECT_DOUBLE_EQ(theApp.DBGetArticoloLastPrezzoAcq("10"), 7.99);
    EXPECT_DOUBLE_EQ(theApp.DBGetArticoloLastScontoAcq("10"), 5);
    // A null price reads as 0, whereas -1 stands for an article with no purchase line.
    EXPECT_EQ(theApp.DBGetArticoloLastPrezzoAcq("11"), 0.0);
    EXPECT_EQ(theApp.DBGetArticoloLastPrezzoAcq("12"), -1.0);
    EXPECT_EQ(theApp.DBGetArticoloLastScontoAcq("12"), -1.0);
    EXPECT_EQ(warnings(), 0);

    breakDatabase();
    EXPECT_EQ(theApp.DBGetNotaAccrClienteNome("0"), "Non presente nel DB");
    EXPECT_EQ(warnings(), 0);
    // The material fails as a bare -1, which cannot be mistaken for an amount: those carry two
    // decimals, so minus one would read -1,00.
    expectAll({
        {"material", theApp.DBGetCantiereMaterialeDaCaricare("5"), "-1"},
        {"estimate date", theApp.DBGetPreventivoData("1"), ""},
        {"estimate site", theApp.DBGetPreventivoIdCant("1"), ""},
        {"discounts", theApp.DBGetCantiereScontoPreventivi("5"), ""},
        {"service invoices", theApp.DBGetCantiereImponibileFattAcqS("5"), ""},
        {"payment type", theApp.DBGetTipoPagNome("1"), ""},
    });
    EXPECT_FALSE(theApp.DBGetPreventivoConf("1"));
    EXPECT_EQ(theApp.DBGetArticoloLastPrezzoAcq("10"), -1.0);
    EXPECT_EQ(theApp.DBFindDDTAcqEl("1", "x"), -1);
    EXPECT_EQ(theApp.DBFindDDTVenEl("1", "x"), -1);
    EXPECT_EQ(theApp.DBUpdateSALOrdinam("6", "1"), -1);
    EXPECT_FALSE(theApp.DBUpdateDDTAcqIdFattura("1", "0"));
    // The call is made before the comparison because C++ does not fix the order in which the
    // arguments of EXPECT_EQ are evaluated, and last() must see the box this call adds.
    const QString nome = theApp.DBGetNotaAccrClienteNome("1");
    EXPECT_EQ(nome, boxTexts().last());
    // Six boxes from the table, then the confirmation, the price, two searches, two updates and
    // the client's name.
    EXPECT_EQ(warnings(), 13);
}

} // namespace
