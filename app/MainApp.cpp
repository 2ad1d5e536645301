#include "MainApp.h"

#include "platform/shell/ProgramFolder.h"

CMainApp theApp;

CMainApp::CMainApp() = default;

CMainApp::~CMainApp()
{
    delete m_pDB;
    m_pDB = nullptr;
}

BOOL CMainApp::InitInstance()
{
    return FALSE;
}

int CMainApp::ExitInstance()
{
    return 0;
}

QString GetProgramFolder()
{
    return shell::programFolder();
}
