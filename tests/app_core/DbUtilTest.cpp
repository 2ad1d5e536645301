/*
 * Checks the database helpers from the typed text to the stored row and back. DateStrToDb and
 * PrepareStrToDb turn text into SQL literals, DbExecute, DbLookupField and DbLeggiInsieme run
 * statements on a connection from OpenDb, and VariantToStr formats values for display. Failures
 * are seen mainly through ScriptedDesktop, which records the message boxes, so it must exist
 * before the call under test. Tests on the program's data create a ProgramFolder first, then open
 * the database and close it with CloseDb. The last group covers the stored password and the engine
 * options.
 */
#include "support/ScriptedDesktop.h"
#include "TempSettings.h"
#include "TestEnv.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The warnings name the value, never a function of the program.
QString kNumberBox(const char* in)
{
    return QStringLiteral("ATTENZIONE! \n\"%1\" non \u00E8 un numero: scriverlo come 1.234,56.")
        .arg(QString::fromUtf8(in).trimmed());
}
QString kDateBox(const char* in)
{
    // The text is trimmed before it goes between the quotes, so for a lone space the box is
    // expected to show an empty pair.
    return QStringLiteral("ATTENZIONE! \nLa data \"%1\" non si legge: scriverla come 05/03/2025 o 05/03/25.")
        .arg(QString::fromUtf8(in).trimmed());
}

COleVariant dateValue(int y, int m, int d)
{
    return COleVariant::FromDate(COleDateTime(y, m, d, 0, 0, 0));
}

