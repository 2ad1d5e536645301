// The database classes on a small fixture file: one Jet statement per construct, the rows
// that come back and their variant types, and the errors Jet would give.
#include "platform/dao/Dao.h"
#include "platform/dao/TestoPiegato.h"
#include "support/ScriptedDesktop.h"
#include "platform/shell/Desktop.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <sqlite3.h>

// Runs SQL in Jet's dialect through the database classes and compares rows, variant types and
// error codes with fixed expectations. Tests on the fixture start from a newly built temporary
// database; one helper flattens a result into text lines and another turns a thrown CDaoException
// into its code, so most checks are a single comparison. Where the classes would convert what is
// stored, a test reads underneath them through the raw sqlite3 handle. The plain tests at
// namespace level cover text folding, the error box, dates and engine settings without a database.
// PrintTo stays outside the namespace so that gtest finds it for QString and prints readable text
// on failure.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The typeof checks are what turn a bad value into an error. SQLite's column affinity first
// converts '2' to an integer, which passes, while 'abc' stays text and breaks the check. CATEGOR
// has no AUTOINCREMENT, and its tests give the key themselves.
const char* const kSchema[] = {
    "CREATE TABLE CLIENTI (ID INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT COLLATE JETNOCASE, "
    "AVERE DOUBLE CHECK (typeof(AVERE) IN ('integer','real','null')), "
    "IDCAT INTEGER CHECK (typeof(IDCAT) IN ('integer','null')), ATTIVO BOOLEAN, DATAINS DATETIME)",
    "CREATE TABLE FATTUREV (ID INTEGER PRIMARY KEY AUTOINCREMENT, IDCL INTEGER CHECK (typeof(IDCL) IN "
    "('integer','null')), DATA DATETIME, COD TEXT COLLATE JETNOCASE, IMPONIBILE DOUBLE, TOTALE DOUBLE, "
    "DATAPG DATETIME)",
    "CREATE TABLE NOTEACCR (ID INTEGER PRIMARY KEY AUTOINCREMENT, COD TEXT COLLATE JETNOCASE, DATA DATETIME, "
    "TOTALE DOUBLE, IDFATT INTEGER)",
    "CREATE TABLE RIGHE (ID INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT COLLATE JETNOCASE, QUANTITA DOUBLE, "
    "PREZZO DOUBLE, SCONTO DOUBLE, IVA DOUBLE, TOTALE DOUBLE, TIPO INTEGER, IDFATTV INTEGER)",
    "CREATE TABLE CATEGOR (ID INTEGER PRIMARY KEY, NOME TEXT COLLATE JETNOCASE)",
    "CREATE INDEX FATTUREV_IDCL ON FATTUREV (IDCL)",
};

const char* const kRows[] = {
    "INSERT INTO CLIENTI (NOME, AVERE, IDCAT, ATTIVO, DATAINS) VALUES ('Rossi Mario', 10.5, 1, TRUE, '2025 1 "
    "15')",
    "INSERT INTO CLIENTI (NOME, AVERE, IDCAT, ATTIVO, DATAINS) VALUES ('ÈLITE srl', 0, '2', FALSE, NULL)",
    "INSERT INTO CLIENTI (NOME, AVERE, IDCAT, ATTIVO, DATAINS) VALUES ('l''Aquila 10% _x', 0, 2, Yes, NULL)",
    "INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, TOTALE, DATAPG) VALUES (1, '2025 3 1', '0001', 100, "
    "122, "
    "NULL)",
    "INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, TOTALE, DATAPG) VALUES (1, '2025 3 31', '0002', 50, "
    "61, "
    "'2025 4 2')",
    "INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, TOTALE, DATAPG) VALUES (2, '2026 1 10', '0001', 10, "
    "12.2, "
    "NULL)",
    "INSERT INTO NOTEACCR (COD, DATA, TOTALE, IDFATT) VALUES ('0001', '2025 4 1', 20, 1)",
    "INSERT INTO RIGHE (NOME, QUANTITA, PREZZO, SCONTO, IVA, TOTALE, TIPO, IDFATTV) "
    "VALUES ('cavo', 3, 40, 10, 22, 999, 1, 1)",
    "INSERT INTO RIGHE (NOME, QUANTITA, PREZZO, SCONTO, IVA, TOTALE, TIPO, IDFATTV) "
    "VALUES ('tubo', 2, 5, 0, 22, 999, 2, 1)",
};

