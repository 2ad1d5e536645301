// The database tool's upgrade of a file made before the schema had a version: every row kept, the
// identities still never given again, the file readable by the standard sqlite3 tool; and of files
// of later versions, each step's change.
#include "SchemaDatabase.h"
#include "platform/dao/Dao.h"
#include "support/ProgramTest.h"
#include "tests/support/RigheSALSenzaAliquota.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace {

QString Sql(sqlite3* h, const QString& sql)
{
    char* error = nullptr;
    sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString e = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    return e;
}

// Every row of every table, each value with its kind, in rowid order: what must survive. The year
// the upgrade adds to each stock line is checked on its own.
QStringList Contents(sqlite3* h)
{
    QStringList tables, out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString& t : tables) {
        const QString sql = t == QLatin1String("sqlite_sequence")
                                ? QStringLiteral("SELECT name, seq FROM sqlite_sequence ORDER BY name")
                                : QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t);
        EXPECT_EQ(sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            QString row = t;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                if (qstrcmp(sqlite3_column_name(st, c), "ANNO") != 0)
                    row += QStringLiteral("|%1:%2").arg(sqlite3_column_type(st, c)).arg(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
            out << row;
        }
        sqlite3_finalize(st);
    }
    return out;
}

QString Read(const QString& sql, sqlite3* h)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr);
    QString v;
    if (st && sqlite3_step(st) == SQLITE_ROW) v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return v;
}

// The database tool's upgrade of `file`: its exit status and output.
std::pair<int, QString> Upgrade(const QString& file)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(ZELMOR_MKDB), {QStringLiteral("--upgrade"), file});
    if (!p.waitForFinished(120000)) return {-1, QStringLiteral("<not finished>")};
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

QString Sqlite3(const QString& file, const QString& sql)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file, sql});
    if (!p.waitForFinished(60000)) return QStringLiteral("<not run>");
    return QString::fromUtf8(p.readAll()).trimmed();
}

class UpgradeTest : public ::testing::Test
{
protected:
    // A file of the first schema holding an office's rows: accented names in indexed text
    // columns, a deleted last client (its identity must never come back), categories (kept by a
    // trigger), documents with lines, stock.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("ZelmorQuadrella.dat"));
        CDaoDatabase db;
        db.Create(path);
        QFile schema(QStringLiteral(ZELMOR_SCHEMA_V0));
        ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
        sqlite3* h = db.handle();
        ASSERT_EQ(Sql(h, QString::fromUtf8(schema.readAll())), QString());
        for (const char* sql : {
                 "INSERT INTO CLIENTI (NOME, CITTA) VALUES ('Élite Impianti', 'Forlì')",
                 "INSERT INTO CLIENTI (NOME, CITTA) VALUES ('edil rossi', 'Città di Castello')",
                 "INSERT INTO CLIENTI (NOME) VALUES ('Zeta srl')",
                 "DELETE FROM CLIENTI WHERE NOME = 'Zeta srl'",
                 "INSERT INTO CATEGOR (ID, NOME) VALUES (1, 'Cavi')",
                 "INSERT INTO CATEGOR (ID, NOME) VALUES (1, 'Tubi')",
                 "INSERT INTO ARTICOLI (COD, NOME, PREZZOACQ) VALUES ('C1', 'Cavo è', 2.5)",
                 "INSERT INTO CANTIERI (NOME, IDCL) VALUES ('Villa Ö', 1)",
                 "INSERT INTO DDTACQ (COD, DATA) VALUES ('N1', '2024-03-01')",
                 "INSERT INTO DDTACQEL (IDDDT, IDCANTIERE, IDART, QUANTITA, PREZZO) VALUES (1, 1, 1, 3, 2.5)",
                 "INSERT INTO MAGAZZINIC (IDCANT, IDART, QCARICO, QGIACE) VALUES (1, 1, 3, 3)",
             })
            ASSERT_EQ(Sql(h, QString::fromUtf8(sql)), QString()) << sql;
        ASSERT_EQ(Read(QStringLiteral("PRAGMA user_version"), h), QStringLiteral("0"));
        before = Contents(h);
        db.Close();
    }

    QTemporaryDir dir;
    QString path;
    QStringList before;
};

} // namespace

