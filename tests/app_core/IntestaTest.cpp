/*
 * Runs the letterhead code of theApp against a real INTESTA table: the tests put column values in
 * with SQL, call DBGetIntesta or DBUpdateIntesta, and compare the members and the composed print
 * lines. theApp is a global shared by the whole test program, so the fixture opens its connection
 * before each test and drops it afterwards. A ScriptedDesktop collects the message boxes raised on
 * the way, which lets a test check both that a failure is announced and that a normal read stays
 * silent.
 */
#include "support/ScriptedDesktop.h"
#include "TempSettings.h"
#include "TestEnv.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"

#include <gtest/gtest.h>

namespace {

// theApp on a fresh program folder, with its connection open; closed again afterwards.
class IntestaTest : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body but still run TearDown, so the closing
    // code must cope with a connection that did not open.
    void SetUp() override { ASSERT_EQ(OpenDb(&theApp.m_pDB, theApp.m_strDBFile, TRUE), 1); }
    void TearDown() override
    {
        // NoRowAndNoConnection has closed the connection itself, so this call can be the second
        // one on the same pointer.
        CloseDb(&theApp.m_pDB);
        // theApp outlives the fixture; a pointer left over would reach the next test.
        theApp.m_pDB = nullptr;
    }

    // Writes the row directly, as the configuration window would leave it.
    void store(const QString& assignments)
    {
        // The text goes into the statement as it stands, so callers quote their own values.
        // Columns not named keep what they held, which lets a test build on an earlier store. A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(DbExecute(theApp.m_pDB, QStringLiteral("UPDATE INTESTA SET ") + assignments +
                                              QStringLiteral(" WHERE ID=1")),
                  0);
    }

    // Empties the text columns the lines are composed from, so that a result depends only on what
    // the test stores next and not on the contents of a fresh database.
    void clearAll()
    {
        QStringList parts;
        for (const char* c :
             {"NOME",     "TELUFF",   "FAX",    "MOBILE",       "EMAIL",     "SKYPE", "WEB",     "PIVA",
              "CFISCALE", "ADDRESS",  "NUMERO", "CAP",          "CITTA",     "PROV",  "ALBOCAM", "ALBOPRO",
              "SPUB",     "BANCA",    "ABI",    "CAB",          "CONTO",     "CIN",   "IBAN",    "SWIFT",
              "EMAILINT", "EMAILPIE", "SUPLEM", "EMAILOGGETTO", "EMAILALEGA"})
            parts << QString::fromLatin1(c) + QStringLiteral(" = ''");
        store(parts.join(QStringLiteral(", ")));
    }

    // Members are destroyed in reverse order and after TearDown, so the folder outlasts both the
    // connection and the box recorder.
    testenv::ProgramFolder folder;
    ScriptedDesktop boxes;
};

TEST_F(IntestaTest, ComposesTheLetterheadLines)
{
    clearAll();
    store(QStringLiteral("NOME = 'Edil Srl', ADDRESS = 'Via Roma', NUMERO = '1', CAP = '', CITTA = 'Torino', "
                         "PROV = 'TO'"));
    ASSERT_EQ(theApp.DBGetIntesta(), 0);
    EXPECT_EQ(theApp.m_strNome, QStringLiteral("Edil Srl"));
    // The empty CAP takes its space with it: the town follows " - " directly.
    EXPECT_EQ(theApp.m_strLineaIndirizzo, QStringLiteral("Via Roma, 1 - Torino (TO)"));
    EXPECT_EQ(theApp.m_strLineaContatti, QString());
    EXPECT_EQ(theApp.m_strLineaFiscale, QString());
    EXPECT_EQ(theApp.m_strLineaBanca, QString());

    // TELUFF and ALBOPRO are filled as well, yet neither appears in the lines expected below. The
    // name and address stored before stay in the row.
    store(
        QStringLiteral("TELUFF = '011', FAX = '0115', MOBILE = '3331234', SKYPE = 'edil', WEB = 'www.e.it', "
                       "EMAIL = 'a@e.it', PIVA = '01234567890', CFISCALE = '01234567890', ALBOCAM = 'TO-1', "
                       "ALBOPRO = 'X', BANCA = 'Banca', IBAN = 'IT60X'"));
    ASSERT_EQ(theApp.DBGetIntesta(), 0);
    // Each entry carries its own label and two closing spaces, the last one included, so the
    // comparison must keep the trailing blanks.
    EXPECT_EQ(theApp.m_strLineaContatti,
              QStringLiteral("Fax: 0115  Cel: 3331234  Skype: edil  Web: www.e.it  Mail: a@e.it  "));
    // Equal PIVA and CFISCALE share one "P.I./CF" entry instead of printing the same number twice.
    EXPECT_EQ(theApp.m_strLineaFiscale, QStringLiteral("P.I./CF 01234567890  N.REA TO-1  "));
    EXPECT_EQ(theApp.m_strLineaBanca, QStringLiteral("Banca IBAN: IT60X "));

    store(QStringLiteral("CFISCALE = 'RSSMRA80A01L219X'"));
    ASSERT_EQ(theApp.DBGetIntesta(), 0);
    EXPECT_EQ(theApp.m_strLineaFiscale,
              QStringLiteral("P.I. 01234567890  CF: RSSMRA80A01L219X  N.REA TO-1  "));
    // A CFISCALE such as 'abc' is left out of the line without a box.
    store(QStringLiteral("CFISCALE = 'abc'"));
    ASSERT_EQ(theApp.DBGetIntesta(), 0);
    EXPECT_EQ(theApp.m_strLineaFiscale, QStringLiteral("P.I. 01234567890  N.REA TO-1  "));
    EXPECT_TRUE(boxes.boxTexts().isEmpty());
}

