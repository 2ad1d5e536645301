// zelmor_mkdb: makes the program's database from its schema and shipped rows.
//
//   zelmor_mkdb TARGET SQLFILE...
//
// Runs the SQL files in order, in one transaction, on a new database created through the database
// layer (so the connection knows the program's collation and functions). The file is written under
// a temporary name and renamed at the end: a failed run leaves nothing behind. An existing TARGET
// is never touched, since it may hold a user's data.
#include "platform/dao/Dao.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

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
    return exec(db.handle(), "COMMIT", message);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        fail(QStringLiteral("usage: zelmor_mkdb TARGET SQLFILE..."));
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