TEST_F(UpgradeTest, VersionZeroFileKeepsEveryRowAndBecomesStandard)
{
    const auto [rc, output] = Upgrade(path);
    ASSERT_EQ(rc, 0) << qPrintable(output);
    // Told before the first step, and each step as it begins, the table copies and the lines' years
    // with their rows.
    EXPECT_TRUE(output.startsWith(QStringLiteral("Aggiornamento del database in corso: non chiudere il programma.\n"
                                                 "  passo 1 di 9...\n")))
        << qPrintable(output);
    for (const char* riga : {"  passo 1 di 9: righe 9 di 9 (100%)\n", "  passo 6 di 9...\n",
                             "  passo 7 di 9: righe 1 di 1 (100%)\n", "  passo 8 di 9: righe 1 di 1 (100%)\n",
                             "  passo 9 di 9...\n"})
        EXPECT_TRUE(output.contains(QLatin1String(riga))) << riga << qPrintable(output);

    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(Read(QStringLiteral("PRAGMA user_version"), h), QStringLiteral("9"));
    // A plain connection, without the program's collation, reads every row as it was.
    EXPECT_EQ(Contents(h), before);
    EXPECT_EQ(Read(QStringLiteral("SELECT ANNO FROM DDTACQEL"), h), QStringLiteral("2024"));
    EXPECT_EQ(Read(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%JETNOCASE%'"), h),
              QStringLiteral("0"));
    // The stock indexes as new databases have them.
    for (const auto& [ix, colonne] :
         {std::pair{"IX_DDTACQEL_IDCANTIERE", "8"}, std::pair{"IX_DDTVENEL_IDCANTDA", "5"},
          std::pair{"IX_DDTVENEL_IDCANTA", "5"}, std::pair{"IX_DDTACQEL_IDCANTIERE_IDDDT", "3"},
          std::pair{"IX_FATTUREVEL_IDCANT", "6"}, std::pair{"IX_DDTACQEL_IDART", "4"}})
        EXPECT_EQ(Read(QStringLiteral("SELECT count(*) FROM pragma_index_info('%1')").arg(QLatin1String(ix)), h),
                  QLatin1String(colonne))
            << ix;
    // The deleted client's identity is not given again; the category trigger still moves a clash.
    EXPECT_EQ(Sql(h, QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('Nuovo')")), QString());
    EXPECT_EQ(Read(QStringLiteral("SELECT max(ID) FROM CLIENTI"), h), QStringLiteral("4"));
    EXPECT_EQ(Sql(h, QStringLiteral("INSERT INTO CATEGOR (ID, NOME) VALUES (1, 'Tubi')")), QString());
    EXPECT_EQ(Read(QStringLiteral("SELECT count(DISTINCT ID) FROM CATEGOR"), h), QStringLiteral("3"));
    // A text that is not a number is still refused in a number column.
    EXPECT_NE(Sql(h, QStringLiteral("UPDATE ARTICOLI SET PREZZOACQ = 'x'")), QString());
    sqlite3_close(h);

    if (!QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        EXPECT_EQ(Sqlite3(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        EXPECT_EQ(Sqlite3(path, QStringLiteral("SELECT CITTA FROM CLIENTI WHERE NOME = 'EDIL ROSSI'")),
                  QStringLiteral("Città di Castello"));
    }

    // A second run finds nothing to do, says nothing and changes nothing.
    const auto [rc2, output2] = Upgrade(path);
    EXPECT_EQ(rc2, 0) << qPrintable(output2);
    EXPECT_EQ(output2, QString());
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(Read(QStringLiteral("SELECT count(*) FROM CLIENTI"), h), QStringLiteral("3"));
    sqlite3_close(h);
}

// A file of an older version gets the index its step adds, its rows as they were: version 2 the
// purchase lines' site index that holds prices, discounts and amounts; version 3 the index of a
// site's lines in note order, from which the site's notes are read; version 4 the invoice lines'
// site index that holds what the year-end stock sums, and the purchase lines' article index that
// holds what the price update reads.
TEST_F(UpgradeTest, OlderFileGetsTheIndexOfItsStep)
{
    const struct
    {
        const char* older; // what makes the upgraded file look as that version was
        const char* index;
        const char* columns;
    } cases[] = {
        {"DROP INDEX IX_DDTACQEL_IDCANTIERE; CREATE INDEX IX_DDTACQEL_IDCANTIERE ON DDTACQEL (IDCANTIERE, IDART, "
         "IDDDT, QUANTITA); PRAGMA user_version = 2",
         "IX_DDTACQEL_IDCANTIERE", "IDCANTIERE,IDART,ANNO,IDDDT,QUANTITA,PREZZO,SCONTO,IMPORTO"},
        {"DROP INDEX IX_DDTACQEL_IDCANTIERE_IDDDT; PRAGMA user_version = 3", "IX_DDTACQEL_IDCANTIERE_IDDDT",
         "IDCANTIERE,IDDDT,IMPORTO"},
        {"DROP INDEX IX_FATTUREVEL_IDCANT; CREATE INDEX IX_FATTUREVEL_IDCANT ON FATTUREVEL (IDCANT, IDARTSER); "
         "PRAGMA user_version = 4",
         "IX_FATTUREVEL_IDCANT", "IDCANT,TIPO,IDARTSER,ANNO,IDFATTV,QUANTITA"},
        {"DROP INDEX IX_DDTACQEL_IDART; CREATE INDEX IX_DDTACQEL_IDART ON DDTACQEL (IDART); PRAGMA user_version = 4",
         "IX_DDTACQEL_IDART", "IDART,IDDDT,PREZZO,SCONTO"},
    };
    ASSERT_EQ(Upgrade(path).first, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        {
            CDaoDatabase db;
            db.Open(path);
            ASSERT_EQ(Sql(db.handle(), QString::fromLatin1(c.older)), QString());
        }
        const auto [rc, output] = Upgrade(path);
        ASSERT_EQ(rc, 0) << qPrintable(output);
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        EXPECT_EQ(Read(QStringLiteral("PRAGMA user_version"), h), QStringLiteral("9"));
        EXPECT_EQ(Read(QStringLiteral("SELECT group_concat(name, ',') FROM (SELECT name FROM "
                                      "pragma_index_info('%1') ORDER BY seqno)")
                           .arg(QLatin1String(c.index)),
                       h),
                  QLatin1String(c.columns));
        EXPECT_EQ(Contents(h), before);
        sqlite3_close(h);
    }
    // The notes of a site, as the stock window lists their years.
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "EXPLAIN QUERY PLAN SELECT IDDDT FROM DDTACQEL WHERE IDCANTIERE=1", -1, &st, nullptr),
              SQLITE_OK);
    QString piano;
    while (sqlite3_step(st) == SQLITE_ROW)
        piano += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    EXPECT_TRUE(piano.contains(QLatin1String("COVERING INDEX IX_DDTACQEL_IDCANTIERE_IDDDT"))) << qPrintable(piano);
    sqlite3_close(h);
}

// The capped archives read the newest documents first (date, then identity, both descending) and
// end at the cap: in a file of the previous version, which has no date index, and in a new one,
// that read of every document table walks an index from its end, with no sort of every row before
// the first.
TEST_F(UpgradeTest, TheNewestDocumentsAreReadThroughAnIndex)
{
    const char* const tabelle[] = {"PREVENTIVI", "FATTUREV", "FATTUREVP", "NOTEACCR", "PAGAMENTI",
                                   "CERTIF",     "DDTVEN",   "DDTACQ",    "FATTUREACQ", "FATTACQS"};
    const auto piano = [](sqlite3* h, const char* tabella) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QByteArrayLiteral("EXPLAIN QUERY PLAN SELECT * FROM ") + tabella +
                               QByteArrayLiteral(" ORDER BY DATA DESC, ID DESC LIMIT 10000");
        EXPECT_EQ(sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        QString testo;
        while (st && sqlite3_step(st) == SQLITE_ROW)
            testo += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + QLatin1Char('\n');
        sqlite3_finalize(st);
        return testo;
    };
    ASSERT_EQ(Upgrade(path).first, 0);
    {
        // The file as the previous version left it.
        CDaoDatabase db;
        db.Open(path);
        for (const char* t : tabelle)
            ASSERT_EQ(Sql(db.handle(), QStringLiteral("DROP INDEX IF EXISTS IX_%1_DATA").arg(QLatin1String(t))), QString());
        ASSERT_EQ(Sql(db.handle(), QStringLiteral("PRAGMA user_version = 8")), QString());
    }
    const auto [rc, output] = Upgrade(path);
    ASSERT_EQ(rc, 0) << qPrintable(output);
    testenv::ProgramFolder nuovo;
    for (const QString& file : {path, nuovo.databasePath()}) {
        SCOPED_TRACE(file.toStdString());
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        EXPECT_EQ(Read(QStringLiteral("PRAGMA user_version"), h), QStringLiteral("9"));
        for (const char* t : tabelle) {
            const QString p = piano(h, t);
            EXPECT_TRUE(p.contains(QStringLiteral("SCAN %1 USING INDEX IX_%1_DATA").arg(QLatin1String(t))) &&
                        !p.contains(QLatin1String("TEMP B-TREE")))
                << t << "\n" << qPrintable(p);
        }
        sqlite3_close(h);
    }
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(Contents(h), before);
    sqlite3_close(h);
}

// Progress rows left at the rate's default 0 by an older version, in a file of the first schema
// and in one of the previous version: the tool gives each the rate of its estimate line, else its
// service's; a row of a 0 % service and a row with its own rate keep theirs.
TEST_F(UpgradeTest, ProgressRowsWithoutRateTakeTheirEstimateLineOrService)
{
    const QString precedente = dir.filePath(QStringLiteral("Precedente.dat"));
    ASSERT_TRUE(QFile::copy(path, precedente));
    ASSERT_EQ(Upgrade(precedente).first, 0);
    for (const auto& [file, versione] : {std::pair{path, 0}, std::pair{precedente, 5}}) {
        SCOPED_TRACE(versione);
        {
            CDaoDatabase db;
            db.Open(file);
            ASSERT_EQ(Sql(db.handle(), QString::fromLatin1(righesal::kRighe) +
                                           QStringLiteral("; PRAGMA user_version = %1").arg(versione)),
                      QString());
            ASSERT_EQ(Read(QString::fromLatin1(righesal::kAliquote), db.handle()), QLatin1String(righesal::kPrima));
        }
        const auto [rc, output] = Upgrade(file);
        ASSERT_EQ(rc, 0) << qPrintable(output);
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        EXPECT_EQ(Read(QStringLiteral("PRAGMA user_version"), h), QStringLiteral("9"));
        EXPECT_EQ(Read(QString::fromLatin1(righesal::kAliquote), h), QLatin1String(righesal::kAttese));
        sqlite3_close(h);
    }
}

// The statements that make the stock lines' year triggers and the site indexes holding it, as the
// file has them.
QString YearSchema(sqlite3* h)
{
    return Read(QStringLiteral("SELECT group_concat(sql, ';\n') FROM (SELECT sql FROM sqlite_master WHERE (type = "
                               "'trigger' AND name GLOB 'TR_*_ANNO*') OR name IN ('IX_DDTACQEL_IDCANTIERE', "
                               "'IX_DDTVENEL_IDCANTDA', 'IX_DDTVENEL_IDCANTA', 'IX_FATTUREVEL_IDCANT') ORDER BY name)"),
                h);
}

// A file of the previous version, whose stock lines do not know their document's year: the tool
// gives each line the year of its note's or invoice's date (a date with a time too), none to a line
// whose document is undated or missing, and the file then keeps the years as new files do.
TEST_F(UpgradeTest, StockLinesTakeTheirDocumentsYear)
{
    ASSERT_EQ(Upgrade(path).first, 0);
    {
        CDaoDatabase db;
        db.Open(path);
        sqlite3* h = db.handle();
        // The file as the previous version left it.
        QString older;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND name GLOB 'TR_*_ANNO*'", -1,
                           &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            older += QStringLiteral("DROP TRIGGER %1;").arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        sqlite3_finalize(st);
        older += QStringLiteral(
            "DROP INDEX IX_DDTACQEL_IDCANTIERE; DROP INDEX IX_DDTVENEL_IDCANTDA; DROP INDEX IX_DDTVENEL_IDCANTA; "
            "DROP INDEX IX_FATTUREVEL_IDCANT; ALTER TABLE DDTACQEL DROP COLUMN ANNO; ALTER TABLE DDTVENEL DROP COLUMN "
            "ANNO; ALTER TABLE FATTUREVEL DROP COLUMN ANNO; "
            "CREATE INDEX IX_DDTACQEL_IDCANTIERE ON DDTACQEL (IDCANTIERE, IDART, IDDDT, QUANTITA, PREZZO, SCONTO, IMPORTO); "
            "CREATE INDEX IX_DDTVENEL_IDCANTDA ON DDTVENEL (IDCANTDA, IDART, IDDDTV, QUANTITA); "
            "CREATE INDEX IX_DDTVENEL_IDCANTA ON DDTVENEL (IDCANTA, IDART, IDDDTV, QUANTITA); "
            "CREATE INDEX IX_FATTUREVEL_IDCANT ON FATTUREVEL (IDCANT, TIPO, IDARTSER, IDFATTV, QUANTITA); "
            "PRAGMA user_version = 6;");
        ASSERT_EQ(Sql(h, older), QString());
        ASSERT_EQ(Read(QStringLiteral("SELECT count(*) FROM pragma_table_info('DDTVENEL') WHERE name = 'ANNO'"), h),
                  QStringLiteral("0"));
        for (const char* sql : {
                 "INSERT INTO DDTACQ (ID, COD, DATA) VALUES (10, 'N10', '2023-05-06')",
                 "INSERT INTO DDTACQ (ID, COD) VALUES (11, 'N11')",
                 "INSERT INTO DDTACQEL (ID, IDDDT, IDCANTIERE, IDART, QUANTITA) VALUES (20, 10, 1, 1, 1)",
                 "INSERT INTO DDTACQEL (ID, IDDDT, IDCANTIERE, IDART, QUANTITA) VALUES (21, 11, 1, 1, 1)",
                 "INSERT INTO DDTACQEL (ID, IDDDT, IDCANTIERE, IDART, QUANTITA) VALUES (22, 99, 1, 1, 1)",
                 "INSERT INTO DDTVEN (ID, COD, DATA) VALUES (30, 'V30', '2024-12-31 23:30:00')",
                 "INSERT INTO DDTVENEL (ID, IDDDTV, IDCANTDA, IDART, QUANTITA) VALUES (40, 30, 1, 1, 1)",
                 "INSERT INTO FATTUREV (ID, COD, DATA) VALUES (50, 'F50', '2025-01-01')",
                 "INSERT INTO FATTUREVEL (ID, IDFATTV, IDCANT, TIPO, IDARTSER, QUANTITA) VALUES (60, 50, 1, 1, 1, 1)",
             })
            ASSERT_EQ(Sql(h, QString::fromUtf8(sql)), QString()) << sql;
    }
    const auto [rc, output] = Upgrade(path);
    ASSERT_EQ(rc, 0) << qPrintable(output);
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(Read(QStringLiteral("PRAGMA user_version"), h), QStringLiteral("9"));
    const struct
    {
        const char* line;
        const char* year;
    } cases[] = {
        {"SELECT ANNO FROM DDTACQEL WHERE ID = 1", "2024"},  // the first file's line, of 1 March 2024
        {"SELECT ANNO FROM DDTACQEL WHERE ID = 20", "2023"},
        {"SELECT ifnull(ANNO, 'none') FROM DDTACQEL WHERE ID = 21", "none"}, // an undated note
        {"SELECT ifnull(ANNO, 'none') FROM DDTACQEL WHERE ID = 22", "none"}, // a missing note
        {"SELECT ANNO FROM DDTVENEL WHERE ID = 40", "2024"},
        {"SELECT ANNO FROM FATTUREVEL WHERE ID = 60", "2025"},
        {"SELECT typeof(ANNO) FROM FATTUREVEL WHERE ID = 60", "integer"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(QString::fromLatin1(c.line), h), QLatin1String(c.year)) << c.line;
    // Then the date of a note moves its lines' year, as in a new file.
    EXPECT_EQ(Sql(h, QStringLiteral("UPDATE DDTVEN SET DATA = '2025-01-02' WHERE ID = 30")), QString());
    EXPECT_EQ(Read(QStringLiteral("SELECT ANNO FROM DDTVENEL WHERE ID = 40"), h), QStringLiteral("2025"));
    testenv::ProgramFolder folder;
    sqlite3* nuovo = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(folder.databasePath()).constData(), &nuovo, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    EXPECT_FALSE(YearSchema(nuovo).isEmpty());
    EXPECT_EQ(YearSchema(h), YearSchema(nuovo));
    sqlite3_close(nuovo);
    sqlite3_close(h);
}

// Stock rows as versions before 8 left them: each load and unload rounded at the cent (a line of
// 0,125 loaded 0,13) until a line of the pair was saved again. The warehouse (1), two sites (5, 7)
// and a supplier (40); purchase notes; sales delivery notes into and out of the sites, of every
// kind (1 and 2 move goods to a site, a return (3) and a repair (4) send them to a supplier or a
// repairer without loading anyone); sales invoices with article and service lines; and a line of
// each kind whose document is gone.
class UpgradeStockTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        exec({
            "INSERT INTO CANTIERI (ID, NOME) VALUES (5, 'Villa Rossi')",
            "INSERT INTO CANTIERI (ID, NOME) VALUES (7, 'Scuola')",
            "INSERT INTO FORNITORI (ID, NOME) VALUES (40, 'Elettroforniture')",
            "INSERT INTO ARTICOLI (ID, COD, NOME) VALUES (10, 'C1', 'Cavo')",
            "INSERT INTO ARTICOLI (ID, COD, NOME) VALUES (11, 'T1', 'Tubo')",
            "INSERT INTO ARTICOLI (ID, COD, NOME) VALUES (12, 'Q1', 'Quadro')",
            "INSERT INTO ARTICOLI (ID, COD, NOME) VALUES (13, 'S1', 'Sabbia')",
            "INSERT INTO DDTACQ (ID, COD, DATA) VALUES (1, '1', #2023/03/01#)",
            "INSERT INTO DDTACQ (ID, COD, DATA) VALUES (2, '2', #2025/02/03#)",
            "INSERT INTO DDTACQEL (IDDDT, IDCANTIERE, IDART, QUANTITA) VALUES (1, 5, 10, 0.125)",
            "INSERT INTO DDTACQEL (IDDDT, IDCANTIERE, IDART, QUANTITA) VALUES (1, 5, 11, 2.5)",
            "INSERT INTO DDTACQEL (IDDDT, IDCANTIERE, IDART, QUANTITA) VALUES (1, 1, 12, 12345.675)",
            "INSERT INTO DDTACQEL (IDDDT, IDCANTIERE, IDART, QUANTITA) VALUES (2, 5, 10, 2.5)",
            "INSERT INTO DDTACQEL (IDDDT, IDCANTIERE, IDART, QUANTITA) VALUES (99, 5, 10, 100)",
            "INSERT INTO DDTVEN (ID, COD, DATA, IDTIPO, IDCANTDA, IDCANTA) VALUES (1, '1', #2024/05/01#, 1, 1, 5)",
            "INSERT INTO DDTVEN (ID, COD, DATA, IDTIPO, IDCANTDA, IDCANTA) VALUES (2, '2', #2024/05/02#, 2, 7, 5)",
            "INSERT INTO DDTVEN (ID, COD, DATA, IDTIPO, IDCANTDA, IDCANTA) VALUES (3, '3', #2024/05/03#, 3, 5, 40)",
            "INSERT INTO DDTVEN (ID, COD, DATA, IDTIPO, IDCANTDA, IDCANTA) VALUES (4, '4', #2024/05/04#, 4, 5, 7)",
            "INSERT INTO DDTVEN (ID, COD, DATA, IDTIPO, IDCANTDA, IDCANTA) VALUES (5, '5', #2025/01/07#, Null, 1, 7)",
            "INSERT INTO DDTVENEL (IDDDTV, IDART, QUANTITA, IDCANTDA, IDCANTA) VALUES (1, 12, 0.125, 1, 5)",
            "INSERT INTO DDTVENEL (IDDDTV, IDART, QUANTITA, IDCANTDA, IDCANTA) VALUES (2, 10, 0.125, 7, 5)",
            "INSERT INTO DDTVENEL (IDDDTV, IDART, QUANTITA, IDCANTDA, IDCANTA) VALUES (3, 10, 0.125, 5, 40)",
            "INSERT INTO DDTVENEL (IDDDTV, IDART, QUANTITA, IDCANTDA, IDCANTA) VALUES (4, 11, 2.5, 5, 7)",
            "INSERT INTO DDTVENEL (IDDDTV, IDART, QUANTITA, IDCANTDA, IDCANTA) VALUES (5, 13, 12345.675, 1, 7)",
            "INSERT INTO DDTVENEL (IDDDTV, IDART, QUANTITA, IDCANTDA, IDCANTA) VALUES (98, 13, 50, 1, 7)",
            "INSERT INTO FATTUREV (ID, COD, DATA) VALUES (1, '1', #2024/06/01#)",
            "INSERT INTO FATTUREV (ID, COD, DATA) VALUES (2, '2', #2025/01/10#)",
            "INSERT INTO FATTUREVEL (IDFATTV, IDCANT, TIPO, IDARTSER, QUANTITA) VALUES (1, 1, 1, 12, 2.5)",
            "INSERT INTO FATTUREVEL (IDFATTV, IDCANT, TIPO, IDARTSER, QUANTITA) VALUES (1, 1, 2, 12, 7)",
            "INSERT INTO FATTUREVEL (IDFATTV, IDCANT, TIPO, IDARTSER, QUANTITA) VALUES (2, 7, 1, 13, 12345.675)",
            "INSERT INTO FATTUREVEL (IDFATTV, IDCANT, TIPO, IDARTSER, QUANTITA) VALUES (2, 7, 1, 13, 0.125)",
            "INSERT INTO FATTUREVEL (IDFATTV, IDCANT, TIPO, IDARTSER, QUANTITA) VALUES (97, 7, 1, 13, 9)",
        });
        for (const Riga& r : kRighe)
            exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE) VALUES "
                                "(%1, %2, %3)")
                     .arg(r.sito)
                     .arg(r.articolo)
                     .arg(QLatin1String(r.prima)));
        ASSERT_EQ(Sql(theApp.m_pDB->handle(), QStringLiteral("PRAGMA user_version = 7")), QString());
        theApp.m_pDB->Close();
    }

    QString db() const { return folder->databasePath(); }

    // The program's own recompute of every stock row, on the file.
    void RicalcoloDelProgramma(const QString& file)
    {
        theApp.m_pDB->Open(file);
        EXPECT_EQ(theApp.DBUpdateMagazzinoCarichiTutti(), 0);
        EXPECT_EQ(theApp.DBUpdateMagazzinoScarichiTutti(), 0);
        theApp.m_pDB->Close();
        EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(QLatin1Char('\n')));
    }

    // Every stock row in rowid order, a line each, each figure with all its digits (or NULL).
    static std::string Magazzino(const QString& file)
    {
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE FROM MAGAZZINIC ORDER BY rowid",
                           -1, &st, nullptr);
        QString out;
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            QString row;
            for (int c = 0; c < 6; ++c)
                row += (c ? QStringLiteral(" ") : QString()) +
                       (sqlite3_column_type(st, c) == SQLITE_NULL
                            ? QStringLiteral("NULL")
                            : QString::number(sqlite3_column_double(st, c), 'g', 17));
            out += row + QLatin1Char('\n');
        }
        sqlite3_finalize(st);
        sqlite3_close(h);
        return out.toStdString();
    }

    struct Riga
    {
        int sito;
        int articolo;
        const char* prima; // QINIZ, QCARICO, QSCARICO, QGIACE as an older version left them
        double carico, scarico, giacenza; // by hand, from the lines
    };
    static constexpr Riga kRighe[] = {
        // Loaded 12345,675 by purchase; unloaded 0,125 by the note to site 5 and 2,5 by the invoice's
        // article line (its service line of 7 moves nothing): 10 + 12345,675 - 2,625 = 12353,05.
        {1, 12, "10, 12345.68, 2.63, 12353.05", 12345.675, 2.625, 12353.05},
        // The note of kind 1 from the warehouse loads 0,125.
        {5, 12, "Null, 0.13, 0, 0.13", 0.125, 0, 0.125},
        // Purchases 0,125 + 2,5 (the line of the note that is gone counts nothing), the note of kind 2
        // from site 7 0,125: loads 2,75; the return to the supplier unloads 0,125: 2,625.
        {5, 10, "0, 2.75, 0.13, 2.62", 2.75, 0.125, 2.625},
        // Site 7 sent 0,125 to site 5: 5 - 0,125 = 4,875.
        {7, 10, "5, 0, 0.13, 4.87", 0, 0.125, 4.875},
        // Bought 2,5 and sent for repair: already right.
        {5, 11, "0, 2.5, 2.5, 0", 2.5, 2.5, 0},
        // The repair note names site 7 where the repairer would be: it loads nothing. Already right.
        {7, 11, "Null, 0, 0, 0", 0, 0, 0},
        // The note without a kind from the warehouse loads 12345,675 (the one that is gone nothing);
        // the invoice's two article lines unload 12345,8: 100 + 12345,675 - 12345,8 = 99,875.
        {7, 13, "100, 12345.68, 12345.8, 99.88", 12345.675, 12345.8, 99.875},
        // The warehouse sent 12345,675: 20000 - 12345,675 = 7654,325.
        {1, 13, "20000, 0, 12345.68, 7654.32", 0, 12345.675, 7654.325},
        // No line at all: the recompute writes nothing loaded and nothing unloaded.
        {5, 13, "3, Null, Null, 3", 0, 0, 3},
    };
};

