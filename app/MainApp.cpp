#include "MainApp.h"

#include "app/DbUtil.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/Settings.h"

#include <QCoreApplication>

#include <cstdio>

CMainApp theApp;

CMainApp::CMainApp() = default;

CMainApp::~CMainApp()
{
    if (m_pDB) CloseDb(&m_pDB);
}

BOOL CMainApp::InitInstance()
{
    // The per-user settings live under the company key and the application name.
    QCoreApplication::setOrganizationName(shell::Settings::companyName());
    QCoreApplication::setApplicationName(shell::Settings::applicationName());

    // The engine settings come from the settings store, with their defaults.
    SetDbSystemDB(DbSystemDBPath());
    SetDbDefaultUser(DbDefaultUser(), DbDefaultPassword());
    SetDbEngineOptions();

    const QString strDBFile = m_strDBFile;
    if (OpenDb(&m_pDB, strDBFile, TRUE) != 1)
        AfxMessageBox(QStringLiteral("Errore nell apertura del Database"), MB_OK);

    DBGetIntesta();

    // Until the main window takes over, start-up shows what it loaded.
    std::printf("%s\n%s\n", qPrintable(m_strNome), qPrintable(m_strLineaIndirizzo));
    std::fflush(stdout);
    return FALSE;
}

int CMainApp::ExitInstance()
{
    CloseDb(&m_pDB);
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
