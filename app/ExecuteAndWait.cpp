/*
 * Starts an outside program through the desktop layer and folds its three outcomes, not started,
 * interrupted and finished, into one DWORD.
 */
#include "ExecuteAndWait.h"

#include "platform/shell/Desktop.h"

DWORD ExecuteAndWaitForCompletion(const QString& program, const QStringList& args)
{
    const shell::ProcessResult r = shell::Desktop::instance().runProcessResponsive(program, args);
    if (!r.started) {
        AfxMessageBox(QStringLiteral("Errore nell'esecuzione del programma \"%1\".").arg(program), MB_OK);
        return 0;
    }
    if (r.interrupted) return 1;
    return DWORD(r.exitCode);
}