// The upgrade writes in every stock row what the program's recompute of its pair writes (run on a
// copy of the same file), with every decimal of the lines; every other row of the file is kept.
TEST_F(UpgradeStockTest, EveryRowTakesWhatTheProgramsRecomputeWrites)
{
    const QString ricalcolata = folder->path() + QStringLiteral("Ricalcolata.dat");
    ASSERT_TRUE(QFile::copy(db(), ricalcolata));
    RicalcoloDelProgramma(ricalcolata);
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db()).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    QStringList altre = Contents(h).filter(QRegularExpression(QStringLiteral("^(?!MAGAZZINIC\\|)")));
    sqlite3_close(h);

    const auto [rc, output] = Upgrade(db());
    ASSERT_EQ(rc, 0) << qPrintable(output);
    const std::string stock = Magazzino(db());
    EXPECT_EQ(stock, Magazzino(ricalcolata));
    EXPECT_EQ(std::count(stock.begin(), stock.end(), '\n'), std::ssize(kRighe));

    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db()).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(Read(QStringLiteral("PRAGMA user_version"), h), QStringLiteral("9"));
    EXPECT_EQ(dbschema::mancanze(h, 8), QString());
    EXPECT_EQ(Contents(h).filter(QRegularExpression(QStringLiteral("^(?!MAGAZZINIC\\|)"))), altre);
    for (const Riga& r : kRighe) {
        SCOPED_TRACE(QStringLiteral("site %1 article %2").arg(r.sito).arg(r.articolo).toStdString());
        const QString dove = QStringLiteral(" FROM MAGAZZINIC WHERE IDCANT = %1 AND IDART = %2").arg(r.sito).arg(r.articolo);
        EXPECT_DOUBLE_EQ(Read(QStringLiteral("SELECT QCARICO") + dove, h).toDouble(), r.carico);
        EXPECT_DOUBLE_EQ(Read(QStringLiteral("SELECT QSCARICO") + dove, h).toDouble(), r.scarico);
        EXPECT_DOUBLE_EQ(Read(QStringLiteral("SELECT QGIACE") + dove, h).toDouble(), r.giacenza);
        EXPECT_EQ(Read(QStringLiteral("SELECT typeof(QCARICO) || typeof(QSCARICO) || typeof(QGIACE)") + dove, h),
                  QStringLiteral("realrealreal"));
    }
    // The initial quantity is the office's own: an empty one stays empty.
    EXPECT_EQ(Read(QStringLiteral("SELECT count(*) FROM MAGAZZINIC WHERE QINIZ IS NULL"), h), QStringLiteral("2"));
    sqlite3_close(h);
}

