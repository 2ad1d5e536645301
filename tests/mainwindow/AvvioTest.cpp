// Start-up as main() runs it: with the database the header is read and the main window runs
// until its exit question is answered; without it one box says so first, then the main
// window, and every read fails as a database error instead of acting on a missing connection.
#include "app/DbUtil.h"
#include "platform/dao/FileDatabase.h"
#include "main/DlgArchivi.h"
#include "main/DlgConfig.h"
#include "forms/DlgMesageConf.h"
#include "app/MainApp.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/Settings.h"
#include "support/ScriptedDesktop.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <memory>

namespace {

class AvvioTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CloseDb(&theApp.m_pDB);
        ImpostaMotivoSenzaConnessione(0, QString());
        QDir::setCurrent(m_cwd);
    }

    // A program folder as the layout makes it, made the current folder (as the run script does).
    void cartella(bool conDatabase)
    {
        folder = std::make_unique<testenv::ProgramFolder>(conDatabase);
        const QString dest = folder->path() + QStringLiteral("zlmrz.i");
        ASSERT_TRUE(QFile::copy(testenv::sourceDir() + QStringLiteral("/resources/program/zlmrz.i"), dest));
        QDir::setCurrent(folder->path());
    }

    // Answers the exit question of the main window with `risposta`.
    void rispondiUscita(int risposta)
    {
        desk.onModal<DlgMesageConf>([risposta](DlgMesageConf&) { return risposta; }, true);
    }

    static QAbstractButton* pulsante(DlgArchivi& d, int id)
    {
        return qobject_cast<QAbstractButton*>(d.GetDlgItem(id));
    }

    QString m_cwd = QDir::currentPath();
    std::unique_ptr<testenv::ProgramFolder> folder;
    ScriptedDesktop desk;
};

} // namespace

TEST_F(AvvioTest, ConIlDatabaseLeggeLIntestazioneEApreLaFinestraPrincipale)
{
    cartella(true);
    shell::Settings::writeProfileString(QStringLiteral("Database"), QStringLiteral("DefaultUser"),
                                        QStringLiteral("ufficio"));
    {
        CDaoDatabase db;
        db.Open(folder->databasePath());
        db.Execute(QStringLiteral("UPDATE INTESTA SET NOME = 'Edil Rossi', CITTA = 'Lecco' WHERE ID = 1"));
    }
    ASSERT_EQ(theApp.m_pDB, nullptr);

    bool aperta = false;
    desk.onModal<DlgArchivi>([&](DlgArchivi& d) {
        aperta = true;
        EXPECT_EQ(theApp.m_pMainWnd, &d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());
        EXPECT_EQ(theApp.m_strNome, QStringLiteral("Edil Rossi"));
        EXPECT_EQ(theApp.m_strCitta, QStringLiteral("Lecco"));
        EXPECT_NE(theApp.m_gdiplusToken, 0u);
        EXPECT_FALSE(d.m_hBitmap.isNull());
        // The answer 2 keeps the program running; 1 ends it.
        rispondiUscita(2);
        pulsante(d, IDCANCEL)->click();
        EXPECT_FALSE(d.IsEnded());
        rispondiUscita(1);
        QTest::keyClick(d.GetDlgItem(1016), Qt::Key_Escape);
        EXPECT_TRUE(d.IsEnded());
        return -1;
    });
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_TRUE(aperta);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(desk.boxes.empty()) << qPrintable(desk.boxTexts().join(QLatin1Char('|')));
    const QStringList finestre = [&] {
        QStringList out;
        for (const auto& m : desk.modals)
            out << m.className;
        return out;
    }();
    EXPECT_EQ(finestre, (QStringList{QStringLiteral("DlgMesageConf"), QStringLiteral("DlgMesageConf"),
                                     QStringLiteral("DlgArchivi")}));
    EXPECT_EQ(desk.modals.back().result, IDOK);
    EXPECT_EQ(CDaoWorkspace::GetDefaultUser(), QStringLiteral("ufficio"));

    // The graphics side shuts down first; the connection lives until the application object goes.
    EXPECT_EQ(theApp.ExitInstance(), 0);
    EXPECT_EQ(theApp.m_gdiplusToken, 0u);
    EXPECT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());

    // Start-up reads its profile values from the test's own settings file.
    EXPECT_TRUE(shell::Settings::fileName().startsWith(QDir::tempPath()))
        << qPrintable(shell::Settings::fileName());
}

