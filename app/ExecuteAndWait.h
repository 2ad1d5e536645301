// Runs an outside program and waits for its end while the windows keep answering.
#pragma once

#include "platform/shell/WinTypes.h"

#include <QString>
#include <QStringList>

// Starts `program` with `args` (handed over as they are, never through a shell) and waits for
// it, processing the window events meanwhile. Gives the program's exit code; 0 after the box
// "Errore nell' esecuzione del programma ..." when it cannot be started; 1 when the
// application is quitting while it waits.
DWORD ExecuteAndWaitForCompletion(const QString& program, const QStringList& args = QStringList());