// A file whose stock already holds what the lines give (the program recomputed it) is left as it is:
// no stock row is written, by this upgrade or by a second one.
TEST_F(UpgradeStockTest, StockAlreadyRightIsNotWritten)
{
    RicalcoloDelProgramma(db());
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db()).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(Sql(h, QStringLiteral("CREATE TABLE SCRITTE (R INTEGER); CREATE TRIGGER TR_SCRITTE AFTER UPDATE ON "
                                    "MAGAZZINIC BEGIN INSERT INTO SCRITTE VALUES (NEW.rowid); END")),
              QString());
    const QStringList before = Contents(h);
    sqlite3_close(h);
    const std::string stock = Magazzino(db());

    for (int volta = 1; volta <= 2; ++volta) {
        SCOPED_TRACE(volta);
        const auto [rc, output] = Upgrade(db());
        ASSERT_EQ(rc, 0) << qPrintable(output);
        EXPECT_EQ(Magazzino(db()), stock);
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db()).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(Read(QStringLiteral("PRAGMA user_version"), h), QStringLiteral("9"));
        EXPECT_EQ(Read(QStringLiteral("SELECT count(*) FROM SCRITTE"), h), QStringLiteral("0"));
        EXPECT_EQ(Contents(h), before);
        EXPECT_EQ(Sql(h, QStringLiteral("PRAGMA user_version = 7")), QString());
        sqlite3_close(h);
    }
}

