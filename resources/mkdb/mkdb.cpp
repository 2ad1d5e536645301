// zelmor_mkdb: makes the program's database from its schema and shipped rows, and brings an
// existing database up to the current schema version.
//
//   zelmor_mkdb TARGET SQLFILE...
//   zelmor_mkdb --upgrade DATABASE
//
// Making: runs the SQL files in order, in one transaction, on a new database created through the
// database layer (so the connection knows the program's collation and functions), and records the
// current schema version. The file is written under a temporary name and renamed at the end: a
// failed run leaves nothing behind. An existing TARGET is never touched, since it may hold a user's
// data.
//
// Upgrading: the database records its version in PRAGMA user_version (0 before versions were
// kept). The numbered steps from that version on run in one transaction, together with the new
// version: a failed step leaves the file as it was. The program itself never alters a table.
#include "platform/dao/Dao.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

void fail(const QString& message)
{
    std::fprintf(stderr, "zelmor_mkdb: %s\n", qPrintable(message));
}

// Runs one SQL file; false (with the message set) when a statement fails.
bool runFile(sqlite3* db, const QString& path, QString* message)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *message = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray sql = file.readAll();
    char* error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        *message = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(error ? error : "unknown error"));
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool exec(sqlite3* db, const char* sql, QString* message)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        *message = QString::fromUtf8(error ? error : "unknown error");
        sqlite3_free(error);
        return false;
    }
    return true;
}

// Runs one statement with the connection's error as the message.
bool execQ(sqlite3* db, const QString& sql, QString* message)
{
    return exec(db, sql.toUtf8().constData(), message);
}

// The rows of a one-column query, as text.
bool column(sqlite3* db, const QString& sql, QStringList* values, QString* message)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        *message = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        *values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        *message = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Each index ("NAME ON TABLE (COLUMNS)") made anew under its name, whatever it was before.
bool replaceIndexes(sqlite3* db, const std::vector<const char*>& indexes, QString* message)
{
    for (const char* ix : indexes) {
        const QString def = QString::fromLatin1(ix);
        const QString name = def.section(QLatin1Char(' '), 0, 0);
        if (!execQ(db, QStringLiteral("DROP INDEX IF EXISTS ") + name, message) ||
            !execQ(db, QStringLiteral("CREATE INDEX ") + def, message))
            return false;
    }
    return true;
}