TEST_F(AvvioTest, SenzaDatabaseIMessaggiPoiLaFinestraPrincipale)
{
    cartella(false);
    ASSERT_FALSE(QFile::exists(folder->databasePath()));
    theApp.m_strNome.clear();

    std::vector<ScriptedDesktop::Box> boxIniziali;
    QStringList primaDellaFinestra;
    desk.onModal<DlgArchivi>([&](DlgArchivi& d) {
        boxIniziali = desk.boxes;
        primaDellaFinestra = desk.boxTexts();
        desk.boxes.clear();
        EXPECT_EQ(theApp.m_pDB, nullptr);
        EXPECT_TRUE(theApp.m_strNome.isEmpty());

        // Every read and write fails as a database error, window by window.
        desk.onModal<DlgArchivioClienti>([](DlgArchivioClienti& a) {
            a.FireTimer(1); // the list is filled just after opening
            return IDCANCEL;
        });
        pulsante(d, 1016)->click();
        EXPECT_FALSE(desk.boxes.empty());
        desk.boxes.clear();

        desk.onModal<DlgConfig>([](DlgConfig& c) {
            qobject_cast<QAbstractButton*>(c.GetDlgItem(IDOK))->click();
            EXPECT_FALSE(c.IsEnded()); // nothing typed is lost
            return IDCANCEL;
        });
        pulsante(d, 1163)->click();
        EXPECT_EQ(desk.boxes.size(), 1u) << qPrintable(desk.boxTexts().join(QLatin1Char('|')));
        desk.boxes.clear();

        EXPECT_EQ(theApp.DBGetIntesta(), -1);
        EXPECT_EQ(desk.boxes.size(), 1u);
        EXPECT_EQ(desk.boxes.at(0).type & MB_ICONWARNING, UINT(MB_ICONWARNING));

        rispondiUscita(7);
        d.close();
        EXPECT_TRUE(d.IsEnded());
        return -1;
    });
    EXPECT_EQ(theApp.InitInstance(), FALSE);

    // One box: the file, why, and the way back; its only button writes nothing.
    ASSERT_EQ(primaDellaFinestra.size(), 1) << qPrintable(primaDellaFinestra.join(QLatin1Char('|')));
    EXPECT_EQ(primaDellaFinestra[0], QStringLiteral("Il database\n%1\nnon si può usare: il file non esiste.\n\nSe "
                                                    "c'è una copia di salvataggio dei dati, l'ufficio può ricaricarla "
                                                    "con il pulsante \"Carica\" della finestra principale.")
                                         .arg(folder->databasePath()));
    EXPECT_EQ(boxIniziali[0].caption, shell::applicationTitle());
    EXPECT_EQ(boxIniziali[0].type, UINT(MB_OK | MB_ICONERROR));
    ASSERT_FALSE(desk.modals.empty());
    EXPECT_EQ(desk.modals.back().className, QStringLiteral("DlgArchivi"));
    EXPECT_EQ(desk.modals.back().result, IDCANCEL);
    EXPECT_EQ(theApp.m_pDB, nullptr);
    EXPECT_FALSE(QFile::exists(folder->databasePath())); // opening never creates the file
    // The engine settings point at the program folder's workgroup file and the default user.
    EXPECT_EQ(CDaoWorkspace::GetSystemDB(), folder->path() + QStringLiteral("config/zelmor"));
    EXPECT_EQ(theApp.ExitInstance(), 0);
}

TEST_F(AvvioTest, UnCaricamentoInterrottoSiSistemaPrimaDiAprireIlDatabase)
{
    // The restore ended with "config" set aside and its new copy not yet in place.
    cartella(true);
    const QString aparte = folder->path() + QStringLiteral(".config.old-1700000000000");
    ASSERT_TRUE(QDir().rename(folder->path() + QStringLiteral("config"), aparte));
    bool aperta = false;
    desk.onModal<DlgArchivi>([&](DlgArchivi& d) {
        aperta = theApp.m_pDB && theApp.m_pDB->IsOpen();
        rispondiUscita(1);
        d.close();
        return -1;
    });
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_TRUE(aperta);
    // The office is told the restore did not complete and the data are as before it.
    EXPECT_EQ(desk.boxTexts(),
              QStringList{QStringLiteral("ATTENZIONE! L'ultimo caricamento dei dati non si è concluso: il programma si "
                                         "è chiuso mentre caricava l'archivio.\n\nI dati sono quelli di prima del "
                                         "caricamento. Per caricare l'archivio, ripetere il caricamento.")});
    EXPECT_TRUE(QFileInfo(folder->databasePath()).isFile());
    EXPECT_FALSE(QFileInfo::exists(aparte));
    EXPECT_EQ(theApp.ExitInstance(), 0);
}

TEST_F(AvvioTest, UnaSecondaCopiaSullaStessaCartellaNonParte)
{
    cartella(true);
    const QString blocco = folder->path() + QStringLiteral("config/Zelmor.lock");
    // Another copy running on this folder: a live process holding the system's lock beside the
    // database.
    QProcess altra;
    altra.start(QStringLiteral("flock"),
                {QStringLiteral("-o"), blocco, QStringLiteral("-c"), QStringLiteral("echo preso; sleep 30")});
    ASSERT_TRUE(altra.waitForReadyRead(10000));
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    ASSERT_EQ(desk.boxes.size(), 1u) << qPrintable(desk.boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(desk.boxes[0].text, QStringLiteral("Il programma è già aperto sulla cartella:\n%1\n\nUsare la "
                                                 "finestra già aperta: questa copia non parte.")
                                      .arg(folder->path()));
    EXPECT_TRUE(desk.modals.empty());
    EXPECT_EQ(theApp.m_pDB, nullptr);

    // The other copy ended without tidying up, as after a crash: its lock stops nothing.
    altra.kill();
    altra.waitForFinished();
    desk.boxes.clear();
    QByteArray proprietario;
    bool occupata = false;
    desk.onModal<DlgArchivi>([&](DlgArchivi& d) {
        QFile f(blocco);
        if (f.open(QIODevice::ReadOnly)) proprietario = f.readLine().trimmed();
        occupata = QProcess::execute(QStringLiteral("flock"), {QStringLiteral("-n"), blocco, QStringLiteral("true")}) != 0;
        rispondiUscita(1);
        d.close();
        return -1;
    });
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_EQ(proprietario, QByteArray::number(QCoreApplication::applicationPid()));
    EXPECT_TRUE(occupata);
    EXPECT_TRUE(desk.boxes.empty()) << qPrintable(desk.boxTexts().join(QLatin1Char('|')));
    // Leaving the program gives the folder back.
    EXPECT_EQ(theApp.ExitInstance(), 0);
    EXPECT_EQ(QProcess::execute(QStringLiteral("flock"), {QStringLiteral("-n"), blocco, QStringLiteral("true")}), 0);
}
