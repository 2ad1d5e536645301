// The office's data through a second copy of the program, a bad database at start, a backup cut
// short by a crash and a database made writable while the program runs. A second program process
// is this test binary run again as a helper (ProcessoDelProgramma.Aiuto) that starts the program
// or a backup on a folder and waits to be killed.
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "forms/CDlgProgress.h"
#include "forms/DlgMesage.h"
#include "forms/DlgMesageConf.h"
#include "main/DlgArchivi.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/Settings.h"
#include "support/ScriptedDesktop.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <functional>
#include <memory>

#include <unistd.h>

namespace {

QByteArray Leggi(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

void Scrivi(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    f.write(content);
}

bool Immutabile(const QString& path, bool on)
{
    return testenv::setReadOnly(path, on);
}

struct Sblocca
{
    QStringList paths;
    ~Sblocca()
    {
        for (const QString& p : paths)
            Immutabile(p, false);
    }
};

// The start's word on a database folder that takes no new file.
QString CartellaInSolaLettura(const QString& cartella)
{
    return QStringLiteral("La cartella del database\n%1\nè in sola lettura: i dati si possono consultare ma non "
                          "salvare.\n\nPer salvare, rendere scrivibile la cartella.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(cartella)));
}

QString Versione(const QString& db)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QString v;
    if (sqlite3_prepare_v2(h, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = QString::number(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return v;
}

// The company's name in the database at `db`, or "<manca>" when there is none to read.
QString NomeDitta(const QString& db)
{
    if (!QFileInfo(db).isFile()) return QStringLiteral("<manca>");
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QString v = QStringLiteral("<illeggibile>");
    if (sqlite3_prepare_v2(h, "SELECT NOME FROM INTESTA WHERE ID = 1", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return v;
}

void ScriviNomeDitta(const QString& db, const QString& nome)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db).constData(), &h), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, QStringLiteral("UPDATE INTESTA SET NOME = '%1' WHERE ID = 1").arg(nome).toUtf8().constData(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(h);
}

// Every name in `dir`, the hidden ones too.
QStringList Voci(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The program run again as a helper process on `cartella`: "avvio" starts it and keeps its main
// window open; "salva" makes a backup into `destinazione`; "ripetuto" starts it once for every
// line it reads and leaves it at once, printing "fatto" each time. It prints "aperto" once it is
// running, and the text of each box it showed. `temporanea` is its system temporary folder.
class Aiuto
{
public:
    Aiuto(const QString& modo, const QString& cartella, const QString& impostazioni,
          const QString& destinazione = QString(), const QString& temporanea = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZELMOR_AIUTO"), modo);
        env.insert(QStringLiteral("ZELMOR_AIUTO_CARTELLA"), cartella);
        env.insert(QStringLiteral("ZELMOR_AIUTO_IMPOSTAZIONI"), impostazioni);
        env.insert(QStringLiteral("ZELMOR_AIUTO_DESTINAZIONE"), destinazione);
        if (!temporanea.isEmpty()) env.insert(QStringLiteral("TMPDIR"), temporanea);
        m_p.setProcessEnvironment(env);
        m_p.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=ProcessoDelProgramma.Aiuto")});
    }
    ~Aiuto() { uccidi(); }

    // Waits for the helper's line "aperto" (the program is running).
    bool aperto()
    {
        QElapsedTimer t;
        t.start();
        while (!m_out.contains("aperto\n") && t.elapsed() < 20000) {
            if (!m_p.waitForReadyRead(200) && m_p.state() == QProcess::NotRunning) break;
            m_out += m_p.readAllStandardOutput();
        }
        return m_out.contains("aperto\n");
    }
    // Ends the helper as a crash would.
    void uccidi()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished();
        }
    }
    QByteArray output() { return m_out += m_p.readAllStandardOutput(); }
    // Hands the helper one line ("ripetuto": start once more).
    void via()
    {
        m_p.write("via\n");
        m_p.waitForBytesWritten(1000); // now, not when this helper is next waited on
    }
    // Waits until the helper has printed "fatto" `volte` times in all.
    bool fatto(int volte)
    {
        QElapsedTimer t;
        t.start();
        while (m_out.count("fatto\n") < volte && t.elapsed() < 20000) {
            if (!m_p.waitForReadyRead(200) && m_p.state() == QProcess::NotRunning) break;
            m_out += m_p.readAllStandardOutput();
        }
        return m_out.count("fatto\n") >= volte;
    }

private:
    QProcess m_p;
    QByteArray m_out;
};

class DatiAlSicuroTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shell::Settings::setFileForTests(m_impostazioni.path() + QStringLiteral("/settings.ini"));
        folder = std::make_unique<testenv::ProgramFolder>();
        // The main window's background picture, as the layout puts it there.
        ASSERT_TRUE(QFile::copy(testenv::sourceDir() + QStringLiteral("/resources/program/zlmrz.i"),
                                folder->path() + QStringLiteral("zlmrz.i")));
        QDir::setCurrent(folder->path());
        desk = std::make_unique<ScriptedDesktop>();
    }
    void TearDown() override
    {
        theApp.ExitInstance();
        CloseDb(&theApp.m_pDB);
        desk.reset();
        folder.reset();
        shell::Settings::setFileForTests(QString());
        QDir::setCurrent(m_cwd);
    }

    QString impostazioni() const { return m_impostazioni.path() + QStringLiteral("/settings.ini"); }

    // A start while another copy holds the folder: one box, and no database.
    void nonParte()
    {
        desk->boxes.clear();
        EXPECT_FALSE(avvia());
        ASSERT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_EQ(desk->boxes[0].text, QStringLiteral("Il programma è già aperto sulla cartella:\n%1\n\nUsare la "
                                                      "finestra già aperta: questa copia non parte.")
                                           .arg(folder->path()));
        EXPECT_EQ(theApp.m_pDB, nullptr);
    }

    // Starts the program in this process; true when its main window opened (and was then left).
    bool avvia()
    {
        m_aperta = false;
        // The rule a refused start left unused serves this one.
        if (m_regolaSu != desk.get()) {
            m_regolaSu = desk.get();
            desk->onModal<DlgArchivi>(
                [this](DlgArchivi& d) {
                    m_regolaSu = nullptr;
                    m_aperta = true;
                    desk->onModal<DlgMesageConf>([](DlgMesageConf&) { return 1; }, true);
                    d.close();
                    return -1;
                },
                true);
        }
        EXPECT_EQ(theApp.InitInstance(), FALSE);
        return m_aperta;
    }

    QTemporaryDir m_impostazioni;
    QString m_cwd = QDir::currentPath();
    bool m_aperta = false;
    const ScriptedDesktop* m_regolaSu = nullptr; // the desktop that holds avvia's unused rule
    std::unique_ptr<testenv::ProgramFolder> folder;
    std::unique_ptr<ScriptedDesktop> desk;
};

} // namespace

// Run only as the helper process of the tests below.
TEST(ProcessoDelProgramma, Aiuto)
{
    const QString modo = qEnvironmentVariable("ZELMOR_AIUTO");
    if (modo.isEmpty()) GTEST_SKIP() << "helper process of DatiAlSicuroTest";
    shell::setProgramFolderForTests(qEnvironmentVariable("ZELMOR_AIUTO_CARTELLA"));
    shell::Settings::setFileForTests(qEnvironmentVariable("ZELMOR_AIUTO_IMPOSTAZIONI"));
    ScriptedDesktop desk;
    auto aspetta = [] {
        std::printf("aperto\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    };
    if (modo == QLatin1String("avvio")) {
        desk.onModal<DlgArchivi>([&](DlgArchivi&) {
            aspetta();
            return -1;
        });
        theApp.InitInstance();
    } else if (modo == QLatin1String("ripetuto")) {
        desk.onModal<DlgArchivi>([](DlgArchivi&) { return -1; });
        std::printf("aperto\n");
        std::fflush(stdout);
        char riga[16];
        while (std::fgets(riga, sizeof riga, stdin)) {
            theApp.InitInstance();
            theApp.ExitInstance();
            CloseDb(&theApp.m_pDB);
            std::printf("fatto\n");
            std::fflush(stdout);
        }
        return;
    } else {
        OpenDb(&theApp.m_pDB, theApp.m_strDBFile, TRUE);
        desk.answerSaveFile(qEnvironmentVariable("ZELMOR_AIUTO_DESTINAZIONE"));
        desk.onModal<CDlgProgress>([&](CDlgProgress& d) {
            std::printf("aperto\n");
            std::fflush(stdout);
            d.FireTimer(6);
            return IDCANCEL;
        });
        DlgArchivi dlg;
        dlg.OnBnClickedBtncSalva();
    }
    for (const QString& t : desk.boxTexts())
        std::printf("box:%s\n", qPrintable(t));
    std::fflush(stdout);
}

TEST_F(DatiAlSicuroTest, UnaSecondaCopiaNonParteAncheSeLaCartellaNonPrendeFile)
{
    // An administrator's install: the top of the program folder takes no new file, "config" does;
    // or not even "config" does (the lock is then taken on the database file itself).
    if (!testenv::canSetReadOnly()) GTEST_SKIP() << "no way to make a folder read-only here";
    for (const QString& chiusa : {folder->path(), folder->path() + QStringLiteral("config")}) {
        SCOPED_TRACE(qPrintable(chiusa));
        Sblocca sblocca;
        ASSERT_TRUE(Immutabile(chiusa, true));
        sblocca.paths << chiusa;
        Aiuto prima(QStringLiteral("avvio"), folder->path(), impostazioni());
        ASSERT_TRUE(prima.aperto()) << prima.output().constData();
        nonParte();

        // The first copy crashes: the system lets its lock go, and the next start opens; a
        // database whose own folder takes no file cannot be saved, and is said so.
        prima.uccidi();
        desk->boxes.clear();
        EXPECT_TRUE(avvia()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        if (chiusa == folder->path())
            EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        else
            EXPECT_EQ(desk->boxTexts(), QStringList{CartellaInSolaLettura(chiusa)});
        theApp.ExitInstance();
        CloseDb(&theApp.m_pDB);
    }
}

// "config" takes no new file, the database in it is writable: said at start as a read-only file
// is; a save is refused naming the folder, with no restart to advise (none would help), and once
// the folder is writable again the same save goes in.
TEST_F(DatiAlSicuroTest, UnaCartellaDelDatabaseInSolaLetturaDettaAllAvvioESalvando)
{
    if (!testenv::canSetReadOnly()) GTEST_SKIP() << "no way to make a folder read-only here";
    const QString db = folder->databasePath();
    const QString config = QFileInfo(db).absolutePath();
    Sblocca sblocca;
    ASSERT_TRUE(Immutabile(config, true));
    sblocca.paths << config;
    EXPECT_TRUE(avvia());
    EXPECT_EQ(desk->boxTexts(), QStringList{CartellaInSolaLettura(config)});
    ASSERT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());

    desk->boxes.clear();
    theApp.m_strNome = QStringLiteral("Dopo Srl");
    EXPECT_EQ(theApp.DBUpdateIntesta(), -1);
    ASSERT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    const QString& detto = desk->boxes[0].text;
    EXPECT_TRUE(detto.contains(QStringLiteral("Impossibile salvare: la cartella %1 del database non è scrivibile").arg(config)))
        << qPrintable(detto);
    EXPECT_TRUE(detto.endsWith(QStringLiteral("Rendere scrivibile la cartella e ripetere il salvataggio.")))
        << qPrintable(detto);
    EXPECT_FALSE(detto.contains(QStringLiteral("riavvia")) || detto.contains(QStringLiteral("riaprirlo")) ||
                 detto.contains(QStringLiteral("sola lettura")))
        << qPrintable(detto);
    EXPECT_NE(NomeDitta(db), QStringLiteral("Dopo Srl"));

    ASSERT_TRUE(Immutabile(config, false));
    desk->boxes.clear();
    EXPECT_EQ(theApp.DBUpdateIntesta(), 0) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(NomeDitta(db), QStringLiteral("Dopo Srl"));
    theApp.ExitInstance();
    CloseDb(&theApp.m_pDB);
}

TEST_F(DatiAlSicuroTest, UnBloccoSenzaProcessoNonFermaIlProgramma)
{
    // Lock files left by a copy on another computer that has ended (in the form older versions
    // wrote at the top of the folder, and beside the database).
    Scrivi(folder->path() + QStringLiteral("Zelmor.lock"), "4242\nzelmor\naltro-pc\n");
    Scrivi(folder->path() + QStringLiteral("config/Zelmor.lock"), "4242\naltro-pc\n");
    EXPECT_TRUE(avvia());
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    theApp.ExitInstance();
    CloseDb(&theApp.m_pDB);

    // A copy of the folder made while the program runs on it carries no lock.
    Aiuto prima(QStringLiteral("avvio"), folder->path(), impostazioni());
    ASSERT_TRUE(prima.aperto()) << prima.output().constData();
    QTemporaryDir copia;
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), folder->path() + QStringLiteral("."),
                                                       copia.path()}),
              0);
    shell::setProgramFolderForTests(copia.path());
    desk->boxes.clear();
    EXPECT_TRUE(avvia());
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    theApp.ExitInstance();
    CloseDb(&theApp.m_pDB);
}