// gtest builds a new object for each test, so a test may delete rows, close the database or cap
// its size without touching the next one.
class DaoFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("fixture.dat"));
        // Create leaves the database open and lets this connection run CREATE TABLE, which a
        // connection made with Open is refused.
        db.Create(path);
        for (const char* s : kSchema)
            db.Execute(QString::fromUtf8(s));
        // The rows need their tables, so this loop must follow the schema loop. An exception from
        // either one fails the test before its body starts.
        for (const char* s : kRows)
            db.Execute(QString::fromUtf8(s));
    }

    // Every row of a statement, each field through the variant as text.
    QStringList rows(const QString& sql)
    {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, sql);
        QStringList out;
        // An empty result never enters the loop and gives an empty list, which is what the cases
        // expecting {} compare with.
        while (!rs.IsEOF()) {
            QStringList fields;
            for (int i = 0; i < rs.GetFieldCount(); ++i)
                fields << show(rs.GetFieldValue(i));
            out << fields.join(u'|');
            rs.MoveNext();
        }
        return out;
    }

    // Each variant type gets its own look, so a comparison of texts also checks types: the integer
    // 4 shows as "4" and the double 4.0 as "4r".
    static QString show(const COleVariant& v)
    {
        switch (v.vt) {
        case VT_NULL:
            return QStringLiteral("NULL");
        case VT_I4:
            return QString::number(v.lVal);
        case VT_R8:
            // QString::number keeps six significant digits, so binary rounding noise in a product
            // such as 131.76 does not reach the comparison.
            return QString::number(v.dblVal) + u'r';
        case VT_BOOL:
            // Any non-zero value counts as true, so 1 and Jet's -1 look the same here.
            return v.boolVal ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case VT_DATE:
            // The year has two digits, so 1925 and 2025 would look alike in an expected row.
            return v.date.Format(QStringLiteral("%d/%m/%y"));
        case VT_BSTR:
            return v.strVal;
        default:
            // An unforeseen type shows its number in the failure message instead of passing for
            // text.
            return QStringLiteral("vt%1").arg(v.vt);
        }
    }

    // Returns 0 when nothing was thrown, so expecting 0 means the call must succeed. Exceptions of
    // other types are not caught and fail the test.
    long errorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const CDaoException& e) {
            return e.m_lErrorCode;
        }
        return 0;
    }

    // Members are destroyed in reverse order, so db goes before the directory that holds its file
    // is removed. Keep dir declared first.
    QTemporaryDir dir;
    QString path;
    CDaoDatabase db;
};

