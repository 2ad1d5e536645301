// The program's start-up and shut-down. They live at the top because the start-up runs the main
// window, which opens every archive; the application object itself belongs to the engine below.
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "main/DlgArchivi.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

namespace {

// The lock that keeps a second copy of the program off the same program folder: two copies
// would propose the same document numbers and undo each other's changes. The lock belongs to
// the running process, so the one a crashed copy leaves behind is taken over at the next start.
const QString kFileBlocco = QStringLiteral("Zelmor.lock");

} // namespace

BOOL CMainApp::InitInstance()
{
    // 1. The per-user settings live under the company key and the application name.
    QCoreApplication::setOrganizationName(shell::Settings::companyName());
    QCoreApplication::setApplicationName(shell::Settings::applicationName());

    // One copy per program folder. A folder that cannot take the lock file (read-only) does not
    // stop the program: only another running copy does.
    QLockFile blocco(GetProgramFolder() + kFileBlocco);
    blocco.setStaleLockTime(0);
    if (!blocco.tryLock(0) && blocco.error() != QLockFile::PermissionError &&
        blocco.error() != QLockFile::UnknownError) {
        AfxMessageBox(QStringLiteral("Il programma è già aperto sulla cartella:\n%1\n\nUsare la finestra già "
                                     "aperta: questa copia non parte.")
                          .arg(QDir::toNativeSeparators(GetProgramFolder())),
                      MB_OK | MB_ICONWARNING);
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

    // An interrupted restore is settled before the database is looked for.
    DlgArchivi::SistemaOperazioniInterrotte();

    // 10. A database that does not open is reported, and the program goes on without one: every
    // later read or write then fails as a database error of its own operation.
    const QString strDBFile = m_strDBFile;
    if (OpenDb(&m_pDB, strDBFile, TRUE) != 1)
        AfxMessageBox(QStringLiteral("Errore nell apertura del Database"), MB_OK);

    // 11. The company header; a failed read has shown its own box.
    DBGetIntesta();

    // 12-13. The main window's modal run is the program's main loop.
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
    return 0;
}