// On a large firm the stock step takes seconds: the tool says first not to close the program, then
// how many stock rows it has written, a line each tenth of the way when the output is no terminal.
// 5,000 rows of pairs go in batches of 2,000, and every one of them is written; a row without a
// site is no pair and is not counted. A file already at the version prints nothing.
TEST_F(UpgradeStockTest, ALongStepSaysHowFarItHasGot)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db()).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // 4,991 pairs of site 9 without a line, their loads left at 1: the recompute gives 0, 0 and the
    // initial 2.
    ASSERT_EQ(Sql(h, QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE) WITH "
                                    "RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 4991) SELECT "
                                    "9, 1000 + I, 2, 1, 0, 3 FROM N; INSERT INTO MAGAZZINIC (IDCANT, IDART, QCARICO) "
                                    "VALUES (NULL, 10, 1)")),
              QString());
    sqlite3_close(h);

    const auto [rc, output] = Upgrade(db());
    ASSERT_EQ(rc, 0) << qPrintable(output);
    const QStringList righe = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(righe.mid(0, 6), (QStringList{QStringLiteral("Aggiornamento del database in corso: non chiudere il programma."),
                                            QStringLiteral("  passo 1 di 2..."),
                                            QStringLiteral("  passo 1 di 2: righe 2.000 di 5.000 (40%)"),
                                            QStringLiteral("  passo 1 di 2: righe 4.000 di 5.000 (80%)"),
                                            QStringLiteral("  passo 1 di 2: righe 5.000 di 5.000 (100%)"),
                                            QStringLiteral("  passo 2 di 2...")}))
        << qPrintable(output);
    ASSERT_EQ(righe.size(), 7) << qPrintable(output);
    EXPECT_TRUE(righe[6].startsWith(QStringLiteral("zelmor_mkdb: il database "))) << qPrintable(output);

    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db()).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(Read(QStringLiteral("SELECT count(*) FROM MAGAZZINIC WHERE IDCANT = 9 AND QCARICO = 0 AND QSCARICO = 0 "
                                  "AND QGIACE = 2"),
                   h),
              QStringLiteral("4991"));
    EXPECT_EQ(Read(QStringLiteral("SELECT count(*) FROM MAGAZZINIC WHERE IDCANT IS NULL AND QCARICO = 1"), h),
              QStringLiteral("1"));
    sqlite3_close(h);

    const auto [rc2, output2] = Upgrade(db());
    EXPECT_EQ(rc2, 0);
    EXPECT_EQ(output2, QString());
}