TEST_F(DaoFixture, OneStatementPerConstruct)
{
    // The arithmetic case shows an alias reused inside its own SELECT list: 40*3 is 120, less 10%
    // gives IMPORTOC = 108, and 108*22/100 + 108 gives TOTALE = 131.76. 7/2 must give 3.5, so two
    // integers do not divide as integers. Sum over the integer IDCL gives 1+1+2 as the double
    // "4r", while Count stays an integer.
    const struct
    {
        // In Jet's Like, * ? # and [ ] are the wildcards, while % and _ are plain characters.
        // '[k-m]* #0*' finds "l'Aquila 10% _x" because l lies in k-m and a blank, a digit and a 0
        // follow later; '*1%*' finds nothing, as no 1 stands right before the percent sign.
        const char* jet;
        // One text per row, compared in order. The DISTINCTROW case expects Rossi once although
        // two invoices join to that client.
        QStringList expected;
    } cases[] = {
        {"SELECT COD, DATA FROM FATTUREV WHERE (DATA >= #2025/03/01#) AND (DATA <= #2025/03/31#) ORDER BY ID",
         {"0001|01/03/25", "0002|31/03/25"}},
        {"SELECT COD FROM FATTUREV WHERE DATA = '2025 3 31'", {"0002"}},
        {"SELECT TOP 1 COD FROM FATTUREV WHERE YEAR([DATA])=2025 ORDER BY ID DESC", {"0002"}},
        {"SELECT YEAR(DATAPG), MONTH(DATA), DAY(DATA) FROM FATTUREV WHERE ID = 2", {"2025|3|31"}},
        {"SELECT YEAR(DATAPG) FROM FATTUREV WHERE ID = 1", {"NULL"}},
        {"SELECT NOME FROM CLIENTI WHERE ATTIVO=Yes ORDER BY ID", {"Rossi Mario", "l'Aquila 10% _x"}},
        {"SELECT NOME FROM CLIENTI WHERE (ATTIVO = False)", {"ÈLITE srl"}},
        {"SELECT TOP 2 NOME FROM CLIENTI ORDER BY NOME", {"ÈLITE srl", "l'Aquila 10% _x"}},
        {"SELECT DISTINCTROW CLIENTI.NOME FROM CLIENTI INNER JOIN FATTUREV ON CLIENTI.ID = FATTUREV.IDCL",
         {"Rossi Mario", "ÈLITE srl"}},
        {"SELECT NOME FROM CLIENTI WHERE NOME Like '*èlite*'", {"ÈLITE srl"}},
        {"SELECT NOME FROM CLIENTI WHERE NOME Like 'ROSS? *'", {"Rossi Mario"}},
        {"SELECT NOME FROM CLIENTI WHERE NOME Like '*10%*'", {"l'Aquila 10% _x"}},
        {"SELECT NOME FROM CLIENTI WHERE NOME Like '*1%*' OR NOME Like '*a_x'", {}},
        {"SELECT NOME FROM CLIENTI WHERE NOME Like '[!a-l]* #0*'", {}},
        {"SELECT NOME FROM CLIENTI WHERE NOME Like '[k-m]* #0*'", {"l'Aquila 10% _x"}},
        // Accents and apostrophes aside, on either side.
        {"SELECT NOME FROM CLIENTI WHERE NOME Like '*elite*'", {"ÈLITE srl"}},
        {"SELECT NOME FROM CLIENTI WHERE NOME Like 'laquila*'", {"l'Aquila 10% _x"}},
        {"SELECT NOME FROM CLIENTI WHERE NOME Like 'l’aq*'", {"l'Aquila 10% _x"}},
        {"SELECT NOME FROM CLIENTI WHERE NOME = 'ROSSI MARIO' OR NOME = 'èlite SRL' ORDER BY ID",
         {"Rossi Mario", "ÈLITE srl"}},
        {"SELECT 3*40/100 AS R, 7/2 AS H", {"1.2r|3.5r"}},
        {"SELECT NOME, ([PREZZO]*[QUANTITA])-((([PREZZO]*[QUANTITA])*SCONTO)/100) AS IMPORTOC, "
         "[RIGHE].[IVA], "
         "(([IMPORTOC]*[IVA])/100)+[IMPORTOC] AS TOTALE FROM RIGHE WHERE IDFATTV= 1 ORDER BY ID",
         {"cavo|108r|22r|131.76r", "tubo|10r|22r|12.2r"}},
        {"SELECT Sum(TOTALE) As S, Count(ID) AS N, Avg(IDCL) AS M FROM FATTUREV WHERE IDCL = 1",
         {"183r|2|1r"}},
        {"SELECT Sum(IDCL) AS S, Count(*) AS N FROM FATTUREV WHERE IDCL = 99", {"NULL|0"}},
        {"SELECT Sum(IDCL) AS S FROM FATTUREV", {"4r"}},
        {"SELECT IDCL, Sum(TOTALE) AS S FROM FATTUREV GROUP BY IDCL, COD HAVING IDCL=1 AND COD='0002'",
         {"1|61r"}},
        {"SELECT CLIENTI.NOME, NOTEACCR.TOTALE FROM CLIENTI INNER JOIN (FATTUREV INNER JOIN NOTEACCR ON "
         "FATTUREV.ID = NOTEACCR.IDFATT) ON CLIENTI.ID = FATTUREV.IDCL",
         {"Rossi Mario|20r"}},
        {"SELECT COD FROM CLIENTI, FATTUREV WHERE ((CLIENTI.ID)=[FATTUREV].[IDCL]) AND CLIENTI.NOME = 'èlite "
         "srl'",
         {"0001"}},
        {"SELECT ID FROM FATTUREV WHERE DATAPG Is Not Null;", {"2"}},
        {"SELECT ID, 0, NOME, ID FROM CLIENTI WHERE [ID] = '3'", {"3|0|l'Aquila 10% _x|3"}},
        {"SELECT ID, DATAINS, ATTIVO, AVERE, NOME FROM CLIENTI WHERE ID = 1",
         {"1|15/01/25|TRUE|10.5r|Rossi Mario"}},
        {"SELECT ID FROM FATTUREV WHERE ID IN (SELECT TOP 1 ID FROM FATTUREV ORDER BY ID DESC)", {"3"}},
    };
    for (const auto& c : cases) {
        // Names the statement in any failure raised inside the loop, since the cases share one
        // assertion.
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(rows(QString::fromUtf8(c.jet)), c.expected);
    }
}