TEST(VariantToStr, ShowsEachKindAsTheWindowsExpect)
{
    // These variants carry a type tag set by hand and, except for the byte, no value. Their
    // expected texts come from the tag alone, so formatting them must not depend on a payload.
    COleVariant byRef;
    byRef.vt = VT_I4 | VT_BYREF;
    COleVariant arrayOf;
    arrayOf.vt = VT_R8 | VT_ARRAY;
    COleVariant byte;
    byte.vt = VT_UI1;
    byte.bVal = 10;
    COleVariant dispatch;
    dispatch.vt = VT_DISPATCH;
    COleVariant unknown;
    unknown.vt = 99;

    const struct
    {
        COleVariant value;
        // For reals this is the least number of decimals, not the most: 2.5 at 3 gives 2,500,
        // while 12.345 at 2 keeps all three of its decimals. Whole-number types take neither
        // decimals nor thousands points, so the long 1234 stays 1234.
        int precision;
        const char* expected;
    } cases[] = {
        {COleVariant::Null(), 2, ""},
        {COleVariant(), 2, ""},
        {COleVariant::FromLong(1234), 2, "1234"},
        {COleVariant::FromLong(-1234567), 2, "-1234567"},
        {COleVariant::FromShort(-7), 2, "-7"},
        {COleVariant::FromDouble(1234.5), 2, "1.234,50"},
        // Reals at two decimals, read as the archives list every amount: the significant
        // decimals of six kept, thousands grouped, no sign on what shows as zero.
        {COleVariant::FromDouble(0), 2, "0,00"},
        {COleVariant::FromDouble(12.345), 2, "12,345"},
        {COleVariant::FromDouble(0.1 + 0.2), 2, "0,30"},
        {COleVariant::FromDouble(2.675), 2, "2,675"},
        {COleVariant::FromDouble(33.3333333), 2, "33,333333"},
        {COleVariant::FromDouble(-1234.5), 2, "-1.234,50"},
        {COleVariant::FromDouble(123456789012.25), 2, "123.456.789.012,25"},
        {COleVariant::FromDouble(999999.9999999), 2, "1.000.000,00"},
        {COleVariant::FromDouble(0.000001), 2, "0,000001"},
        {COleVariant::FromDouble(0.0000004), 2, "0,00"},
        {COleVariant::FromDouble(-0.0000004), 2, "0,00"},
        {COleVariant::FromDouble(-0.0), 2, "0,00"},
        // An exact tie at the seventh decimal (0.9453125) rounds up, as the "%f" text does.
        {COleVariant::FromDouble(0.9453125), 2, "0,945313"},
        {COleVariant::FromDouble(12.5), 2, "12,50"},
        {COleVariant::FromDouble(2.125), 2, "2,125"},
        {COleVariant::FromDouble(-0.004), 2, "-0,004"},
        {COleVariant::FromDouble(3), 0, "3"},
        {COleVariant::FromDouble(2.5), 3, "2,500"},
        {COleVariant::FromDouble(1234567.891), 2, "1.234.567,891"},
        {COleVariant::FromFloat(1.5f), 2, "1,50"},
        {COleVariant::FromBool(true), 2, "TRUE"},
        {COleVariant::FromBool(false), 2, "FALSE"},
        {dateValue(2008, 3, 5), 2, "05/03/08"},
        {dateValue(2000, 12, 31), 2, "31/12/00"},
        {dateValue(1999, 1, 1), 2, "01/01/99"},
        {COleVariant::FromDate(COleDateTime(2024, 11, 20, 14, 30, 0)), 2, "20/11/24"},
        {COleVariant::FromString(QStringLiteral("Via Roma  \t ")), 2, "Via Roma"},
        {COleVariant::FromString(QStringLiteral("  lead")), 2, "  lead"},
        {byte, 2, "0x0A"},
        {dispatch, 2, "VT_DISPATCH"},
        {unknown, 2, "---"},
        {arrayOf, 2, "Array of VT_R8"},
        {byRef, 2, "---Pointer to VT_I4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VariantToStr(c.value, c.precision), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(VariantToStr, BoolAndDate)
{
    EXPECT_TRUE(VariantToBool(COleVariant::FromBool(true)));
    EXPECT_FALSE(VariantToBool(COleVariant::FromBool(false)));
    // Null and empty variants both give the null status, so a caller must look at the status
    // before using year, month or day.
    EXPECT_EQ(VariantToDate(COleVariant::Null()).GetStatus(), COleDateTime::null);
    EXPECT_EQ(VariantToDate(COleVariant()).GetStatus(), COleDateTime::null);
    const COleDateTime d = VariantToDate(dateValue(2024, 2, 29));
    EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(d.GetYear(), 2024);
    EXPECT_EQ(d.GetMonth(), 2);
    EXPECT_EQ(d.GetDay(), 29);
    // A variant holding text is read as day/month/year. Two-digit years fall on both sides of
    // 2000, 08 being 2008 and 75 being 1975, while four digits are taken as written.
    const std::pair<const char*, QDate> texts[] = {{"05/03/08", QDate(2008, 3, 5)},
                                                   {"05/03/1998", QDate(1998, 3, 5)},
                                                   {"31/12/75", QDate(1975, 12, 31)}};
    for (const auto& [text, date] : texts)
        EXPECT_EQ(VariantToDate(COleVariant::FromString(QString::fromLatin1(text))).toQDateTime().date(),
                  date)
            << text;
    EXPECT_EQ(BoolToStr(TRUE), QStringLiteral("TRUE"));
    EXPECT_EQ(BoolToStr(FALSE), QStringLiteral("FALSE"));
}

TEST(DateStrToDb, ReadsDayMonthYear)
{
    // Two-digit years turn at 70: 69 is 2069, 70 is 1970. Days and months past their end roll over
    // instead of being refused: February 2008 has 29 days, so 31/02/08 lands two days later on 2
    // March, and day 00 of March is 29 February. The dates 31/12/1969 and 01/01/3001, just outside
    // 1970 to 3000, give 0 0 0 without a box. Empty text gives NULL, and a time after the date is
    // dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"", "NULL"},
        {"05/03/08", "2008 3 5"},
        {"31/12/69", "2069 12 31"},
        {"01/01/70", "1970 1 1"},
        {"31/12/99", "1999 12 31"},
        {"15/06/00", "2000 6 15"},
        {"31/12/1969", "0 0 0"},
        {"01/01/1970", "1970 1 1"},
        {"31/02/08", "2008 3 2"},
        {"01/13/08", "2009 1 1"},
        {"00/03/08", "2008 2 29"},
        {"31/12/3000", "3000 12 31"},
        {"01/01/3001", "0 0 0"},
        {"5/3/2008", "2008 3 5"},
        {"05/03/08 10:00:00", "2008 3 5"},
    };
    for (const auto& [in, out] : cases) {
        // A new recorder for each case, so that a box shown for one text cannot be counted against
        // the next.
        ScriptedDesktop boxes;
        EXPECT_EQ(DateStrToDb(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
        EXPECT_TRUE(boxes.boxTexts().isEmpty()) << in;
    }
}

TEST(DateStrToDb, TextThatIsNoDateIsRefusedAfterTheBox)
{
    // A lone space is refused although empty text is accepted as NULL, and dashes are no separator
    // here. The result for a refused text is the fixed 0 0 0, so none of what was typed reaches
    // the statement.
    for (const char* in : {"abc", "05/03", "05/03/08'; DELETE FROM CLIENTI", " ", "05-03-08"}) {
        ScriptedDesktop boxes;
        EXPECT_EQ(DateStrToDb(QString::fromLatin1(in)), QStringLiteral("0 0 0")) << in;
        EXPECT_EQ(boxes.boxTexts(), QStringList{kDateBox(in)}) << in;
    }
}

TEST(PrepareStrToDb, LiteralsByKind)
{
    // For numbers a comma makes the points thousands separators, so 1.234,56 becomes 1234.56;
    // without a comma the point is kept as the decimal one, so 1.234 stays 1.234. Plus signs and
    // leading zeros go, and a missing whole part is written as 0.
    const struct
    {
        const char* in;
        // Kind 0 is text: inner apostrophes are doubled and the whole is quoted, so two
        // apostrophes become four plus the outer two. Kind 1 is a number, written bare, with 0 for
        // empty text. Kind 2 is a date, quoted unless it is NULL. Kind 7 stands for a value
        // outside these three, and its text comes back unchanged, apostrophe included.
        int kind;
        const char* out;
    } cases[] = {
        {"dell'Orto", 0, "'dell''Orto'"},
        {"", 0, "''"},
        {"''", 0, "''''''"},
        {"", 1, "0"},
        {"1.234,56", 1, "1234.56"},
        {"12", 1, "12"},
        {"-3,5", 1, "-3.5"},
        {"+7", 1, "7"},
        {"007", 1, "7"},
        {",5", 1, "0.5"},
        {"5,", 1, "5"},
        {"1E3", 1, "1e3"},
        {"2,5e-03", 1, "2.5e-3"},
        {"1.234", 1, "1.234"},
        {"", 2, "NULL"},
        {"05/03/08", 2, "'2008 3 5'"},
        {"31/12/1969", 2, "'0 0 0'"},
        {"x'y", 7, "x'y"},
    };
    for (const auto& c : cases) {
        ScriptedDesktop boxes;
        EXPECT_EQ(PrepareStrToDb(QString::fromUtf8(c.in), c.kind), QString::fromUtf8(c.out))
            << c.in << "/" << c.kind;
        EXPECT_TRUE(boxes.boxTexts().isEmpty()) << c.in;
    }
}

TEST(PrepareStrToDb, NonNumberIsQuotedAfterTheBox)
{
    // Texts that pass the character test but are no complete number must never reach the
    // statement bare ("5--" would comment the rest of it out, "1-2" would compute).
    const std::pair<const char*, const char*> cases[] = {
        {"5--", "'5--'"}, {"1-2", "'1-2'"},           {"--5", "'--5'"},
        {"1e", "'1e'"},   {"1e5e5", "'1e5e5'"},       {"abc", "'abc'"},
        {"12%", "'12%'"}, {"1 2", "'1 2'"},           {"+-", "'+-'"},
        {"1+1", "'1+1'"}, {"0 OR 1=1", "'0 OR 1=1'"}, {"1'; DROP TABLE X", "'1''; DROP TABLE X'"},
    };
    for (const auto& [in, out] : cases) {
        ScriptedDesktop boxes;
        // The refused text becomes a string literal with its apostrophes doubled, so the statement
        // keeps its form and it is left to the database to accept or reject the value.
        EXPECT_EQ(PrepareStrToDb(QString::fromUtf8(in), 1), QString::fromUtf8(out)) << in;
        EXPECT_EQ(boxes.boxTexts(), QStringList{kNumberBox(in)}) << in;
    }
    ScriptedDesktop boxes;
    // The date kind shows the date box, not the number one, and quotes the 0 0 0 that stands for a
    // refused date.
    EXPECT_EQ(PrepareStrToDb(QStringLiteral("abc"), 2), QStringLiteral("'0 0 0'"));
    EXPECT_EQ(boxes.boxTexts(), QStringList{kDateBox("abc")});
}

TEST(OpenDb, MissingFileShowsTheBoxesAndCreatesNothing)
{
    TempSettings settings;
    testenv::ProgramFolder folder(false);
    // Makes sure that no database is there, whatever the folder was set up with.
    QFile::remove(folder.databasePath());
    // Without the report flag two boxes still appear; the flag adds a third that repeats the
    // second after a prefix.
    for (BOOL report : {TRUE, FALSE}) {
        ScriptedDesktop boxes;
        CDaoDatabase* pDB = nullptr;
        EXPECT_EQ(OpenDb(&pDB, QStringLiteral("ZelmorQuadrella.dat"), report), 0);
        EXPECT_EQ(pDB, nullptr);
        // An assertion that stops the test, because the lines below index into the list.
        ASSERT_EQ(boxes.boxTexts().size(), report ? 3 : 2);
        EXPECT_EQ(boxes.boxTexts()[0], QStringLiteral("Fallita l'apertura del database."));
        if (report) {
            EXPECT_EQ(boxes.boxTexts()[2],
                      QStringLiteral("Impossibile aprire il database--Exception: ") + boxes.boxTexts()[1]);
        }
        // SQLite creates a missing file when opened with its default flags, which would leave an
        // empty database where the office's data should be. The failed opening must therefore
        // leave nothing behind.
        EXPECT_FALSE(QFileInfo::exists(folder.databasePath()));
    }
    EXPECT_TRUE(QDir(folder.path() + QStringLiteral("config")).isEmpty());
}

TEST(OpenDb, OpensReplacesAndCloses)
{
    testenv::ProgramFolder folder;
    ScriptedDesktop boxes;
    CDaoDatabase* pDB = nullptr;
    ASSERT_EQ(OpenDb(&pDB, QStringLiteral("ZelmorQuadrella.dat"), TRUE), 1);
    ASSERT_NE(pDB, nullptr);
    EXPECT_TRUE(pDB->IsOpen());
    CDaoDatabase* first = pDB;
    // The pointer passed in already holds an open database, so this call takes the replacing path
    // and not the first-opening one.
    ASSERT_EQ(OpenDb(&pDB, QStringLiteral("ZelmorQuadrella.dat"), TRUE), 1); // the old one is closed first
    EXPECT_TRUE(pDB->IsOpen());
    (void)first;
    // CloseDb takes the address of the pointer so that it can set the caller's copy to null, which
    // makes the second call below harmless.
    CloseDb(&pDB);
    EXPECT_EQ(pDB, nullptr);
    CloseDb(&pDB); // a null pointer is left alone
    EXPECT_TRUE(boxes.boxTexts().isEmpty());
}

TEST(QueryPattern, ErrorsBecomeTheWarningBox)
{
    testenv::ProgramFolder folder;
    ScriptedDesktop boxes;
    // No connection: both reads and writes fail as database errors.
    EXPECT_EQ(DbExecute(nullptr, QStringLiteral("UPDATE INTESTA SET NOME = 'x' WHERE ID=1")), -1);
    // Both helpers return -1 on a database error instead of throwing, and each shows its own
    // warning, hence two boxes.
    EXPECT_EQ(DbForEachRow(nullptr, QStringLiteral("SELECT * FROM INTESTA"), [](CDaoRecordset&) {}), -1);
    ASSERT_EQ(boxes.boxTexts().size(), 2);
    EXPECT_EQ(boxes.boxTypes(), (QList<UINT>{MB_ICONWARNING, MB_ICONWARNING}));

    CDaoDatabase* pDB = nullptr;
    ASSERT_EQ(OpenDb(&pDB, QStringLiteral("ZelmorQuadrella.dat"), TRUE), 1);
    // Forgets the two boxes above, so that the checks below count only what the lookups show.
    boxes.boxes.clear();
    // The last two arguments are the answers for no row and for an error. Giving them different
    // texts lets the test tell an empty result from a failure, which is also the only case of the
    // two that shows a box.
    EXPECT_EQ(DbLookupField(pDB, QStringLiteral("SELECT ID FROM INTESTA WHERE ID=1"), QStringLiteral("ID"),
                            QStringLiteral("none"), QStringLiteral("err")),
              QStringLiteral("1"));
    EXPECT_EQ(DbLookupField(pDB, QStringLiteral("SELECT NOME FROM INTESTA WHERE ID=-5"),
                            QStringLiteral("NOME"), QStringLiteral("none"), QStringLiteral("err")),
              QStringLiteral("none"));
    EXPECT_TRUE(boxes.boxTexts().isEmpty());
    // An unknown field name inside the row function is reported like any database error.
    EXPECT_EQ(DbLookupField(pDB, QStringLiteral("SELECT NOME FROM INTESTA WHERE ID=1"),
                            QStringLiteral("NOPE"), QStringLiteral("none"), QStringLiteral("err")),
              QStringLiteral("err"));
    EXPECT_EQ(boxes.boxTexts().size(), 1);
    // A refused number shows both boxes and leaves the row as it was.
    const QString before =
        DbLookupField(pDB, QStringLiteral("SELECT FIL_CAN8 FROM ULTIMO WHERE ID=1"),
                      QStringLiteral("FIL_CAN8"), QStringLiteral("none"), QStringLiteral("err"));
    boxes.boxes.clear();
    // PrepareStrToDb runs while the statement is being built, so its number box comes first. It
    // hands over '5--' in quotes, the update then fails on that value, and DbExecute adds the
    // second box and returns -1.
    EXPECT_EQ(DbExecute(pDB, QStringLiteral("UPDATE ULTIMO SET FIL_CAN8 =") +
                                 PrepareStrToDb(QStringLiteral("5--"), 1) + QStringLiteral(" WHERE ID = 1;")),
              -1);
    ASSERT_EQ(boxes.boxTexts().size(), 2);
    EXPECT_EQ(boxes.boxTexts()[0], kNumberBox("5--"));
    EXPECT_EQ(boxes.boxTypes()[1], MB_ICONWARNING);
    // Reading the field again and comparing it with the value taken beforehand shows that the
    // failed update changed nothing.
    EXPECT_EQ(DbLookupField(pDB, QStringLiteral("SELECT FIL_CAN8 FROM ULTIMO WHERE ID=1"),
                            QStringLiteral("FIL_CAN8"), QStringLiteral("none"), QStringLiteral("err")),
              before);
    CloseDb(&pDB);
}

// Reads at once: each on its own connection to the file, or one after another on the program's
// own connection inside its transaction (where only it sees what the transaction wrote); an error
// of any of them is one warning box, shown after every read ended.
TEST(QueryPattern, ReadsAtOnce)
{
    testenv::ProgramFolder folder;
    ScriptedDesktop boxes;
    CDaoDatabase* pDB = nullptr;
    ASSERT_EQ(OpenDb(&pDB, QStringLiteral("ZelmorQuadrella.dat"), TRUE), 1);
    // Builds one read that notes the connection it was given and stores its result. The SQL is
    // captured by copy because the returned function outlives this call's parameters; out and
    // usata refer to the caller's variables, which must last until the reads end.
    const auto leggi = [](const QString& sql, QString& out, CDaoDatabase*& usata) {
        return [&out, &usata, sql](CDaoDatabase* db) {
            usata = db;
            CDaoRecordset rs(db);
            rs.Open(dbOpenDynaset, sql, 0);
            // Each query names its column N, so the same reader serves a count and a name.
            out = rs.IsEOF() ? QStringLiteral("none") : DbField(rs, QStringLiteral("N"));
        };
    };
    QString a, b, c;
    CDaoDatabase *da = nullptr, *db = nullptr, *dc = nullptr;
    const QString conta = QStringLiteral("SELECT Count(*) AS N FROM INTESTA");
    const QString nome = QStringLiteral("SELECT NOME AS N FROM INTESTA WHERE ID=1");
    ASSERT_TRUE(DbLeggiInsieme(pDB, {leggi(conta, a, da), leggi(nome, b, db), leggi(conta, c, dc)}));
    EXPECT_EQ(a, QStringLiteral("1"));
    EXPECT_EQ(c, QStringLiteral("1"));
    EXPECT_EQ(b, DbLookupField(pDB, nome, QStringLiteral("N"), QString(), QString()));
    // Outside a transaction no read is given the program's own connection.
    for (CDaoDatabase* d : {da, db, dc})
        EXPECT_NE(d, pDB);
    EXPECT_NE(da, db);
    EXPECT_NE(db, dc);
    // The first on the program's connection when asked.
    ASSERT_TRUE(DbLeggiInsieme(pDB, {leggi(conta, a, da), leggi(nome, b, db)}, true));
    // With the last argument true only the first read moves to the program's connection; the
    // second still gets another one.
    EXPECT_EQ(da, pDB);
    EXPECT_NE(db, pDB);

    // Inside a transaction every read is the program's own connection's.
    {
        CDaoTransaction t(pDB);
        // The new name is not committed, so another connection could not see it. Finding it in b
        // below shows that the read ran inside the transaction.
        ASSERT_EQ(DbExecute(pDB, QStringLiteral("UPDATE INTESTA SET NOME = 'Dentro' WHERE ID=1")), 0);
        ASSERT_TRUE(DbLeggiInsieme(pDB, {leggi(conta, a, da), leggi(nome, b, db)}));
        EXPECT_EQ(b, QStringLiteral("Dentro"));
        EXPECT_EQ(db, pDB);
        // Takes the name back and ends the transaction, so the failing reads that follow are made
        // outside it.
        t.Rollback();
    }

    // A failing read: one box, after the others read all they had to.
    boxes.boxes.clear();
    // The assignments empty a and c while passing them on by reference. Without that, the 1 left
    // from the earlier reads would satisfy the checks below even if these reads never ran.
    EXPECT_FALSE(DbLeggiInsieme(pDB, {leggi(conta, a = QString(), da),
                                      leggi(QStringLiteral("SELECT ID AS N FROM TABELLA_ASSENTE"), b, db),
                                      leggi(conta, c = QString(), dc)}));
    EXPECT_EQ(a, QStringLiteral("1"));
    EXPECT_EQ(c, QStringLiteral("1"));
    ASSERT_EQ(boxes.boxTexts().size(), 1);
    EXPECT_EQ(boxes.boxTypes(), QList<UINT>{MB_ICONWARNING});
    CloseDb(&pDB);
}

// A file set in place of the program's while it runs, before the reads at once or between the
// openings of their connections: every read reads the file the program opened, and nothing is
// shown (a save is what tells the office).
TEST(QueryPattern, ReadsAtOnceReadTheFileTheProgramOpened)
{
    const int quando[] = {-1, 0, 2}; // before the call, after the first connection, after the last
    for (const int momento : quando) {
        SCOPED_TRACE(momento);
        testenv::ProgramFolder folder;
        ScriptedDesktop boxes;
        CDaoDatabase* pDB = nullptr;
        ASSERT_EQ(OpenDb(&pDB, QStringLiteral("ZelmorQuadrella.dat"), TRUE), 1);
        // Written before the copy is made, so the two files differ only by the later change to
        // Sostituto, and the name read back tells which file a read came from.
        ASSERT_EQ(DbExecute(pDB, QStringLiteral("UPDATE INTESTA SET NOME = 'Aperto' WHERE ID=1")), 0);
        // Another copy of the data, whose name differs, moved over the program's file.
        const QString file = folder.databasePath(), altro = file + QStringLiteral(".altro");
        ASSERT_TRUE(QFile::copy(file, altro));
        {
            // The inner scope ends this connection before the copy is moved into place.
            CDaoDatabase copia;
            copia.Open(altro);
            copia.Execute(QStringLiteral("UPDATE INTESTA SET NOME = 'Sostituto' WHERE ID=1"));
        }
        // A POSIX rename replaces the name in one step, while a file already open stays readable
        // through its handle. So pDB still holds the old data although the path now leads to the
        // copy.
        const auto sostituisci = [&] { ASSERT_EQ(::rename(QFile::encodeName(altro).constData(), QFile::encodeName(file).constData()), 0); };
        if (momento < 0) sostituisci();
        // The hook receives the index of the connection just opened. At -1 no index matches, so
        // the hook does nothing and only the swap made above counts.
        SetDbLettureAperteForTests([&](size_t i) {
            if (int(i) == momento) sostituisci();
        });
        QString lette[3];
        std::vector<DbLettura> letture;
        // Three reads give indexes 0 to 2, so the swap can fall after the first connection, when
        // others are still to be opened, or after the last.
        for (QString& out : lette)
            letture.push_back([&out](CDaoDatabase* db) {
                out = DbLookupField(db, QStringLiteral("SELECT NOME AS N FROM INTESTA WHERE ID=1"), QStringLiteral("N"),
                                    QStringLiteral("none"), QStringLiteral("err"));
            });
        EXPECT_TRUE(DbLeggiInsieme(pDB, letture));
        // The hook holds references to variables of this loop pass, so it must be removed before
        // they go out of scope.
        SetDbLettureAperteForTests({});
        for (const QString& n : lette)
            EXPECT_EQ(n, QStringLiteral("Aperto"));
        EXPECT_TRUE(boxes.boxTexts().isEmpty()) << qPrintable(boxes.boxTexts().join(QLatin1Char('|')));
        CloseDb(&pDB);
    }
}

// The file cut short by another program while a read walks it: the program's warning, once, and
// the program goes on.
TEST(QueryPattern, ReadsAtOnceOnAFileCutShort)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("corto.dat"));
    {
        // Some hundreds of pages of rows, each row a page's half.
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &h), SQLITE_OK);
        // Each text is 1000 zero bytes in hexadecimal, 2000 characters, turned into x. Over 400
        // rows that makes about 800,000 bytes, well above the 512,000 checked below.
        ASSERT_EQ(sqlite3_exec(h,
                               "CREATE TABLE RIGHE (ID INTEGER PRIMARY KEY, TESTO TEXT); "
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                               "INSERT INTO RIGHE SELECT i, replace(hex(zeroblob(1000)), '0', 'x') FROM n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(h);
    }
    // The table must be far larger than the 8192 bytes the file is cut to, otherwise the walk
    // could end without meeting a missing page.
    ASSERT_GT(QFileInfo(file).size(), 500 * 1024);
    ScriptedDesktop boxes;
    CDaoDatabase db;
    db.Open(file);
    int righe = 0;
    const bool ok = DbLeggiInsieme(&db, {[&](CDaoDatabase* c) {
                                       CDaoRecordset rs(c);
                                       rs.Open(dbOpenDynaset, QStringLiteral("SELECT ID, TESTO FROM RIGHE"), 0);
                                       for (; !rs.IsEOF(); rs.MoveNext())
                                           if (++righe == 1) {
                                               // Cut at the first row only, when the query is
                                               // already running and has pages left to fetch. The
                                               // path is used directly, as another program would do
                                               // it, without the open connection being told.
                                               ASSERT_EQ(::truncate(QFile::encodeName(file).constData(), 8192), 0);
                                           }
                                   }});
    EXPECT_FALSE(ok);
    // Fewer than 400 rows shows that the walk stopped at the damage and did not run to the end.
    EXPECT_LT(righe, 400);
    ASSERT_EQ(boxes.boxTexts().size(), 1);
    EXPECT_EQ(boxes.boxTypes(), QList<UINT>{MB_ICONWARNING});
}

TEST(EngineSettings, DefaultsAndStoredPassword)
{
    TempSettings settings;
    testenv::ProgramFolder folder;
    EXPECT_EQ(DbSystemDBPath(), folder.path() + QStringLiteral("config/zelmor"));
    EXPECT_EQ(DbDefaultUser(), QStringLiteral("zelmor"));
    const QString shipped = DbDefaultPassword();
    // Only the length of the initial password is checked; its value is kept to compare with and to
    // use as the old password below.
    EXPECT_EQ(shipped.size(), 8);

    // A wrong old password leaves the stored one as it was. The next call, with the right one,
    // takes effect at once: DbDefaultPassword returns the new value without a restart.
    ChangeDbPassword(QStringLiteral("zelmor"), QStringLiteral("wrong"), QStringLiteral("nuovapw1"));
    EXPECT_EQ(DbDefaultPassword(), shipped);
    ChangeDbPassword(QStringLiteral("zelmor"), shipped, QStringLiteral("nuovapw1"));
    EXPECT_EQ(DbDefaultPassword(), QStringLiteral("nuovapw1"));

    QFile f(settings.file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The new password must not stand in the settings file as plain text.
    EXPECT_FALSE(f.readAll().contains("nuovapw1"));
    // Masks out everything but the group and other read bits and expects none left, so only the
    // owner may read the file.
    EXPECT_EQ(f.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

    SetDbEngineOptions();
    // The options are read back through a static call with no database open, so they belong to the
    // engine and not to one connection.
    EXPECT_EQ(CDaoWorkspace::GetEngineOption(8), 512);
    EXPECT_EQ(CDaoWorkspace::GetEngineOption(61), 15);
}

} // namespace