// A file of a newer version, or one that is no database, is left exactly as it is.
TEST_F(UpgradeTest, RefusesWhatItCannotUpgradeAndTouchesNothing)
{
    {
        CDaoDatabase db;
        db.Open(path);
        ASSERT_EQ(Sql(db.handle(), QStringLiteral("PRAGMA user_version = 99")), QString());
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    const auto [rc, output] = Upgrade(path);
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(output.contains(QStringLiteral("più recente (99)"))) << qPrintable(output);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    f.close();

    const QString missing = dir.filePath(QStringLiteral("none.dat"));
    EXPECT_EQ(Upgrade(missing).first, 1);
    EXPECT_FALSE(QFile::exists(missing));
}

// The template database is made at the current version: the upgrade has nothing to do.
TEST(UpgradeTemplate, NewDatabaseIsAtTheCurrentVersion)
{
    testenv::ProgramFolder folder;
    const auto [rc, output] = Upgrade(folder.databasePath());
    EXPECT_EQ(rc, 0) << qPrintable(output);
    EXPECT_TRUE(output.isEmpty()) << qPrintable(output);
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(folder.databasePath()).constData(), &h, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    EXPECT_EQ(Read(QStringLiteral("PRAGMA user_version"), h), QStringLiteral("9"));
    sqlite3_close(h);
}