TEST_F(IntestaTest, UpdateRoundTripKeepsApostrophesAndTaxNumbers)
{
    clearAll();
    store(QStringLiteral("PIVA = '111', CFISCALE = '222'"));
    ASSERT_EQ(theApp.DBGetIntesta(), 0);
    theApp.m_strNome = QStringLiteral("L'Edile di Sant'Anna");
    theApp.m_strAddress = QStringLiteral("Via dell'Orto");
    theApp.m_strEmailPie = QStringLiteral("Saluti,\nl'ufficio");
    // The apostrophe would end the SQL literal if it were not escaped; the whole text has to come
    // back as data.
    theApp.m_strEmailAlega = QStringLiteral("--'; DELETE FROM INTESTA");
    theApp.m_strPIva = QStringLiteral("01234567890"); // typed in the configuration window
    ASSERT_EQ(theApp.DBUpdateIntesta(), 0);
    EXPECT_EQ(theApp.m_strPIva, QStringLiteral("01234567890"));
    // No read has happened since the update, so the update itself recomposes the line. The stored
    // '222' is missing from it, though the member keeps it, as the check after the read shows.
    EXPECT_EQ(theApp.m_strLineaFiscale, QStringLiteral("P.I. 01234567890  "));

    // Emptied first, so that the values checked below can only come from the row.
    theApp.m_strNome.clear();
    theApp.m_strAddress.clear();
    ASSERT_EQ(theApp.DBGetIntesta(), 0);
    EXPECT_EQ(theApp.m_strNome, QStringLiteral("L'Edile di Sant'Anna"));
    EXPECT_EQ(theApp.m_strAddress, QStringLiteral("Via dell'Orto"));
    EXPECT_EQ(theApp.m_strEmailPie, QStringLiteral("Saluti,\nl'ufficio"));
    EXPECT_EQ(theApp.m_strEmailAlega, QStringLiteral("--'; DELETE FROM INTESTA"));
    EXPECT_EQ(theApp.m_strCFiscale, QStringLiteral("222"));
    EXPECT_TRUE(boxes.boxTexts().isEmpty());
}

TEST_F(IntestaTest, NoRowAndNoConnection)
{
    clearAll();
    store(QStringLiteral("NOME = 'Uno'"));
    ASSERT_EQ(theApp.DBGetIntesta(), 0);
    // Moving the row to another ID hides it from the program but keeps it readable, so the test
    // can later prove that the update did not touch it.
    ASSERT_EQ(DbExecute(theApp.m_pDB, QStringLiteral("UPDATE INTESTA SET ID = 7 WHERE ID=1")), 0);
    // No row: the read leaves the members and lines; the write changes nothing and says so, since
    // the edit it carries would be lost.
    theApp.m_strNome = QStringLiteral("Due");
    EXPECT_EQ(theApp.DBGetIntesta(), 0);
    EXPECT_EQ(theApp.m_strNome, QStringLiteral("Due"));
    EXPECT_TRUE(boxes.boxTexts().isEmpty());
    EXPECT_EQ(theApp.DBUpdateIntesta(), -1);
    EXPECT_EQ(DbLookupField(theApp.m_pDB, QStringLiteral("SELECT NOME FROM INTESTA WHERE ID=7"),
                            QStringLiteral("NOME"), QString(), QString()),
              QStringLiteral("Uno"));
    // The count covers the whole test so far: the read gave no box and the update gave one.
    ASSERT_EQ(boxes.boxTexts().size(), 1);
    EXPECT_TRUE(boxes.boxTexts().first().contains(QStringLiteral("eliminato da un altro programma")));

    CloseDb(&theApp.m_pDB);
    EXPECT_EQ(theApp.DBGetIntesta(), -1);
    EXPECT_EQ(theApp.DBUpdateIntesta(), -1);
    EXPECT_EQ(theApp.m_strNome, QStringLiteral("Due"));
    // One box from the update without a row, then one each from the read and the update without a
    // connection.
    ASSERT_EQ(boxes.boxTexts().size(), 3);
    EXPECT_EQ(boxes.boxTypes(), (QList<UINT>{MB_ICONWARNING, MB_ICONWARNING, MB_ICONWARNING}));
}

} // namespace

TEST_F(IntestaTest, TheAddressLineHoldsOnlyThePartsPresent)
{
    // Each separator depends on its neighbours: no number means no comma, no street means no " -
    // ", no province means no brackets, and with everything empty the line is empty too.
    const std::pair<const char*, const char*> casi[] = {
        {"ADDRESS = 'Via Garibaldi', NUMERO = '5', CAP = '06100', CITTA = 'Perugia', PROV = 'PG'",
         "Via Garibaldi, 5 - 06100 Perugia (PG)"},
        {"ADDRESS = 'Via Garibaldi', NUMERO = '', CAP = '', CITTA = 'Perugia', PROV = ''", "Via Garibaldi - Perugia"},
        {"ADDRESS = '', NUMERO = '', CAP = '06100', CITTA = 'Perugia', PROV = 'PG'", "06100 Perugia (PG)"},
        {"ADDRESS = '', NUMERO = '', CAP = '', CITTA = '', PROV = ''", ""},
    };
    for (const auto& [valori, riga] : casi) {
        SCOPED_TRACE(valori);
        // Without this, a column filled by the previous case could show up in the next line.
        clearAll();
        store(QString::fromUtf8(valori));
        ASSERT_EQ(theApp.DBGetIntesta(), 0);
        EXPECT_EQ(theApp.m_strLineaIndirizzo, QString::fromUtf8(riga));
    }
}
