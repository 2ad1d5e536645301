#include "main/AperturaDatabase.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "main/ControlloDatabase.h"
#include "main/DlgAttesaDatabase.h"
#include "platform/dao/FileDatabase.h"
#include "platform/shell/Desktop.h"

#include <QDir>
#include <QFileInfo>

namespace aperturadb {

namespace {
bool s_bInAttesa = false;
} // namespace

QString Percorso()
{
    return GetProgramFolder() + QStringLiteral("config/") + theApp.m_strDBFile;
}

QString TestoSenzaDatabase(const QString& percorso)
{
    return QStringLiteral("Il database\n%1\nè in uso da un altro programma, che lo tiene bloccato: il programma non "
                          "l'ha ancora aperto, e nulla è stato letto o salvato.\n\nQuando l'altro programma l'avrà "
                          "lasciato libero, riaprire la finestra dalla finestra principale: il programma aprirà "
                          "allora il database.")
        .arg(QDir::toNativeSeparators(percorso));
}

void Apri(bool bAvvio)
{
    const QString strDBPath = Percorso();
    for (;;) {
        // Another program holds the file: the program waits for it, as long as the clerk lets it.
        if (DatabaseTenuto(strDBPath)) {
            DlgAttesaDatabase attesa;
            attesa.m_strPercorso = strDBPath;
            if (attesa.DoModal() != IDOK) {
                CloseDb(&theApp.m_pDB);
                s_bInAttesa = true;
                ImpostaMotivoSenzaConnessione(DAOERR_LOCKED, TestoSenzaDatabase(strDBPath));
                return;
            }
        }
        bool bSolaLettura = false;
        bool bTenuto = false;
        const QString strMotivo = controllodb::PerAvvio(strDBPath, &bSolaLettura, &bTenuto);
        // Taken again between the look and the check: waited for again.
        if (bTenuto) continue;
        s_bInAttesa = false;
        // A database the program cannot use (missing, not a database, damaged, newer, not the
        // program's) is reported in one box, and the program goes on without one, so that the
        // office can restore a backup; every later read or write says the same.
        if (!strMotivo.isEmpty()) {
            CloseDb(&theApp.m_pDB);
            const QString strMessaggio = controllodb::Messaggio(strDBPath, strMotivo);
            AfxMessageBox(strMessaggio, MB_OK | MB_ICONERROR);
            ImpostaMotivoSenzaConnessione(DAOERR_NOT_OPEN, strMessaggio);
            return;
        }
        const QString strDBFile = theApp.m_strDBFile;
        if (OpenDb(&theApp.m_pDB, strDBFile, TRUE) != 1)
            AfxMessageBox(QStringLiteral("Errore nell apertura del Database"), MB_OK);
        // The boxes of a file only read are the start-up's: a backup's reopening says them no more.
        else if (bAvvio && bSolaLettura)
            AfxMessageBox(QStringLiteral("Il database\n%1\nè in sola lettura: i dati si possono consultare ma "
                                         "non salvare.\n\nPer salvare, renderlo scrivibile e riavviare il "
                                         "programma.")
                              .arg(QDir::toNativeSeparators(strDBPath)),
                          MB_OK | MB_ICONWARNING);
        else if (bAvvio && controllodb::CartellaSolaLettura(strDBPath))
            // Each save writes a file beside the database: the folder must take it.
            AfxMessageBox(QStringLiteral("La cartella del database\n%1\nè in sola lettura: i dati si possono "
                                         "consultare ma non salvare.\n\nPer salvare, rendere scrivibile la "
                                         "cartella.")
                              .arg(QDir::toNativeSeparators(QFileInfo(strDBPath).absolutePath())),
                          MB_OK | MB_ICONWARNING);
        return;
    }
}

bool InAttesa()
{
    return s_bInAttesa && !(theApp.m_pDB && theApp.m_pDB->IsOpen());
}

void Riprova()
{
    if (!InAttesa()) return;
    Apri(true);
    if (theApp.m_pDB && theApp.m_pDB->IsOpen()) theApp.DBGetIntesta();
}

} // namespace aperturadb
