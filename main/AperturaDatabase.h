// How the program comes to its database: at start-up, and again before a window of the main
// window opens while another program held the file when the program last tried. A held file is
// waited for (DlgAttesaDatabase), never taken for an unreadable or damaged one.
#pragma once

#include <QString>

namespace aperturadb {

// The database of the program folder (config/ + theApp.m_strDBFile).
QString Percorso();

// Checks and opens the database into theApp.m_pDB (the start-up, and after a backup or restore):
// while another program holds it the wait window runs, and the clerk may stop waiting; a file the
// program cannot use is said in one box and left closed; at start-up (`bAvvio`) a read-only one
// opens with a box that says so. Without a connection every read and write then says why
// (ImpostaMotivoSenzaConnessione).
void Apri(bool bAvvio);

// True while the program has no connection because another program held the file (and the
// clerk stopped waiting).
bool InAttesa();

// Before a window of the main window opens: while InAttesa, the opening is tried again as the
// start-up tries it (waiting again while the file is held), with the company header once open.
void Riprova();

// The words every read and write says while the program waits for the file at `percorso`.
QString TestoSenzaDatabase(const QString& percorso);

} // namespace aperturadb