TEST_F(DatiAlSicuroTest, UnDatabaseInutilizzabileAllAvvioUnSoloMessaggioEInvioNonSalva)
{
    // What an office may find in place of its database.
    const std::pair<const char*, std::function<void(const QString&)>> casi[] = {
        {"il file non è un database o è danneggiato", [](const QString& p) { Scrivi(p, "non sono un database\n"); }},
        {"non è il database del programma: manca la tabella INTESTA", [](const QString& p) { Scrivi(p, ""); }},
        {"il file non è un database o è danneggiato",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write(QByteArray(16, 'x')); // the header's magic text
         }},
        {"il database è di una versione più recente (10) di quella che questo programma conosce (9)",
         [](const QString& p) {
             sqlite3* h = nullptr;
             sqlite3_open(QFile::encodeName(p).constData(), &h);
             sqlite3_exec(h, "PRAGMA user_version = 10", nullptr, nullptr, nullptr);
             sqlite3_close(h);
         }},
        {"non è il database del programma: nella tabella INTESTA manca la colonna NOME",
         [](const QString& p) {
             QFile::remove(p);
             sqlite3* h = nullptr;
             sqlite3_open(QFile::encodeName(p).constData(), &h);
             for (const QString& t : DbProgramTables())
                 sqlite3_exec(h, QStringLiteral("CREATE TABLE %1 (ID INTEGER)").arg(t).toUtf8().constData(), nullptr,
                              nullptr, nullptr);
             sqlite3_close(h);
         }},
    };
    // What Enter would start from the main window: a backup through the real archiver.
    for (const char* f : {"zlmrz.e", "zlmrzl.t"})
        ASSERT_TRUE(QFile::copy(testenv::sourceDir() + QStringLiteral("/resources/program/") + QString::fromLatin1(f),
                                folder->path() + QString::fromLatin1(f)));
    QTemporaryDir fuori;
    const QString db = folder->databasePath();
    const QByteArray buono = Leggi(db);
    for (const auto& [motivo, prepara] : casi) {
        SCOPED_TRACE(motivo);
        Scrivi(db, buono);
        prepara(db);
        const QByteArray guasto = Leggi(db);
        desk.reset(); // the old desktop uninstalls itself: gone before the new one comes
        desk = std::make_unique<ScriptedDesktop>();
        desk->answerSaveFile(fuori.path() + QStringLiteral("/copia"));
        desk->onModal<CDlgProgress>([](CDlgProgress& d) {
            d.FireTimer(6);
            return IDCANCEL;
        });
        desk->onModal<DlgMesage>([](DlgMesage&) { return IDOK; });
        QStringList primaDellaFinestra, salvataggio;
        UINT tipo = 0;
        desk->onModal<DlgArchivi>([&](DlgArchivi& d) {
            primaDellaFinestra = desk->boxTexts();
            // Two Enters too many, as after a box.
            for (int i = 0; i < 2; ++i)
                if (QWidget* w = d.focusWidget()) QTest::keyClick(w, Qt::Key_Return);
            EXPECT_TRUE(QDir(fuori.path()).isEmpty()) << qPrintable(QDir(fuori.path()).entryList().join(u' '));
            // A backup of the file the office asks for on purpose: a database goes into the
            // archive for whoever will look at it, a file that is none is refused with its
            // reason (no archive holds what cannot be checked). Afterwards the same one box,
            // not the engine's.
            tipo = desk->boxes.at(0).type;
            desk->boxes.clear();
            qobject_cast<QAbstractButton*>(d.GetDlgItem(DlgArchivi::IDC_SALVA))->click();
            salvataggio = desk->boxTexts();
            desk->onModal<DlgMesageConf>([](DlgMesageConf&) { return 1; }, true);
            d.close();
            return -1;
        });
        EXPECT_EQ(theApp.InitInstance(), FALSE);
        ASSERT_EQ(primaDellaFinestra.size(), 1) << qPrintable(primaDellaFinestra.join(QLatin1Char('|')));
        EXPECT_EQ(primaDellaFinestra[0],
                  QStringLiteral("Il database\n%1\nnon si può usare: %2.\n\nSe c'è una copia di salvataggio dei dati, "
                                 "l'ufficio può ricaricarla con il pulsante \"Carica\" della finestra principale.")
                      .arg(db, QString::fromUtf8(motivo)));
        EXPECT_EQ(tipo, UINT(MB_OK | MB_ICONERROR));
        EXPECT_EQ(theApp.m_pDB, nullptr);
        const QString esito =
            QString::fromUtf8(motivo) == QStringLiteral("il file non è un database o è danneggiato")
                ? QStringLiteral("ATTENZIONE! Errore nel salvataggio dati \n\nIl salvataggio nel file %1 non è "
                                 "riuscito: il database %2 non si è potuto copiare intero: il file non è un database o "
                                 "è danneggiato.")
                      .arg(fuori.path() + QStringLiteral("/copia.zlmr"), db)
                : QStringLiteral("Salvataggio dati completato con successo.");
        EXPECT_EQ(salvataggio, (QStringList{esito, primaDellaFinestra[0]}));
        QFile::remove(fuori.path() + QStringLiteral("/copia.zlmr"));
        // The file is as it was.
        EXPECT_EQ(Leggi(db), guasto);
        if (QString::fromUtf8(motivo).contains(QStringLiteral("(10)"))) {
            EXPECT_EQ(Versione(db), QStringLiteral("10"));
        }
        theApp.ExitInstance();
    }
}

