// The application object: owner of the one database connection, of the company header
// copy and of the shared query functions that every archive and editor calls on theApp.
#pragma once

#include "app/MainAppQueries.h"
#include "platform/dao/Dao.h"
#include "platform/shell/WinTypes.h"

#include <QString>

class QWidget;

class CMainApp : public CMainAppQueries
{
public:
    CMainApp();
    // Closes the connection, when there is one.
    virtual ~CMainApp();

    // Start-up and shut-down are defined with the main window (main/MainAppAvvio.cpp): the
    // engine does not know the windows it serves.
    // The whole life of the user interface: settings, the engine, the database, the company
    // header, then the main window's modal run. Returns FALSE when the main window has closed.
    BOOL InitInstance();
    // Shuts the graphics side down; the process exit code. The database stays open until the
    // application object is destroyed.
    int ExitInstance();

    // The main window while it runs, else null.
    QWidget* m_pMainWnd = nullptr;

    QString m_strDBFile = QStringLiteral("ZelmorQuadrella.dat");

    // Company header: a copy of the INTESTA row with ID 1 and the lines composed from it.
    QString m_strNome;
    QString m_strAddress;
    QString m_strNumero;
    QString m_strCap;
    QString m_strCitta;
    QString m_strProv;
    QString m_strLineaIndirizzo;
    QString m_strSuplem;
    QString m_strTelUff;
    QString m_strFax;
    QString m_strMobile;
    QString m_strSkype;
    QString m_strWeb;
    QString m_strEmail;
    QString m_strLineaContatti;
    QString m_strPIva;
    QString m_strCFiscale;
    QString m_strAlboCam;
    QString m_strAlboPro;
    QString m_strLineaFiscale;
    QString m_strSPub;
    QString m_strBanca;
    QString m_strAbi;
    QString m_strCab;
    QString m_strConto;
    QString m_strCin;
    QString m_strIban;
    QString m_strSwift;
    QString m_strLineaBanca;
    QString m_strEmailInt;
    QString m_strEmailPie;
    QString m_strEmailOggetto;
    QString m_strEmailAlega;

    // Non-zero from the graphics start-up of InitInstance to its shut-down in ExitInstance.
    quintptr m_gdiplusToken = 0;

    // Company header: reads the INTESTA row into the members above and composes the four lines;
    // writes the members back. Reading: 0 done (also when there is no row). Writing: 0 done, -1
    // after the warning box, a row no longer there included.
    int DBGetIntesta();
    int DBUpdateIntesta();

    // The program's per-user profile values (section + entry), kept in the settings store.
    QString GetProfileString(const QString& strSection, const QString& strEntry,
                             const QString& strDefault = QString()) const;
    BOOL WriteProfileString(const QString& strSection, const QString& strEntry, const QString& strValue);
    int GetProfileInt(const QString& strSection, const QString& strEntry, int nDefault) const;
    BOOL WriteProfileInt(const QString& strSection, const QString& strEntry, int nValue);

};

extern CMainApp theApp;

// Folder of the program file, with its trailing separator: base of every data folder.
QString GetProgramFolder();