// Step 1. Text columns move from the program's own collation to SQLite's NOCASE, so that the
// standard sqlite3 tool reads and checks the file (the program adds its folding of accented
// letters in its statements); number columns are checked without a three-value list, which made
// every written row slow; and the indexes the stock sums and the site and document windows read
// are made. A column's collation can only change by rebuilding its table: each table is copied
// into a new one of the new definition, in rowid order, and takes back its name, indexes, triggers
// and the last identity it gave, so that no identity is ever given again.
bool step1(sqlite3* db, QString* message)
{
    QStringList tables;
    if (!column(db,
                QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                               "ORDER BY name"),
                &tables, message))
        return false;
    static const QRegularExpression check(
        QStringLiteral(R"(CHECK \(typeof\((\w+)\) IN \('integer', 'real', 'null'\)\))"));
    for (const QString& table : tables) {
        QStringList sql, dependent, sequence;
        if (!column(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=") + quoted(table),
                    &sql, message) ||
            !column(db,
                    QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND sql IS NOT "
                                   "NULL AND tbl_name=") +
                        quoted(table) + QStringLiteral(" ORDER BY type, name"),
                    &dependent, message) ||
            !column(db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=") + quoted(table), &sequence,
                    message))
            return false;
        QString definition = sql.value(0);
        definition.replace(QStringLiteral("COLLATE JETNOCASE"), QStringLiteral("COLLATE NOCASE"));
        definition.replace(check, QStringLiteral(R"(CHECK (\1 IS NULL OR typeof(\1) IN ('integer', 'real')))"));
        if (definition == sql.value(0)) continue; // nothing in it changes
        const QString temp = QStringLiteral("zelmor_upgrade_") + table;
        static const QRegularExpression head(QStringLiteral(R"(^CREATE TABLE\s+("[^"]+"|\S+))"));
        definition.replace(head, QStringLiteral("CREATE TABLE \"%1\"").arg(temp));
        if (!execQ(db, definition, message) ||
            !execQ(db, QStringLiteral("INSERT INTO \"%1\" SELECT * FROM \"%2\" ORDER BY rowid").arg(temp, table),
                   message) ||
            !execQ(db, QStringLiteral("DROP TABLE \"%1\"").arg(table), message) ||
            !execQ(db, QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(temp, table), message))
            return false;
        for (QString d : dependent) {
            d.replace(QStringLiteral("COLLATE JETNOCASE"), QStringLiteral("COLLATE NOCASE"));
            if (!execQ(db, d, message)) return false;
        }
        // The copy leaves a sequence row even for a table that never gave an identity: it goes.
        if (sequence.isEmpty() &&
            !execQ(db, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ") + quoted(table), message))
            return false;
        if (!sequence.isEmpty() &&
            !execQ(db,
                   QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, %1) WHERE name = %2; "
                                  "INSERT INTO sqlite_sequence (name, seq) SELECT %2, %1 WHERE NOT EXISTS "
                                  "(SELECT 1 FROM sqlite_sequence WHERE name = %2)")
                       .arg(sequence.first(), quoted(table)),
                   message))
            return false;
    }
    static const std::vector<const char*> indexes = {
        "IX_PREVENTIVIEL_IDPREV ON PREVENTIVIEL (IDPREV, TIPO, IMPONIBILE)",
        "IX_SAL_IDCANTIERE ON SAL (IDCANTIERE, PREZZO, QUANTITA, SAL, SCONTO)",
        "IX_FATTUREV_IDCANT ON FATTUREV (IDCANT, TOTALE, IMPONIBILE)",
        "IX_FATTUREVEL_IDCANT ON FATTUREVEL (IDCANT, IDARTSER)",
        "IX_DDTVENEL_IDCANTDA ON DDTVENEL (IDCANTDA, IDART)",
        "IX_DDTVENEL_IDCANTA ON DDTVENEL (IDCANTA, IDART)",
        "IX_PAGAMENTI_IDCOL ON PAGAMENTI (IDCOL, TIPO, IMPORTO)",
        "IX_DDTACQEL_IDCANTIERE ON DDTACQEL (IDCANTIERE, IDART)",
    };
    return replaceIndexes(db, indexes, message);
}

// Step 2: the stock sums of a (site, article) pair read their quantities from the indexes alone.
bool step2(sqlite3* db, QString* message)
{
    static const std::vector<const char*> indexes = {
        "IX_DDTVENEL_IDCANTDA ON DDTVENEL (IDCANTDA, IDART, IDDDTV, QUANTITA)",
        "IX_DDTVENEL_IDCANTA ON DDTVENEL (IDCANTA, IDART, IDDDTV, QUANTITA)",
        "IX_DDTACQEL_IDCANTIERE ON DDTACQEL (IDCANTIERE, IDART, IDDDT, QUANTITA)",
    };
    return replaceIndexes(db, indexes, message);
}

// The upgrade steps in order: step n brings version n-1 to version n.
const std::vector<std::function<bool(sqlite3*, QString*)>>& steps()
{
    static const std::vector<std::function<bool(sqlite3*, QString*)>> all{step1, step2};
    return all;
}

int currentVersion()
{
    return int(steps().size());
}

bool setVersion(sqlite3* db, int version, QString* message)
{
    return execQ(db, QStringLiteral("PRAGMA user_version = %1").arg(version), message);
}