TEST_F(DaoFixture, FieldsByNameAliasQualifiedAndPosition)
{
    CDaoRecordset rs(&db);
    // Only one credit note exists and it points to invoice 1, so the join gives a single row. Its
    // columns are the seven of FATTUREV, at positions 0 to 6, followed by those of NOTEACCR from
    // 7.
    rs.Open(dbOpenDynaset,
            QStringLiteral("SELECT * FROM FATTUREV INNER JOIN NOTEACCR ON FATTUREV.ID = NOTEACCR.IDFATT"));
    // Stops the test here if the join is empty, since the reads below need a current row.
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("NOTEACCR.ID")).lVal, 1);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("NOTEACCR.TOTALE")).dblVal, 20.0);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("FATTUREV.TOTALE")).dblVal, 122.0);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("totale")).dblVal, 122.0); // first match, any case
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("NOTEACCR.DATA")).vt, VT_DATE);
    EXPECT_EQ(rs.GetFieldValue(8).strVal, QStringLiteral("0001")); // NOTEACCR.COD by position
    // ID exists in both tables, so its name comes back qualified; IDCL exists in one only and
    // keeps its plain name.
    EXPECT_EQ(rs.GetFieldName(0), QStringLiteral("FATTUREV.ID"));
    EXPECT_EQ(rs.GetFieldName(1), QStringLiteral("IDCL"));
    EXPECT_EQ(errorOf([&] { rs.GetFieldValue(QStringLiteral("NESSUNO")); }), DAOERR_UNKNOWN_FIELD);
    EXPECT_EQ(errorOf([&] { rs.GetFieldValue(99); }), DAOERR_UNKNOWN_FIELD);
    // Names given as literals answer as the same names given as texts, in any order, twice over.
    for (int round = 0; round < 2; ++round) {
        // Adding dblVal and lVal lets one comparison cover both the double totals and the long
        // identities. The second round repeats the lookups after a failed one, so an unknown name
        // must not disturb later answers.
        for (const char* name : {"NOTEACCR.TOTALE", "FATTUREV.TOTALE", "totale", "NOTEACCR.ID", "IDCL"})
            EXPECT_EQ(rs.GetFieldValueLiteral(name).dblVal + rs.GetFieldValueLiteral(name).lVal,
                      rs.GetFieldValue(QString::fromLatin1(name)).dblVal + rs.GetFieldValue(QString::fromLatin1(name)).lVal)
                << name;
        EXPECT_EQ(rs.GetFieldValueLiteral("NOTEACCR.TOTALE").dblVal, 20.0);
        EXPECT_EQ(rs.GetFieldValueLiteral("FATTUREV.TOTALE").dblVal, 122.0);
        EXPECT_EQ(errorOf([&] { rs.GetFieldValueLiteral("NESSUNO"); }), DAOERR_UNKNOWN_FIELD);
    }
    // Stepping off the last row is allowed and leads to EOF. Reading there, or moving on once
    // more, is the error.
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(errorOf([&] { rs.GetFieldValue(0); }), DAOERR_NO_CURRENT);
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), DAOERR_NO_CURRENT);
}

TEST_F(DaoFixture, RowsReadAtOpenSurviveWritesAndMovesCount)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT ID FROM FATTUREV ORDER BY ID"));
    // The count covers the rows reached so far, not the whole result: 1 right after opening, and 3
    // once the loop below has passed them all.
    EXPECT_EQ(rs.GetRecordCount(), 1);
    int seen = 0;
    while (!rs.IsEOF()) {
        CDaoQueryDef qd(&db);
        // Deletes the very row the recordset stands on, so the loop reaches all three rows only if
        // they do not depend on the table any more.
        qd.Create(QString(), QStringLiteral("DELETE FROM FATTUREV WHERE ID = ") +
                                 QString::number(rs.GetFieldValue(QStringLiteral("ID")).lVal));
        qd.Execute(dbFailOnError);
        // The filter is on the primary key, so exactly one row can go.
        EXPECT_EQ(qd.GetRecordsAffected(), 1);
        qd.Close();
        ++seen;
        rs.MoveNext();
    }
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(rs.GetRecordCount(), 3);
    // From EOF, MoveLast lands on invoice 3 and two MovePrev calls reach invoice 1. A third steps
    // before the first row, which sets BOF and does not throw.
    rs.MoveLast();
    rs.MovePrev();
    rs.MovePrev();
    EXPECT_EQ(rs.GetFieldValue(0).lVal, 1);
    rs.MovePrev();
    EXPECT_TRUE(rs.IsBOF());
    // The table is empty by now, although the recordset could still walk back over its three rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM FATTUREV")), QStringList{"0"});
}

