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
// version: a failed step leaves the file as it was. A database already at the version is only
// read; one that cannot or must not be upgraded (unreadable, not the program's, newer, read-only)
// is left as it is with one Italian line on standard error and exit status 1, and the program
// then says what is wrong when it starts.
#include "SchemaDatabase.h"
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

bool setVersion(sqlite3* db, int version, QString* message)
{
    return dbschema::esegui(db, QStringLiteral("PRAGMA user_version = %1").arg(version), message);
}

// Brings the database at path to the current version; false (with the message set, one Italian
// line) when it is left as it is. `done` receives the steps run. An up-to-date database is only
// read: nothing is written when no step is due.
bool upgrade(const QString& path, int* done, QString* message)
{
    *done = 0;
    CDaoDatabase db;
    int from = 0;
    try {
        db.Open(path, false, false, QString());
        if (!dbschema::leggiVersione(db.handle(), &from, message)) throw CDaoException(0, *message);
    } catch (const CDaoException&) {
        *message = QStringLiteral("il file %1 non è un database leggibile (vuoto, danneggiato o di altro tipo): "
                                  "lasciato com'è.")
                       .arg(path);
        return false;
    }
    if (from == dbschema::versioneCorrente()) return true;
    if (from > dbschema::versioneCorrente()) {
        *message = QStringLiteral("il database %1 è di una versione più recente (%2) di quella di questo "
                                  "programma (%3): lasciato com'è.")
                       .arg(path)
                       .arg(from)
                       .arg(dbschema::versioneCorrente());
        return false;
    }
    sqlite3* h = db.handle();
    if (const QString manca = dbschema::mancanze(h, from); !manca.isEmpty()) {
        *message = QStringLiteral("il file %1 non è il database del programma (%2): lasciato com'è.").arg(path, manca);
        return false;
    }
    if (sqlite3_db_readonly(h, "main") == 1) {
        *message = QStringLiteral("il database %1 è in sola lettura: non è stato aggiornato alla versione %2.")
                       .arg(path)
                       .arg(dbschema::versioneCorrente());
        return false;
    }
    QString engine;
    int step = 0;
    // The version is read again inside the transaction, which no other writer can then change.
    bool ok = dbschema::esegui(h, "BEGIN IMMEDIATE", &engine) && dbschema::leggiVersione(h, &from, &engine) &&
              from < dbschema::versioneCorrente() && dbschema::eseguiPassi(h, from, &step, &engine) &&
              dbschema::esegui(h, "COMMIT", &engine);
    if (!ok) {
        QString ignored;
        dbschema::esegui(h, "ROLLBACK", &ignored);
        *message = step > 0 ? QStringLiteral("il passo %1 dell'aggiornamento del database %2 non è riuscito: "
                                             "lasciato com'è.")
                                  .arg(step)
                                  .arg(path)
                            : QStringLiteral("il database %1 non si è potuto aggiornare (cartella o disco non "
                                             "scrivibili, o file in uso): lasciato com'è.")
                                  .arg(path);
        return false;
    }
    *done = dbschema::versioneCorrente() - from;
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
    if (!dbschema::esegui(db.handle(), "BEGIN", message)) return false;
    for (const QString& f : files) {
        if (!runFile(db.handle(), f, message)) {
            QString ignored;
            dbschema::esegui(db.handle(), "ROLLBACK", &ignored);
            return false;
        }
    }
    // A new database is made at the current version: no step applies to it.
    if (!setVersion(db.handle(), dbschema::versioneCorrente(), message)) {
        QString ignored;
        dbschema::esegui(db.handle(), "ROLLBACK", &ignored);
        return false;
    }
    return dbschema::esegui(db.handle(), "COMMIT", message);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args.first() == QLatin1String("--upgrade")) {
        const QString path = QFileInfo(args.at(1)).absoluteFilePath();
        if (!QFileInfo::exists(path)) {
            fail(QStringLiteral("il database %1 non esiste.").arg(path));
            return 1;
        }
        int done = 0;
        QString message;
        if (!upgrade(path, &done, &message)) {
            fail(message);
            return 1;
        }
        if (done > 0) std::printf("zelmor_mkdb: il database %s è stato aggiornato alla versione %d.\n", qPrintable(path),
                                  dbschema::versioneCorrente());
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
