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
// then says what is wrong when it starts. A file another program holds is waited for, with a
// line that says so, for at most a minute: still held, it is left as it is with a line saying so
// and exit status 3 (the program then waits for it in its own window). While the steps run, the
// office is told on standard output not to close the program, and how far each step has got.
#include "SchemaDatabase.h"
#include "platform/dao/Dao.h"
#include "platform/dao/FileDatabase.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include <unistd.h>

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

// A count with its thousands grouped, as the office reads figures (41.000).
QString raggruppato(qint64 n)
{
    QString s = QString::number(n);
    for (qsizetype i = s.size() - 3; i > (n < 0 ? 1 : 0); i -= 3)
        s.insert(i, QLatin1Char('.'));
    return s;
}

// How far the upgrade has got, on standard output: each step as it begins and, for a step that
// works through rows, the rows written of its rows. On a terminal the step's line is written over
// as it grows; elsewhere (a log) a line comes at each tenth of the way, so that the log stays short.
class Avanzamento
{
public:
    Avanzamento() : m_bTerminale(isatty(fileno(stdout)) == 1) {}
    // The line written over is ended before the tool's last line.
    void fine() { chiudiRiga(); }

    void operator()(int passo, int passi, qint64 fatte, qint64 totali)
    {
        const QString inizio = QStringLiteral("  passo %1 di %2").arg(passo).arg(passi);
        if (totali <= 0) {
            if (fatte == 0) scrivi(inizio + QStringLiteral("..."), true);
            return;
        }
        const int percento = int(std::min<qint64>(100, fatte * 100 / totali));
        if (m_nPercento >= 0 && (m_bTerminale ? percento == m_nPercento : percento / 10 == m_nPercento / 10)) return;
        m_nPercento = percento;
        scrivi(inizio + QStringLiteral(": righe %1 di %2 (%3%)").arg(raggruppato(fatte), raggruppato(totali)).arg(percento),
               false);
    }

private:
    void scrivi(const QString& riga, bool bNuovoPasso)
    {
        if (bNuovoPasso) m_nPercento = -1;
        if (!m_bTerminale) {
            std::printf("%s\n", qPrintable(riga));
        } else {
            // The new text over the old one, padded where the old one was longer.
            if (bNuovoPasso) chiudiRiga();
            const QByteArray testo = riga.toUtf8();
            std::printf("\r%s%*s", testo.constData(), int(std::max<qsizetype>(0, m_nLunghezza - riga.size())), "");
            m_nLunghezza = riga.size();
        }
        std::fflush(stdout);
    }

    void chiudiRiga()
    {
        if (m_bTerminale && m_nLunghezza > 0) std::printf("\n");
        m_nLunghezza = 0;
        std::fflush(stdout);
    }

    const bool m_bTerminale;
    int m_nPercento = -1;
    qsizetype m_nLunghezza = 0;
};

// How long a file another program holds is waited for; a test build of the tool waits less.
#ifndef ZELMOR_MKDB_ATTESA_MS
#define ZELMOR_MKDB_ATTESA_MS 60000
#endif
constexpr qint64 kAttesaMs = ZELMOR_MKDB_ATTESA_MS;

// The exit status of a file left as it is because another program held it throughout the wait.
constexpr int kEsitoTenuto = 3;

// The wait for a file another program holds: said once on the terminal, then tried again every
// moment until the file is free or the time is up.
class Attesa
{
public:
    explicit Attesa(const QString& path) : m_path(path) { m_tempo.start(); }

    // True when the caller may try again: the line is said the first time, and a moment passes.
    bool ancora()
    {
        if (m_tempo.elapsed() >= kAttesaMs) return false;
        if (!m_bDetto) {
            std::printf("Il database %s è in uso da un altro programma: attendo che lo lasci libero (al massimo %d "
                        "secondi, Ctrl+C per smettere).\n",
                        qPrintable(m_path), int(kAttesaMs / 1000));
            std::fflush(stdout);
            m_bDetto = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return true;
    }

    QString messaggio() const
    {
        return QStringLiteral("il database %1 è in uso da un altro programma, che lo tiene bloccato da più di %2 "
                              "secondi: lasciato com'è, nulla è stato scritto. Il programma attenderà che sia libero.")
            .arg(m_path)
            .arg(kAttesaMs / 1000);
    }

private:
    const QString m_path;
    QElapsedTimer m_tempo;
    bool m_bDetto = false;
};

bool setVersion(sqlite3* db, int version, QString* message)
{
    return dbschema::esegui(db, QStringLiteral("PRAGMA user_version = %1").arg(version), message);
}

// Brings the database at path to the current version; false (with the message set, one Italian
// line) when it is left as it is, `tenuto` set when another program held it throughout the wait.
// `done` receives the steps run. An up-to-date database is only read: nothing is written when no
// step is due.
bool upgrade(const QString& path, int* done, QString* message, bool* tenuto)
{
    *done = 0;
    *tenuto = false;
    CDaoDatabase db;
    int from = 0;
    Attesa attesa(path);
    for (;;) {
        // A held file is no unreadable one: it is looked at without waiting, and waited for.
        if (DatabaseTenuto(path)) {
            if (attesa.ancora()) continue;
            *tenuto = true;
            *message = attesa.messaggio();
            return false;
        }
        try {
            db.Open(path, false, false, QString());
            if (!dbschema::leggiVersione(db.handle(), &from, message))
                throw CDaoException((sqlite3_errcode(db.handle()) & 0xff) == SQLITE_BUSY ? DAOERR_LOCKED : 0,
                                    *message);
            break;
        } catch (const CDaoException& e) {
            db.Close();
            // Taken again between the look and the opening, past the engine's own wait.
            if (e.m_lErrorCode == DAOERR_LOCKED) {
                if (attesa.ancora()) continue;
                *tenuto = true;
                *message = attesa.messaggio();
                return false;
            }
            *message = QStringLiteral("il file %1 non è un database leggibile (vuoto, danneggiato o di altro tipo): "
                                      "lasciato com'è.")
                           .arg(path);
            return false;
        }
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
    // Another program in the middle of a write keeps the file from the steps: waited for too.
    while (!dbschema::esegui(h, "BEGIN IMMEDIATE", &engine)) {
        if ((sqlite3_errcode(h) & 0xff) != SQLITE_BUSY) {
            *message = QStringLiteral("il database %1 non si è potuto aggiornare (cartella o disco non scrivibili): "
                                      "lasciato com'è.")
                           .arg(path);
            return false;
        }
        if (!attesa.ancora()) {
            *tenuto = true;
            *message = attesa.messaggio();
            return false;
        }
    }
    int step = 0;
    // On a large firm the steps take seconds: the office is told before the first one begins, so
    // that a silent terminal is not taken for a hung start.
    std::printf("Aggiornamento del database in corso: non chiudere il programma.\n");
    std::fflush(stdout);
    Avanzamento avanzamento;
    // The version is read again inside the transaction, which no other writer can then change.
    bool ok = dbschema::leggiVersione(h, &from, &engine) &&
              from < dbschema::versioneCorrente() &&
              dbschema::eseguiPassi(h, from, &step, &engine, std::ref(avanzamento)) &&
              dbschema::esegui(h, "COMMIT", &engine);
    avanzamento.fine();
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
        bool tenuto = false;
        if (!upgrade(path, &done, &message, &tenuto)) {
            fail(message);
            return tenuto ? kEsitoTenuto : 1;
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
