/*
 * Defines the global application object, whose destructor closes the database connection, and
 * passes its profile reads and writes on to shell::Settings. No setting is cached here, so each
 * read asks the store again.
 */
#include "MainApp.h"

#include "app/DbUtil.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/Settings.h"

// Being global, it is destroyed after main returns, and the connection stays open until then.
CMainApp theApp;

CMainApp::CMainApp() = default;

CMainApp::~CMainApp()
{
    if (m_pDB) CloseDb(&m_pDB);
}

QString CMainApp::GetProfileString(const QString& strSection, const QString& strEntry,
                                   const QString& strDefault) const
{
    return shell::Settings::getProfileString(strSection, strEntry, strDefault);
}

BOOL CMainApp::WriteProfileString(const QString& strSection, const QString& strEntry, const QString& strValue)
{
    // Turns the store's bool into the BOOL that callers expect.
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