TEST_F(DatiAlSicuroTest, UnSalvataggioInterrottoNonLasciaFileNascosti)
{
    // An archiver that takes its time: it makes its archive at once and completes it later.
    QTemporaryDir fuori;
    const QString avviato = fuori.path() + QStringLiteral("/../") + QFileInfo(fuori.path()).fileName() + QStringLiteral(".avviato");
    Scrivi(folder->path() + QStringLiteral("zlmrz.e"),
           QStringLiteral("#!/bin/sh\n: > \"$3\"\n: > \"%1\"\nsleep 1\necho completo > \"$3\"\necho Everything is Ok\n")
               .arg(avviato)
               .toUtf8());
    QFile::setPermissions(folder->path() + QStringLiteral("zlmrz.e"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Scrivi(folder->path() + QStringLiteral("zlmrzl.t"), "config\n");
    {
        Aiuto salva(QStringLiteral("salva"), folder->path(), impostazioni(), fuori.path() + QStringLiteral("/copia"));
        ASSERT_TRUE(salva.aperto()) << salva.output().constData();
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(avviato) && t.elapsed() < 10000)
            QThread::msleep(20);
        ASSERT_TRUE(QFileInfo::exists(avviato));
        salva.uccidi(); // the program ends while the archiver runs
    }
    QFile::remove(avviato);
    // The next start at once, then the archiver's time passes.
    DlgArchivi::SistemaOperazioniInterrotte();
    QThread::msleep(1500);
    EXPECT_TRUE(QDir(fuori.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        << qPrintable(QDir(fuori.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(u' '));
}

TEST_F(DatiAlSicuroTest, UnDatabaseResoScrivibileSiSalvaORichiedeIlRiavvio)
{
    if (!testenv::canSetReadOnly()) GTEST_SKIP() << "no way to make a file read-only here";
    const QString db = folder->databasePath();
    Sblocca sblocca;
    ASSERT_TRUE(Immutabile(db, true));
    sblocca.paths << db;
    EXPECT_TRUE(avvia());
    ASSERT_EQ(desk->boxes.size(), 1u);
    EXPECT_EQ(desk->boxes[0].text, QStringLiteral("Il database\n%1\nè in sola lettura: i dati si possono consultare ma "
                                                  "non salvare.\n\nPer salvare, renderlo scrivibile e riavviare il "
                                                  "programma.")
                                       .arg(db));
    ASSERT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());

    // The office makes it writable and saves the company header.
    ASSERT_TRUE(Immutabile(db, false));
    desk->boxes.clear();
    theApp.m_strNome = QStringLiteral("Dopo Srl");
    EXPECT_EQ(theApp.DBUpdateIntesta(), -1);
    ASSERT_EQ(desk->boxes.size(), 1u);
    EXPECT_TRUE(desk->boxes[0].text.endsWith(
        QStringLiteral("\n\nIl database %1 è stato aperto in sola lettura e ora è scrivibile: chiudere il programma e "
                       "riaprirlo per salvare.")
            .arg(db)))
        << qPrintable(desk->boxes[0].text);
}

TEST_F(DatiAlSicuroTest, CopieAvviateInsiemeSuUnCaricamentoInterrottoRiportanoIDati)
{
    // Four copies started at the same moment, fifty times, on the folder a restore leaves when it
    // ends between its two renames: "config" set aside, the archive's copy still in the working
    // folder. Whichever copy sets it right, the office's data come back whole.
    const QString prog = folder->path();
    const QString db = folder->databasePath();
    ScriviNomeDitta(db, QStringLiteral("Ufficio Srl"));
    QTemporaryDir altra;
    const QString dbArchivio = altra.path() + QStringLiteral("/archivio.dat");
    ASSERT_TRUE(QFile::copy(db, dbArchivio));
    ScriviNomeDitta(dbArchivio, QStringLiteral("Archivio Srl"));

    std::vector<std::unique_ptr<Aiuto>> copie;
    for (int i = 0; i < 4; ++i) {
        copie.push_back(std::make_unique<Aiuto>(QStringLiteral("ripetuto"), prog, impostazioni()));
        ASSERT_TRUE(copie.back()->aperto()) << copie.back()->output().constData();
    }
    for (int giro = 1; giro <= 50; ++giro) {
        SCOPED_TRACE(giro);
        ASSERT_TRUE(QDir().rename(prog + QStringLiteral("config"),
                                  prog + QStringLiteral(".config.old-%1").arg(1700000000000 + giro)));
        const QString estratto = prog + QStringLiteral(".caricamento-G%1").arg(giro);
        QDir().mkpath(estratto + QStringLiteral("/config"));
        QDir().mkpath(estratto + QStringLiteral("/Imm"));
        ASSERT_TRUE(QFile::copy(dbArchivio, estratto + QStringLiteral("/config/") + theApp.m_strDBFile));
        for (auto& c : copie)
            c->via();
        for (auto& c : copie)
            ASSERT_TRUE(c->fatto(giro)) << c->output().constData();
        ASSERT_EQ(NomeDitta(db), QStringLiteral("Ufficio Srl"));
        ASSERT_EQ(Voci(prog).filter(QRegularExpression(QStringLiteral("^\\."))), QStringList());
    }
}

TEST_F(DatiAlSicuroTest, UnFileDiBloccoCancellatoOSostituitoNonFaPartireUnaSecondaCopia)
{
    const QString blocco = folder->path() + QStringLiteral("config/Zelmor.lock");
    const std::pair<const char*, std::function<void()>> casi[] = {
        {"cancellato", [&] { QFile::remove(blocco); }},
        // Replaced by hand with one naming another computer: the refusal names the computer that
        // really holds the lock, this one.
        {"sostituito",
         [&] {
             QFile::remove(blocco);
             Scrivi(blocco, "4242\naltro-pc\n");
         }},
        // Edited in place, the file the holder locks: what it says now names no computer that
        // holds anything, and a long line in it never reaches the message.
        {"modificato sul posto", [&] { Scrivi(blocco, "4242\nufficio-2\n"); }},
        {"una riga lunghissima", [&] { Scrivi(blocco, "4242\n" + QByteArray(5000, 'x') + "\n"); }},
    };
    for (const auto& [caso, tocca] : casi) {
        SCOPED_TRACE(caso);
        Aiuto prima(QStringLiteral("avvio"), folder->path(), impostazioni());
        ASSERT_TRUE(prima.aperto()) << prima.output().constData();
        tocca();
        nonParte();
        theApp.ExitInstance();
        CloseDb(&theApp.m_pDB);
    }
}

TEST_F(DatiAlSicuroTest, UnSalvataggioUccisoLasciaSoloUnFilePrivatoCheLaVoltaDopoSparisce)
{
    // The real archiver on data large enough to be caught half-way.
    for (const char* f : {"zlmrz.e", "zlmrzl.t"})
        ASSERT_TRUE(QFile::copy(testenv::sourceDir() + QStringLiteral("/resources/program/") + QString::fromLatin1(f),
                                folder->path() + QString::fromLatin1(f)));
    const QString grande = folder->path() + QStringLiteral("Imm/grande.bin");
    QTemporaryDir temporanea;
    // The leftover goes at the next start, or at the next backup.
    for (const char* dopo : {"avvio", "salvataggio"}) {
        SCOPED_TRACE(dopo);
        {
            QFile casuale(QStringLiteral("/dev/urandom"));
            ASSERT_TRUE(casuale.open(QIODevice::ReadOnly));
            Scrivi(grande, casuale.read(16 << 20));
        }
        QTemporaryDir fuori;
        {
            Aiuto salva(QStringLiteral("salva"), folder->path(), impostazioni(), fuori.path() + QStringLiteral("/copia"),
                        temporanea.path());
            ASSERT_TRUE(salva.aperto()) << salva.output().constData();
            QElapsedTimer t;
            t.start();
            while (Voci(fuori.path()).filter(QStringLiteral(".tmp")).isEmpty() && t.elapsed() < 20000)
                QThread::msleep(10);
            salva.uccidi(); // the program, and the archiver with it, end half-way
        }
        QThread::msleep(100);
        const QStringList rimasti = Voci(fuori.path());
        ASSERT_FALSE(rimasti.filter(QStringLiteral(".tmp")).isEmpty()) << qPrintable(rimasti.join(u' '));
        for (const QString& r : rimasti)
            EXPECT_EQ(QFile::permissions(fuori.path() + QLatin1Char('/') + r) &
                          (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                           QFileDevice::WriteOther),
                      QFileDevice::Permissions())
                << qPrintable(r);
        EXPECT_EQ(Voci(temporanea.path()).filter(QStringLiteral("salvataggio")), QStringList());
        QFile::remove(grande);

        if (QLatin1String(dopo) == QLatin1String("avvio")) {
            EXPECT_TRUE(avvia()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
            theApp.ExitInstance();
            CloseDb(&theApp.m_pDB);
            EXPECT_EQ(Voci(fuori.path()), QStringList());
        } else {
            OpenDb(&theApp.m_pDB, theApp.m_strDBFile, TRUE);
            desk->answerSaveFile(fuori.path() + QStringLiteral("/copia"));
            desk->onModal<CDlgProgress>(
                [](CDlgProgress& d) {
                    d.FireTimer(6);
                    return IDCANCEL;
                },
                true);
            desk->boxes.clear();
            DlgArchivi dlg;
            dlg.OnBnClickedBtncSalva();
            EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Salvataggio dati completato con successo.")});
            EXPECT_EQ(Voci(fuori.path()), QStringList{QStringLiteral("copia.zlmr")});
            CloseDb(&theApp.m_pDB);
        }
    }
}

TEST(DisposizioneDellaCartella, UnaCartellaMessaDaParteDaUnCaricamentoNonRiceveUnDatabaseNuovo)
{
    // The layout of a program folder where a restore has set "config" aside: the office's data wait
    // there for the program to put them back, and no empty database takes their place.
    QTemporaryDir d;
    Scrivi(d.path() + QStringLiteral("/build/program/config/ZelmorQuadrella.dat"), "vuoto");
    Scrivi(d.path() + QStringLiteral("/build/program/Imm/Articoli/NoFoto.jpg"), "foto");
    Scrivi(d.path() + QStringLiteral("/build/program/zelmor"), "programma");
    const QString dest = d.path() + QStringLiteral("/Zelmor/");
    Scrivi(dest + QStringLiteral(".config.old-17/ZelmorQuadrella.dat"), "ufficio");
    auto disponi = [&] {
        return QProcess::execute(QStringLiteral("bash"), {testenv::sourceDir() + QStringLiteral("/scripts/layout.sh"),
                                                          d.path() + QStringLiteral("/build"), dest});
    };
    ASSERT_EQ(disponi(), 0);
    EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("config")));
    EXPECT_EQ(Leggi(dest + QStringLiteral("zelmor")), QByteArray("programma"));
    EXPECT_EQ(Leggi(dest + QStringLiteral("Imm/Articoli/NoFoto.jpg")), QByteArray("foto"));

    // Put back, it stays the office's.
    ASSERT_TRUE(QDir().rename(dest + QStringLiteral(".config.old-17"), dest + QStringLiteral("config")));
    ASSERT_EQ(disponi(), 0);
    EXPECT_EQ(Leggi(dest + QStringLiteral("config/ZelmorQuadrella.dat")), QByteArray("ufficio"));
}

TEST_F(DatiAlSicuroTest, UnDatabaseSostituitoOUnaCartellaSpostataSonoDettiComeTali)
{
    // While the program runs, the database file is replaced by another, or the program folder is
    // renamed: a save says so and what to do, not that the file is read-only.
    const QString prog = folder->path();
    const QString db = folder->databasePath();
    const QString spostata = prog.chopped(1) + QStringLiteral("-spostata");
    // Another database, to be copied over the open file in place (as a file manager or a share
    // writes it: the file's identity stays, its bytes change).
    const QString altro = prog + QStringLiteral("altro.dat");
    ASSERT_TRUE(QFile::copy(db, altro));
    ScriviNomeDitta(altro, QStringLiteral("Altra Srl"));
    const QString sostituito =
        QStringLiteral("Impossibile aggiornare: il database %1 non è più quello aperto dal programma, è stato "
                       "sostituito mentre il programma era aperto. La modifica non è stata salvata.\n\nChiudere il "
                       "programma e riaprirlo per lavorare sul database che ora si trova al suo posto.")
            .arg(db);
    const struct
    {
        const char* caso;
        std::function<void()> tocca, rimetti;
        QString atteso;
    } casi[] = {
        {"copiato sopra",
         [&] {
             QFile f(db);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(Leggi(altro));
         },
         [] {}, sostituito},
        {"sostituito",
         [&] {
             ASSERT_TRUE(QFile::copy(db, db + QStringLiteral(".nuovo")));
             ASSERT_EQ(::rename(QFile::encodeName(db + QStringLiteral(".nuovo")).constData(),
                                QFile::encodeName(db).constData()),
                       0);
         },
         [] {},
         QStringLiteral("Impossibile aggiornare: il database %1 non è più quello aperto dal programma, è stato "
                        "sostituito mentre il programma era aperto. La modifica non è stata salvata.\n\nChiudere il "
                        "programma e riaprirlo per lavorare sul database che ora si trova al suo posto.")
             .arg(db)},
        {"cartella spostata", [&] { ASSERT_TRUE(QDir().rename(prog, spostata)); },
         [&] { ASSERT_TRUE(QDir().rename(spostata, prog)); },
         QStringLiteral("Impossibile aggiornare: il database %1 non si trova più al suo posto, la cartella del "
                        "programma %2 è stata rinominata o spostata mentre il programma era aperto. La modifica "
                        "non è stata salvata.\n\nRidare alla cartella il suo nome e posto, oppure chiudere il "
                        "programma e avviarlo dalla cartella nuova.")
             .arg(db, prog.chopped(1))},
        // The file alone deleted for good (rm): named so, never a folder renamed.
        {"cancellato", [&] { ASSERT_TRUE(QFile::remove(db)); },
         [&] { ASSERT_TRUE(QFile::copy(altro, db)); },
         QStringLiteral("Impossibile aggiornare: il file del database %1 è stato cancellato mentre il programma era "
                        "aperto. La modifica non è stata salvata.\n\nChiudere il programma, riaprirlo e caricare "
                        "l'ultimo salvataggio dei dati con il pulsante \"Carica\" della finestra principale.")
             .arg(db)},
        // The file alone put elsewhere (renamed, or moved to the desktop's bin).
        {"rinominato", [&] { ASSERT_TRUE(QFile::rename(db, db + QStringLiteral(".vecchio"))); },
         [&] { ASSERT_TRUE(QFile::rename(db + QStringLiteral(".vecchio"), db)); },
         QStringLiteral("Impossibile aggiornare: il file del database %1 non si trova più al suo posto, è stato "
                        "rinominato, spostato o messo nel cestino mentre il programma era aperto. La modifica non è "
                        "stata salvata.\n\nRimettere il file nella sua cartella con il suo nome (dal cestino, con "
                        "\"Ripristina\") e ripetere la modifica.")
             .arg(db)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        desk->boxes.clear();
        ASSERT_TRUE(avvia()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        ASSERT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());
        c.tocca();
        theApp.m_strNome = QStringLiteral("Dopo Srl");
        EXPECT_EQ(theApp.DBUpdateIntesta(), -1);
        c.rimetti();
        ASSERT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_TRUE(desk->boxes[0].text.contains(c.atteso)) << qPrintable(desk->boxes[0].text);
        EXPECT_FALSE(desk->boxes[0].text.contains(QStringLiteral("sola lettura"))) << qPrintable(desk->boxes[0].text);
        EXPECT_NE(NomeDitta(db), QStringLiteral("Dopo Srl"));
        if (QLatin1String(c.caso) == QLatin1String("rinominato")) {
            // Put back as the message says, the same change is saved.
            EXPECT_EQ(theApp.DBUpdateIntesta(), 0);
            EXPECT_EQ(NomeDitta(db), QStringLiteral("Dopo Srl"));
        }
        theApp.ExitInstance();
        CloseDb(&theApp.m_pDB);
    }
}
