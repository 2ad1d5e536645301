// The start script after the build (scripts/start.sh, which run.sh ends with): whatever the
// database it finds, it starts the program, which says itself what is wrong; the database tool
// leaves a database it cannot or must not upgrade as it is with one Italian line, and writes
// nothing to one that is up to date. The program is a stub that records that it ran.
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace {

// An unreadable or absent file gives "<manca>", not empty bytes, so a program that never ran fails
// the marker comparison with a readable value and an empty database still counts as existing.
QByteArray Leggi(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

// A failed ASSERT leaves only this helper: the caller carries on, with the failure recorded.
void Scrivi(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    f.write(content);
}

// This writes to the database file, so it has to come before the file is made read-only and before
// its bytes and time are noted.
void Versione(const QString& db, int v)
{
    sqlite3* h = nullptr;
    sqlite3_open(QFile::encodeName(db).constData(), &h);
    sqlite3_exec(h, QStringLiteral("PRAGMA user_version = %1").arg(v).toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

bool Immutabile(const QString& path, bool on, bool tutto = false)
{
    return testenv::setReadOnly(path, on, tutto);
}

// Build tree, installation folder and marker sit side by side in one temporary folder. The marker
// must stay outside dest(), or the stub could not write it once that folder is read-only.
class AvvioScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A build tree of its own: the stub program, the template database, the real tool.
        const QString prog = m_dir.path() + QStringLiteral("/build/program");
        QDir().mkpath(prog + QStringLiteral("/config"));
        QDir().mkpath(m_dir.path() + QStringLiteral("/build/resources"));
        // The stub appends its working directory, so one start from dest() leaves exactly one
        // line; a second start would add another and fail the comparison.
        Scrivi(prog + QStringLiteral("/zelmor"),
               QStringLiteral("#!/bin/sh\necho \"$PWD\" >> '%1'\n").arg(marcatore()).toUtf8());
        QFile::setPermissions(prog + QStringLiteral("/zelmor"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ASSERT_TRUE(QFile::copy(testenv::templateDatabase(), prog + QStringLiteral("/config/ZelmorQuadrella.dat")));
        ASSERT_TRUE(QFile::link(QStringLiteral(ZELMOR_MKDB),
                                m_dir.path() + QStringLiteral("/build/resources/zelmor_mkdb")));
        // The database cases put their file here before the script has run, so the folder must
        // already exist.
        QDir().mkpath(dest() + QStringLiteral("/config"));
    }
    // Runs after a failed assertion too, and lifts the read-only state before m_dir is destroyed,
    // which could not delete the files otherwise.
    void TearDown() override { Immutabile(dest(), false, true); }

    QString dest() const { return m_dir.path() + QStringLiteral("/Zelmor"); }
    QString db() const { return dest() + QStringLiteral("/config/ZelmorQuadrella.dat"); }
    QString marcatore() const { return m_dir.path() + QStringLiteral("/avviato"); }

    // Runs the script: its exit status and what it printed.
    std::pair<int, QString> avvia()
    {
        // Without this, the marker of an earlier run in the same test would pass for a new start.
        QFile::remove(marcatore());
        QProcess p;
        // Both output streams are merged, so a stray line on either one breaks the checks on the
        // output.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {testenv::sourceDir() + QStringLiteral("/scripts/start.sh"),
                                         m_dir.path() + QStringLiteral("/build"), dest()});
        if (!p.waitForFinished(60000)) return {-1, QStringLiteral("<non finito>")};
        return {p.exitCode(), QString::fromUtf8(p.readAll())};
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(AvvioScriptTest, OgniDatabaseLasciaPartireIlProgramma)
{
    if (!testenv::canSetReadOnly()) GTEST_SKIP() << "no way to make a file read-only here";
    struct Caso
    {
        const char* nome;
        std::function<void(const QString&)> prepara;
        const char* riga; // the one line, %1 the database; nullptr: nothing to say
    };
    const QString modello = testenv::templateDatabase();
    // SQLite takes a zero-length file as a valid empty database, so "vuoto" expects the missing
    // table, while "testo" expects the unreadable file. Versions 1 and 10 lie on either side of
    // the 9 named in the messages; a new schema version means changing these too.
    const Caso casi[] = {
        {"aggiornato", [&](const QString& p) { QFile::copy(modello, p); }, nullptr},
        {"aggiornato in sola lettura",
         [&](const QString& p) {
             QFile::copy(modello, p);
             Immutabile(p, true);
         },
         nullptr},
        {"vecchio in sola lettura",
         [&](const QString& p) {
             QFile::copy(modello, p);
             Versione(p, 1);
             Immutabile(p, true);
         },
         "il database %1 è in sola lettura: non è stato aggiornato alla versione 9."},
        {"vuoto", [](const QString& p) { Scrivi(p, ""); },
         "il file %1 non è il database del programma (manca la tabella INTESTA): lasciato com'è."},
        {"testo", [](const QString& p) { Scrivi(p, "non sono un database\n"); },
         "il file %1 non è un database leggibile (vuoto, danneggiato o di altro tipo): lasciato com'è."},
        {"intestazione rovinata",
         [&](const QString& p) {
             QFile::copy(modello, p);
             QFile f(p);
             f.open(QIODevice::ReadWrite);
             // ReadWrite does not truncate: only the 16 bytes of the SQLite signature are
             // overwritten and the pages after them stay intact.
             f.write(QByteArray(16, 'x'));
         },
         "il file %1 non è un database leggibile (vuoto, danneggiato o di altro tipo): lasciato com'è."},
        {"più recente",
         [&](const QString& p) {
             QFile::copy(modello, p);
             Versione(p, 10);
         },
         "il database %1 è di una versione più recente (10) di quella di questo programma (9): lasciato com'è."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The previous case may have left its file read-only. It must also be gone before the next
        // one, because QFile::copy does not overwrite.
        Immutabile(db(), false);
        QFile::remove(db());
        c.prepara(db());
        const QByteArray prima = Leggi(db());
        const QDateTime ora = QFileInfo(db()).lastModified();
        const auto [rc, output] = avvia();
        EXPECT_EQ(rc, 0) << qPrintable(output);
        EXPECT_EQ(Leggi(marcatore()), dest().toUtf8() + '\n') << qPrintable(output);
        const QStringList righe = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (c.riga) {
            // ASSERT, since righe[0] needs a line to exist; a failure here also ends the remaining
            // cases.
            ASSERT_EQ(righe.size(), 1) << qPrintable(output);
            EXPECT_EQ(righe[0], QStringLiteral("zelmor_mkdb: ") + QString::fromUtf8(c.riga).arg(db()));
        } else {
            EXPECT_TRUE(righe.isEmpty()) << qPrintable(output);
        }
        // Left as it was, to the byte and the time.
        EXPECT_EQ(Leggi(db()), prima);
        // The time catches a rewrite with identical bytes, which the comparison of contents would
        // miss.
        EXPECT_EQ(QFileInfo(db()).lastModified(), ora);
    }
}

TEST_F(AvvioScriptTest, UnaCartellaDelProgrammaInSolaLetturaGiaAggiornataParte)
{
    if (!testenv::canSetReadOnly()) GTEST_SKIP() << "no way to make a folder read-only here";
    // The first run, with the folder still writable, brings it up to date; only then is it locked,
    // so the second run has nothing left to write and must stay silent.
    ASSERT_EQ(avvia().first, 0);
    ASSERT_TRUE(Immutabile(dest(), true, true));
    const auto [rc, output] = avvia();
    EXPECT_EQ(rc, 0) << qPrintable(output);
    EXPECT_TRUE(output.isEmpty()) << qPrintable(output);
    EXPECT_EQ(Leggi(marcatore()), dest().toUtf8() + '\n');
}
