// The database tool on a file another program holds as the start script runs it: it says it
// waits, waits, and upgrades once the file is free; held past its whole wait it leaves the file
// as it is, says the file is held and ends with a status of its own, never calling the file
// unreadable or damaged.
#include "SchemaDatabase.h"
#include "support/AltroProgramma.h"
#include "platform/dao/Dao.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QByteArray Contenuto(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int Versione(const QString& file)
{
    sqlite3* h = nullptr;
    int v = -1;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return v;
}

class UpgradeTenutoTest : public ::testing::Test
{
protected:
    // A file of the first schema, which the tool has every step to write into.
    QString versioneZero(const QString& nome)
    {
        const QString file = QFileInfo(dir.filePath(nome)).absoluteFilePath();
        CDaoDatabase db;
        db.Create(file);
        QFile schema(QStringLiteral(ZELMOR_SCHEMA_V0));
        EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
        EXPECT_EQ(sqlite3_exec(db.handle(), schema.readAll().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        db.Close();
        EXPECT_EQ(Versione(file), 0);
        return file;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(UpgradeTenutoTest, AttendeIlFileTenutoEPoiLoAggiorna)
{
    // The other program has taken the file whole, or is in the middle of its own write.
    for (const char* presa : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(presa);
        const QString path = versioneZero(QString::fromUtf8(presa).section(u' ', 1) + QStringLiteral(".dat"));
        AltroProgramma altro(path, presa);
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(ZELMOR_MKDB), {QStringLiteral("--upgrade"), path});
        // The tool says it waits before it does anything to the file.
        QByteArray detto;
        while (!detto.contains('\n') && p.state() != QProcess::NotRunning && p.waitForReadyRead(60000))
            detto += p.readAll();
        EXPECT_EQ(QString::fromUtf8(detto),
                  QStringLiteral("Il database %1 è in uso da un altro programma: attendo che lo lasci libero (al "
                                 "massimo 60 secondi, Ctrl+C per smettere).\n")
                      .arg(path));
        EXPECT_EQ(p.state(), QProcess::Running);
        altro.lascia();
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString resto = QString::fromUtf8(detto + p.readAll());
        EXPECT_EQ(p.exitCode(), 0) << qPrintable(resto);
        EXPECT_FALSE(resto.contains(QStringLiteral("leggibile"))) << qPrintable(resto);
        EXPECT_EQ(Versione(path), dbschema::versioneCorrente());
    }
}

TEST_F(UpgradeTenutoTest, TenutoOltreLAttesaLasciaIlFileEDiceChiLoTiene)
{
    const QString path = versioneZero(QStringLiteral("ZelmorQuadrella.dat"));
    const QByteArray prima = Contenuto(path);
    AltroProgramma altro(path, "BEGIN EXCLUSIVE");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(ZELMOR_MKDB_ATTESA_BREVE), {QStringLiteral("--upgrade"), path});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString detto = QString::fromUtf8(p.readAll());
    altro.lascia();
    // A status of its own: neither success nor a file the tool cannot use.
    EXPECT_EQ(p.exitCode(), 3) << qPrintable(detto);
    EXPECT_EQ(detto, QStringLiteral("Il database %1 è in uso da un altro programma: attendo che lo lasci libero (al "
                                    "massimo 2 secondi, Ctrl+C per smettere).\nzelmor_mkdb: il database %1 è in uso "
                                    "da un altro programma, che lo tiene bloccato da più di 2 secondi: lasciato com'è, "
                                    "nulla è stato scritto. Il programma attenderà che sia libero.\n")
                         .arg(path));
    EXPECT_EQ(Contenuto(path), prima);
    EXPECT_EQ(Versione(path), 0);
}