TEST_F(DaoFixture, WritesKeepJetRules)
{
    // A number in quotes is a number; a date text is a date; an apostrophe survives.
    db.Execute(QStringLiteral(
        "UPDATE CLIENTI SET IDCAT = '12', AVERE = '3.25', DATAINS = '2026 2 28' WHERE ID = 2"));
    EXPECT_EQ(db.GetRecordsAffected(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT IDCAT, AVERE, DATAINS FROM CLIENTI WHERE ID = 2")),
              QStringList{"12|3.25r|28/02/26"});
    // Reads through the raw handle to see the stored type and text, which the variant shown by
    // rows() would hide.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.handle(), "SELECT typeof(IDCAT), DATAINS FROM CLIENTI WHERE ID = 2", -1, &st,
                       nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "integer");
    // The date was written as '2026 2 28' and is stored zero-padded in year-month-day order, so
    // comparing such texts also compares the dates.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "2026-02-28");
    // SQLite's column text is valid only until the statement is stepped, reset or finalized, so
    // the comparisons must come first.
    sqlite3_finalize(st);

    // The order matters: the first CATEGOR insert has to succeed, with code 0, so that the second
    // one meets a key already there. A name matching no column counts as a missing parameter, and
    // SQL comments are a syntax error, so the commented-out WHERE cannot turn an update into one
    // on all rows.
    const struct
    {
        const char* jet;
        long code;
    } refused[] = {
        {"UPDATE CLIENTI SET IDCAT = 'abc' WHERE ID = 1", DAOERR_TYPE_MISMATCH},
        {"INSERT INTO CLIENTI (NOME, AVERE) VALUES ('x', '1,5')", DAOERR_TYPE_MISMATCH},
        {"INSERT INTO CLIENTI (NOME, DATAINS) VALUES ('x', '0 0 0')", DAOERR_TYPE_MISMATCH},
        {"INSERT INTO CATEGOR (ID, NOME) VALUES (1, 'a')", 0},
        {"INSERT INTO CATEGOR (ID, NOME) VALUES (1, 'b')", DAOERR_DUPLICATE_KEY},
        {"UPDATE CLIENTI SET NOME = 'x' WHERE NOCOL = 1", DAOERR_TOO_FEW_PARAMS},
        {"UPDATE CLIENTI SET NOME = 'x' -- WHERE ID = 1", DAOERR_SYNTAX},
        {"UPDATE CLIENTI SET NOME = 'x' /* all */", DAOERR_SYNTAX},
        {"UPDATE CLIENTI SET WHERE", DAOERR_SYNTAX},
        {"SELECT ID FROM CLIENTI", 3065},
        {"DELETE FROM NONESISTE", 3078},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.jet);
        // The SELECT in the list is refused here because Execute takes only statements that change
        // something.
        EXPECT_EQ(errorOf([&] { db.Execute(QString::fromUtf8(r.jet), dbFailOnError); }), r.code);
    }
    // Still the three fixture clients, so the refused inserts left no row behind.
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM CLIENTI")), QStringList{"3"});
    // A true stored as Jet stores it (-1) is still true.
    sqlite3_exec(db.handle(), "UPDATE CLIENTI SET ATTIVO = -1 WHERE ID = 1", nullptr, nullptr, nullptr);
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, ATTIVO FROM CLIENTI WHERE ATTIVO = True ORDER BY ID")),
              (QStringList{"1|TRUE", "3|TRUE"}));
    // The refused updates tried to set this name to 'x'; it is unchanged.
    EXPECT_EQ(rows(QStringLiteral("SELECT NOME FROM CLIENTI WHERE ID = 1")), QStringList{"Rossi Mario"});
    // The reverse of passing a SELECT to Execute: a recordset refuses a statement that returns no
    // rows.
    EXPECT_EQ(errorOf([&] {
                  CDaoRecordset rs(&db);
                  rs.Open(dbOpenDynaset, QStringLiteral("UPDATE CLIENTI SET NOME = 'y'"));
              }),
              3219);
}

