// A database another program holds as the program starts (a transaction left open in the sqlite3
// tool, another program's write): the program waits for it in a window that says so and opens it
// as soon as it is free; stopped, it opens without data, every archive says the file is held (not
// "Oggetto non valido", never a restore), and the next archive opened once the file is free reads
// it, without a restart.
#include "QS_Func/QS_ListCtrl.h"
#include "support/AltroProgramma.h"
#include "platform/dao/FileDatabase.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "forms/DlgMesageConf.h"
#include "main/DlgArchivi.h"
#include "main/DlgAttesaDatabase.h"
#include "support/ScriptedDesktop.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <memory>

namespace {

class DatabaseTenutoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(testenv::sourceDir() + QStringLiteral("/resources/program/zlmrz.i"),
                                folder.path() + QStringLiteral("zlmrz.i")));
        QDir::setCurrent(folder.path());
        percorso = QFileInfo(folder.databasePath()).absoluteFilePath();
        CDaoDatabase db;
        db.Open(percorso);
        db.Execute(QStringLiteral("UPDATE INTESTA SET NOME = 'Edil Rossi' WHERE ID = 1"));
        db.Execute(QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('Bianchi Srl')"));
        db.Execute(QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('Verdi Snc')"));
        theApp.m_strNome.clear();
    }

    void TearDown() override
    {
        CloseDb(&theApp.m_pDB);
        theApp.ExitInstance();
        ImpostaMotivoSenzaConnessione(0, QString());
        QDir::setCurrent(m_cwd);
    }

    // The exit question of the main window answered: the program ends.
    void esci(DlgArchivi& d)
    {
        desk.onModal<DlgMesageConf>([](DlgMesageConf&) { return 1; }, true);
        d.close();
    }

    // The client archive opened from the main window, its list filled; the rows it lists.
    int apriClienti(DlgArchivi& d)
    {
        int righe = -1;
        desk.onModal<DlgArchivioClienti>(
            [&](DlgArchivioClienti& a) {
                a.FireTimer(1); // the list is filled just after opening
                righe = a.findChild<QS_ListCtrl*>()->GetItemCount();
                return IDCANCEL;
            },
            true);
        qobject_cast<QAbstractButton*>(d.GetDlgItem(DlgArchivi::IDC_CLIENTI))->click();
        return righe;
    }

    const QString m_cwd = QDir::currentPath();
    testenv::ProgramFolder folder;
    ScriptedDesktop desk;
    QString percorso;
};

// The words of the wait, as the office reads them.
QString Attesa(const QString& percorso)
{
    return QStringLiteral("Il database\n%1\nè in uso da un altro programma, che lo tiene bloccato.\n\nIl programma "
                          "attende che l'altro programma lo lasci libero, poi lo apre da sé. Per andare avanti senza "
                          "i dati, premere \"Smetti di attendere\".")
        .arg(percorso);
}

} // namespace

TEST_F(DatabaseTenutoTest, AllAvvioAttendeIlFileTenutoEPoiLoApre)
{
    AltroProgramma altro(percorso, "BEGIN EXCLUSIVE");
    QString detto;
    bool finitaDaSola = false;
    desk.onModal<DlgAttesaDatabase>([&](DlgAttesaDatabase& a) {
        detto = a.findChild<QLabel*>()->text();
        // Still held: the window waits on.
        a.FireTimer(DlgAttesaDatabase::kTimerGuarda);
        EXPECT_FALSE(a.IsEnded());
        altro.lascia();
        a.FireTimer(DlgAttesaDatabase::kTimerGuarda);
        finitaDaSola = a.IsEnded();
        return IDCANCEL;
    });
    int righe = -1;
    bool aperto = false;
    desk.onModal<DlgArchivi>([&](DlgArchivi& d) {
        aperto = theApp.m_pDB && theApp.m_pDB->IsOpen();
        EXPECT_EQ(theApp.m_strNome, QStringLiteral("Edil Rossi"));
        righe = apriClienti(d);
        esci(d);
        return -1;
    });
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_EQ(detto, Attesa(percorso));
    EXPECT_TRUE(finitaDaSola);
    EXPECT_TRUE(aperto);
    EXPECT_EQ(righe, 2);
    // No word of a file the program cannot use, nor of a restore.
    EXPECT_TRUE(desk.boxes.empty()) << qPrintable(desk.boxTexts().join(QLatin1Char('|')));
}

TEST_F(DatabaseTenutoTest, SmessoDiAttendereGliArchiviDiconoDelFileTenutoPoiLoApronoSenzaRiavvio)
{
    AltroProgramma altro(percorso, "BEGIN EXCLUSIVE");
    int attese = 0;
    // The clerk stops waiting, at the start and again at the archive opened while the file is held.
    desk.onModal<DlgAttesaDatabase>([&](DlgAttesaDatabase& a) {
        ++attese;
        qobject_cast<QAbstractButton*>(a.GetDlgItem(IDCANCEL))->click();
        EXPECT_TRUE(a.IsEnded());
        return IDOK;
    });
    QStringList dettiTenuto;
    int righeTenuto = -1, righeLibero = -1;
    QString nomeLibero;
    desk.onModal<DlgArchivi>([&](DlgArchivi& d) {
        EXPECT_EQ(attese, 1);
        EXPECT_EQ(theApp.m_pDB, nullptr);
        EXPECT_TRUE(desk.boxes.empty()) << qPrintable(desk.boxTexts().join(QLatin1Char('|')));
        righeTenuto = apriClienti(d);
        dettiTenuto = desk.boxTexts();
        desk.boxes.clear();
        // The other program lets the file go: the next archive reads it.
        altro.lascia();
        righeLibero = apriClienti(d);
        nomeLibero = theApp.m_strNome;
        esci(d);
        return -1;
    });
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_EQ(attese, 2);
    EXPECT_EQ(righeTenuto, 0);
    ASSERT_FALSE(dettiTenuto.isEmpty());
    for (const QString& t : dettiTenuto)
        EXPECT_EQ(t, QStringLiteral("Il database\n%1\nè in uso da un altro programma, che lo tiene bloccato: il "
                                    "programma non l'ha ancora aperto, e nulla è stato letto o salvato.\n\nQuando "
                                    "l'altro programma l'avrà lasciato libero, riaprire la finestra dalla finestra "
                                    "principale: il programma aprirà allora il database.")
                         .arg(percorso));
    EXPECT_EQ(righeLibero, 2);
    EXPECT_EQ(nomeLibero, QStringLiteral("Edil Rossi"));
    EXPECT_TRUE(desk.boxes.empty()) << qPrintable(desk.boxTexts().join(QLatin1Char('|')));
}
