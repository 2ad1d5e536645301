#include "MainApp.h"

#include "app/DbUtil.h"
#include "app/DlgArchivi.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/Settings.h"

#include <QCoreApplication>

CMainApp theApp;

CMainApp::CMainApp() = default;

CMainApp::~CMainApp()
{
    if (m_pDB) CloseDb(&m_pDB);
}

BOOL CMainApp::InitInstance()
{
    // 1. The per-user settings live under the company key and the application name.
    QCoreApplication::setOrganizationName(shell::Settings::companyName());
    QCoreApplication::setApplicationName(shell::Settings::applicationName());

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

QString CMainApp::GetProfileString(const QString& strSection, const QString& strEntry,
                                   const QString& strDefault) const
{
    return shell::Settings::getProfileString(strSection, strEntry, strDefault);
}

BOOL CMainApp::WriteProfileString(const QString& strSection, const QString& strEntry, const QString& strValue)
{
    return shell::Settings::writeProfileString(strSection, strEntry, strValue) ? TRUE : FALSE;
}

int CMainApp::GetProfileInt(const QString& strSection, const QString& strEntry, int nDefault) const
{
    return shell::Settings::getProfileInt(strSection, strEntry, nDefault);
}

BOOL CMainApp::WriteProfileInt(const QString& strSection, const QString& strEntry, int nValue)
{
    return shell::Settings::writeProfileInt(strSection, strEntry, nValue) ? TRUE : FALSE;
}

QString GetProgramFolder()
{
    return shell::programFolder();
}