TEST_F(DaoFixture, ClosedOrMissingDatabaseThrows)
{
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("DELETE FROM CLIENTI")); }), DAOERR_NOT_OPEN);
    EXPECT_EQ(
        errorOf([&] { CDaoRecordset(&db).Open(dbOpenDynaset, QStringLiteral("SELECT ID FROM CLIENTI")); }),
        DAOERR_NOT_OPEN);
    // A null database pointer is reported with the same code as a closed database, both here and
    // in the query definition below.
    EXPECT_EQ(errorOf([&] { CDaoRecordset(nullptr).Open(dbOpenDynaset, QStringLiteral("SELECT 1")); }),
              DAOERR_NOT_OPEN);
    EXPECT_EQ(
        errorOf([&] { CDaoQueryDef(nullptr).Create(QString(), QStringLiteral("DELETE FROM CLIENTI")); }),
        DAOERR_NOT_OPEN);
    // This query was never given a statement with Create, so running it fails even before the
    // state of the database matters.
    EXPECT_EQ(errorOf([&] { CDaoQueryDef(&db).Execute(); }), DAOERR_NOT_OPEN);
    // A recordset that was never opened reports EOF, so a loop of the usual form does nothing,
    // whereas moving or reading throws.
    CDaoRecordset closed(&db);
    EXPECT_TRUE(closed.IsEOF());
    EXPECT_EQ(errorOf([&] { closed.MoveNext(); }), DAOERR_NOT_OPEN);
    EXPECT_EQ(errorOf([&] { closed.GetFieldValue(0); }), DAOERR_NOT_OPEN);

    // A missing file is reported as Jet does and never created; an existing one reopens.
    const QString missing = dir.filePath(QStringLiteral("assente.dat"));
    // Written out instead of using errorOf because the description is checked too, including the
    // full path in it.
    try {
        db.Open(missing);
        ADD_FAILURE() << "opened a missing file";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.m_lErrorCode, DAOERR_FILE_NOT_FOUND);
        EXPECT_EQ(e.m_strDescription, QStringLiteral("Impossibile trovare il file '%1'.").arg(missing));
    }
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(db.IsOpen());
    // Create refuses a path that already has a file. The rows read after the reopening below show
    // that the data was left alone.
    EXPECT_EQ(errorOf([&] { db.Create(path); }), 3204);

    QFile junk(dir.filePath(QStringLiteral("junk.dat")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Long enough to hold a database header, but the bytes are not one, so Open must tell a
    // foreign file from a missing one.
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    EXPECT_EQ(errorOf([&] { db.Open(junk.fileName()); }), 3343);
    // A failed Open leaves the object closed, so the same object can open a good file next.
    EXPECT_FALSE(db.IsOpen());

    db.Open(path);
    EXPECT_EQ(db.GetName(), path);
    // The lower-case search also shows that the case-blind comparison works on a connection made
    // by Open, not only on the one that created the file.
    EXPECT_EQ(rows(QStringLiteral("SELECT NOME FROM CLIENTI WHERE NOME = 'rossi mario'")),
              QStringList{"Rossi Mario"});
    // Rollback journal, so the closed database is one file.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.handle(), "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "delete");
    sqlite3_finalize(st);
}

// The archives' text filters compare as Like does: case, accents and apostrophes aside, every
// other character (a blank, a figure, a sign) as it is.
TEST(TestoPiegato, ContieneComeLike)
{
    const struct
    {
        const char* testo;
        const char* cercato;
        // Folding applies to both texts: "SANTANNA" is found in "Sant'Anna" because the
        // apostrophe, straight or curly, is dropped. Blanks stay, so "rossimario" is not found in
        // "Rossi Mario". An empty search text is found in everything.
        bool bTrovato;
    } casi[] = {
        {"Società Edile Nicolò", "societa edile", true},
        {"Edilizia Sant'Anna S.r.l.", "SANTANNA", true},
        {"Edilizia Sant’Anna S.r.l.", "sant'anna", true},
        {"PERCHÉ", "perche", true},
        {"Rossi Mario", "rossa", false},
        {"Rossi Mario", "rossimario", false},
        {"10% sconto", "10%", true},
        {"Rossi", "", true},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ContienePiegato(QString::fromUtf8(c.testo), QString::fromUtf8(c.cercato)), c.bTrovato)
            << c.testo << " / " << c.cercato;
}

TEST(CDaoException, ReportErrorShowsTheDescriptionAsAWarning)
{
    ScriptedDesktop desktop;
    // The exception is built and reported without being thrown; ReportError alone must produce the
    // box.
    CDaoException(DAOERR_TYPE_MISMATCH,
                  QStringLiteral("Tipo di dati non corrispondente nell'espressione criterio."))
        .ReportError();
    // Takes the test desktop out of use before the local object is destroyed. The boxes it
    // recorded can still be read below.
    shell::Desktop::install(nullptr);
    // Stops the test if there is no box, since the next lines index the first one.
    ASSERT_EQ(desktop.boxTexts().size(), 1);
    EXPECT_EQ(desktop.boxTexts()[0], QStringLiteral("Tipo di dati non corrispondente nell'espressione criterio."));
    // The box type also carries button flags, so the mask isolates the icon before comparing.
    EXPECT_EQ(desktop.boxTypes()[0] & MB_ICONMASK, MB_ICONWARNING);
}

TEST(COleDateTime, DatesAndFormats)
{
    COleDateTime d(2008, 3, 5, 14, 7, 9);
    EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(d.Format(QStringLiteral("%d/%m/%y")), QStringLiteral("05/03/08"));
    EXPECT_EQ(d.Format(QStringLiteral("%Y-%m-%d %H:%M:%S %%")), QStringLiteral("2008-03-05 14:07:09 %"));
    EXPECT_EQ(d.GetDayOfWeek(), 4); // a Wednesday; 1 is Sunday
    EXPECT_EQ(COleDateTime().GetYear(), 1899);
    EXPECT_EQ(COleDateTime(), COleDateTime(1899, 12, 30, 0, 0, 0)); // the zero date
    COleDateTime bad;
    // 2008 is a leap year, but February still ends on the 29th, so the 30th is refused: SetDate
    // returns non-zero, the status turns invalid and GetYear gives -1.
    EXPECT_NE(bad.SetDate(2008, 2, 30), 0);
    EXPECT_EQ(bad.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(bad.GetYear(), -1);
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    // A null date formats to an empty text, not to the zero date of 1899.
    EXPECT_EQ(none.Format(QStringLiteral("%d/%m/%y")), QString());
}

TEST(CDaoWorkspace, KeepsEngineSettings)
{
    // These settings are static, so they belong to the whole process and keep these values after
    // the test ends.
    CDaoWorkspace::SetSystemDB(QStringLiteral("/x/System.mdw"));
    CDaoWorkspace::SetDefaultUser(QStringLiteral("utente"));
    CDaoWorkspace::SetDefaultPassword(QStringLiteral("segreto"));
    CDaoWorkspace::SetEngineOption(8, 512);
    EXPECT_EQ(CDaoWorkspace::GetSystemDB(), QStringLiteral("/x/System.mdw"));
    EXPECT_EQ(CDaoWorkspace::GetDefaultUser(), QStringLiteral("utente"));
    EXPECT_EQ(CDaoWorkspace::GetEngineOption(8), 512);
    // An option that nobody has set reads as 0 instead of throwing.
    EXPECT_EQ(CDaoWorkspace::GetEngineOption(61), 0);
}

} // namespace

TEST_F(DaoFixture, OnlyTheConnectionThatLaidOutTheFileChangesTables)
{
    // The fixture's own connection created the file and may change its tables, so it is closed and
    // a second object opens the same file.
    db.Close();
    CDaoDatabase opened;
    opened.Open(path);
    // The lower-case statement checks that the refusal does not depend on how the keyword is
    // written.
    for (const char* ddl : {"CREATE TABLE X (ID INTEGER)", "DROP TABLE CLIENTI", "alter table CLIENTI add Y TEXT"}) {
        try {
            opened.Execute(QString::fromUtf8(ddl));
            ADD_FAILURE() << ddl << " ran";
        } catch (const CDaoException& e) {
            EXPECT_EQ(e.m_strDescription, QStringLiteral("La struttura del database non si modifica dal programma."));
        }
    }
    opened.Execute(QStringLiteral("DELETE FROM RIGHE WHERE ID = 2"));  // data still changes
    EXPECT_EQ(opened.GetRecordsAffected(), 1);
}

// Stored bytes that are not UTF-8 (older data in Latin-1) read into a text and written back in a
// statement, as a literal or compared, are the same bytes: nothing becomes EF BF BD. Valid texts,
// four-byte characters included, are read as they are.
TEST_F(DaoFixture, StoredBytesComeBackByteForByte)
{
    // The blank after an escape such as \x80 matters: C++ reads hex digits greedily, so a b
    // directly behind it would become part of the escape.
    const std::pair<const char*, QByteArray> casi[] = {
        {"Latin-1 è", QByteArray("Via Bell\xE8 12")},
        {"lone continuation and truncated sequence", QByteArray("a\x80 b\xC3")},
        {"overlong and surrogate forms", QByteArray("\xC0\xAF|\xED\xA0\x80|\xF4\x90\x80\x80")},
        {"valid UTF-8 with a four-byte character", QByteArray("Perù \xF0\x9F\x8F\xA0")},
    };
    for (const auto& [caso, byte] : casi) {
        SCOPED_TRACE(caso);
        sqlite3_stmt* st = nullptr;
        // Inserts through the raw API with a bound value, so the bytes reach the table without
        // passing through the text conversion under test.
        ASSERT_EQ(sqlite3_prepare_v2(db.handle(), "INSERT INTO CLIENTI (NOME) VALUES (?)", -1, &st, nullptr), SQLITE_OK);
        // The length is given in bytes, and SQLITE_TRANSIENT makes SQLite take its own copy.
        sqlite3_bind_text(st, 1, byte.constData(), int(byte.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        // Must be read before any other insert on this connection, which would replace it.
        const qint64 id = sqlite3_last_insert_rowid(db.handle());

        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT NOME FROM CLIENTI WHERE ID = %1").arg(id));
        const QString letto = rs.GetFieldValue(0).strVal;
        rs.Close();
        // Only the valid text can be compared this way, since fromUtf8 would put replacement
        // characters in place of the malformed bytes.
        if (byte == QByteArray("Perù \xF0\x9F\x8F\xA0")) {
            EXPECT_EQ(letto, QString::fromUtf8(byte));
        }
        // Written back as an UPDATE's literal, and found again by a comparison with it.
        QString lit = letto;
        // Doubles each apostrophe, as a quoted SQL literal requires.
        lit.replace(u'\'', QStringLiteral("''"));
        // The chained arg calls fill the text first and the number second, so a text containing %2
        // would be altered by the second call. None of the cases has a percent sign.
        db.Execute(QStringLiteral("UPDATE CLIENTI SET NOME = '%1' WHERE ID = %2").arg(lit).arg(id));
        // Reuses the client's identity as the key. The new clients get different ones, so the
        // cases never collide in CATEGOR.
        db.Execute(QStringLiteral("INSERT INTO CATEGOR (ID, NOME) VALUES (%1, '%2')").arg(id).arg(lit));
        EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = '%1' AND ID = %2").arg(lit).arg(id)),
                  QStringList{QString::number(id)});
        // CLIENTI was written by the UPDATE and CATEGOR by the INSERT, so both kinds of literal
        // are compared with the original bytes.
        for (const char* sql : {"SELECT NOME FROM CLIENTI WHERE ID = ?", "SELECT NOME FROM CATEGOR WHERE ID = ?"}) {
            ASSERT_EQ(sqlite3_prepare_v2(db.handle(), sql, -1, &st, nullptr), SQLITE_OK);
            sqlite3_bind_int64(st, 1, id);
            ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0)),
                      byte)
                << sql;
            sqlite3_finalize(st);
        }
    }
}