// Brings the database at path to the current version; false (with the message set) on failure.
// `done` receives the steps run.
bool upgrade(const QString& path, int* done, QString* message)
{
    *done = 0;
    CDaoDatabase db;
    try {
        db.Open(path, true, false, QString());
    } catch (const CDaoException& e) {
        *message = QStringLiteral("cannot open %1: %2").arg(path, e.m_strDescription);
        return false;
    }
    sqlite3* h = db.handle();
    QStringList v;
    if (!exec(h, "BEGIN IMMEDIATE", message)) return false;
    if (!column(h, QStringLiteral("PRAGMA user_version"), &v, message)) {
        QString ignored;
        exec(h, "ROLLBACK", &ignored);
        return false;
    }
    const int from = v.value(0).toInt();
    if (from > currentVersion()) {
        *message = QStringLiteral("%1 is of schema version %2, newer than this program's %3: left as it is")
                       .arg(path)
                       .arg(from)
                       .arg(currentVersion());
        QString ignored;
        exec(h, "ROLLBACK", &ignored);
        return false;
    }
    for (int n = from; n < currentVersion(); ++n) {
        if (!steps()[size_t(n)](h, message)) {
            *message = QStringLiteral("step %1: %2").arg(n + 1).arg(*message);
            QString ignored;
            exec(h, "ROLLBACK", &ignored);
            return false;
        }
    }
    if (!setVersion(h, currentVersion(), message) || !exec(h, "COMMIT", message)) {
        QString ignored;
        exec(h, "ROLLBACK", &ignored);
        return false;
    }
    *done = currentVersion() - from;
    return true;
}

// Creates the database at path from the files; false (with the message set) on failure.
bool build(const QString& path, const QStringList& files, QString* message)
{
    CDaoDatabase db;
    try {
        db.Create(path);
    } catch (const CDaoException& e) {
        *message = QStringLiteral("cannot create %1: %2").arg(path, e.m_strDescription);
        return false;
    }
    if (!exec(db.handle(), "BEGIN", message)) return false;
    for (const QString& f : files) {
        if (!runFile(db.handle(), f, message)) {
            QString ignored;
            exec(db.handle(), "ROLLBACK", &ignored);
            return false;
        }
    }
    // A new database is made at the current version: no step applies to it.
    if (!setVersion(db.handle(), currentVersion(), message)) {
        QString ignored;
        exec(db.handle(), "ROLLBACK", &ignored);
        return false;
    }
    return exec(db.handle(), "COMMIT", message);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args.first() == QLatin1String("--upgrade")) {
        const QString path = QFileInfo(args.at(1)).absoluteFilePath();
        if (!QFileInfo::exists(path)) {
            fail(QStringLiteral("%1 does not exist").arg(path));
            return 1;
        }
        int done = 0;
        QString message;
        if (!upgrade(path, &done, &message)) {
            fail(message);
            return 1;
        }
        if (done > 0) std::printf("zelmor_mkdb: %s upgraded to schema version %d\n", qPrintable(path), currentVersion());
        return 0;
    }
    if (args.size() < 2) {
        fail(QStringLiteral("usage: zelmor_mkdb TARGET SQLFILE... | zelmor_mkdb --upgrade DATABASE"));
        return 2;
    }
    const QString target = QFileInfo(args.takeFirst()).absoluteFilePath();
    if (QFileInfo::exists(target)) {
        std::printf("zelmor_mkdb: %s exists, left as it is\n", qPrintable(target));
        return 0;
    }

    const QString temp = target + QStringLiteral(".mkdb%1").arg(QCoreApplication::applicationPid());
    QFile::remove(temp);
    QString message;
    if (!build(temp, args, &message)) {
        QFile::remove(temp);
        QFile::remove(temp + QStringLiteral("-journal"));
        fail(message);
        return 1;
    }
    // QFile::rename refuses to replace a file that appeared meanwhile.
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        fail(QStringLiteral("cannot rename the new database to %1").arg(target));
        return 1;
    }
    return 0;
}
