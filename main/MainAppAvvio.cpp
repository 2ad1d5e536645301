// The program's start-up and shut-down. They live at the top because the start-up runs the main
// window, which opens every archive; the application object itself belongs to the engine below.
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "main/AperturaDatabase.h"
#include "main/BloccoDatabase.h"
#include "main/DlgArchivi.h"
#include "main/TutteLeAperture.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/Settings.h"

#include <QCoreApplication>

BOOL CMainApp::InitInstance()
{
    // 1. The per-user settings live under the company key and the application name.
    QCoreApplication::setOrganizationName(shell::Settings::companyName());
    QCoreApplication::setApplicationName(shell::Settings::applicationName());

    // One copy per database. Another running copy stops this one, and so does a writable
    // database that cannot be locked; a database nobody can write is only read, and needs none.
    const QString strDBPath = GetProgramFolder() + QStringLiteral("config/") + m_strDBFile;
    QString strBlocco;
    blocco::Esito esito = blocco::prendi(strDBPath, &strBlocco);
    if (esito == blocco::Esito::Occupato || esito == blocco::Esito::Impossibile) {
        AfxMessageBox(strBlocco, MB_OK | MB_ICONWARNING);
        return FALSE;
    }

    // 2-6. Qt has the object model, the painter, the controls and the dialog containers ready
    // once the application object exists; only the graphics token marks the start-up, so that
    // ExitInstance can hand it back.
    m_gdiplusToken = 1;

    // 7-9. The engine settings come from the settings store, with their defaults.
    SetDbSystemDB(DbSystemDBPath());
    SetDbDefaultUser(DbDefaultUser(), DbDefaultPassword());
    SetDbEngineOptions();

    // An interrupted restore is settled before the database is looked for, and only by the copy
    // that holds the program folder: two copies settling the same folder at once would each undo
    // what the other had put back. The database it puts back is then locked as any other.
    if (blocco::cartellaBloccata()) DlgArchivi::SistemaOperazioniInterrotte();
    esito = blocco::prendi(strDBPath, &strBlocco);
    if (esito == blocco::Esito::Occupato || esito == blocco::Esito::Impossibile) {
        AfxMessageBox(strBlocco, MB_OK | MB_ICONWARNING);
        return FALSE;
    }

    // 10. A file another program holds is waited for; one the program cannot use (missing, not a
    // database, damaged, newer, not the program's) is reported in one box, and the program goes on
    // without one, so that the office can restore a backup; every later read or write then fails
    // as a database error of its own operation, in the words of the start. A read-only one is
    // opened and said to be so.
    aperturadb::Apri(true);

    // 11. The company header; a failed read has shown its own box, and without a database
    // there is none to read.
    if (m_pDB) DBGetIntesta();

    // 12-13. The main window's modal run is the program's main loop; the windows one archive
    // opens in another folder's are known before it.
    RegistraTutteLeAperture();
    {
        DlgArchivi dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
    }
    return FALSE;
}

int CMainApp::ExitInstance()
{
    m_gdiplusToken = 0;
    blocco::rilascia();
    return 0;
}