// The engine's failures that the office can act on are told in Italian, naming the cause: a disk
// with no room left for a save, a file cut short under the program.
TEST_F(DaoFixture, FullDiskAndFileCutShortAreToldInItalian)
{
    // No room for one more page: the engine's SQLITE_FULL, as a full disk gives it.
    ASSERT_EQ(sqlite3_exec(db.handle(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        // SQLite never lowers the page limit below the file's current size, so the cap stops
        // growth only. 20,000 characters need new pages, and the insert fails.
        db.Execute(QStringLiteral("INSERT INTO RIGHE (NOME) VALUES ('%1')").arg(QString(20000, u'x')));
        ADD_FAILURE() << "saved without room";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.m_strDescription,
                  QStringLiteral("Impossibile salvare: il disco del database %1 è pieno. La modifica non è stata "
                                 "salvata.\n\nLiberare spazio sul disco e ripetere.")
                      .arg(path));
    }
    db.Close();

    // Grown to many pages, then cut to its first four (of 1.024 bytes each, the page size set).
    {
        CDaoDatabase grande;
        const QString p = dir.filePath(QStringLiteral("grande.dat"));
        // Built with the raw API because the page size has to be set before the first table is
        // created.
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(p).constData(), &h), SQLITE_OK);
        // 200 rows of 500 characters make about 100,000 bytes, well over the 51,200 checked below,
        // so the later cut removes most of the table.
        ASSERT_EQ(sqlite3_exec(h,
                               "PRAGMA page_size = 1024; CREATE TABLE T (X TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                               "ALL SELECT i + 1 FROM n WHERE i < 200) INSERT INTO T SELECT printf('%0500d', i) FROM n",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(h);
        // Taken before the cut, because the error message must state the size the file should
        // have.
        const qint64 intero = QFileInfo(p).size();
        ASSERT_GT(intero, 50 * 1024);
        grande.Open(p);
        // Cut only after the database was opened whole, so the damage happens under a live
        // connection. 4096 bytes are four pages of 1024.
        ASSERT_TRUE(QFile::resize(p, 4096));
        try {
            CDaoRecordset rs(&grande);
            // Counting has to visit all of T's pages, so it runs past the fourth and finds the
            // file too short.
            rs.Open(dbOpenDynaset, QStringLiteral("SELECT COUNT(*) FROM T"));
            ADD_FAILURE() << "read a file cut short";
        } catch (const CDaoException& e) {
            // Passing both values to one arg call keeps a percent sign in the path from being
            // taken for a placeholder. The Italian locale groups thousands with a dot, as in
            // 4.096.
            EXPECT_EQ(e.m_strDescription,
                      QStringLiteral("Impossibile leggere il database %1: il file è più corto di quanto dovrebbe: "
                                     "4.096 byte invece di %2, è stato troncato o copiato solo in parte.\n\nSe c'è "
                                     "una copia di salvataggio dei dati, l'ufficio può ricaricarla con il pulsante "
                                     "\"Carica\" della finestra principale.")
                          .arg(p, QLocale(QLocale::Italian).toString(intero)));
        }
    }
}
