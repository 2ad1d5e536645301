// The lock that keeps a second copy of the program off the same database: two copies would
// propose the same document numbers and undo each other's changes. It is an operating-system lock
// (flock), so the system lets it go when the process ends however it ends, and a copy of the
// folder carries no lock. It is held on the program folder itself, which nobody deletes or
// replaces while the program runs and which stays in place while a restore swaps "config", and on
// the file "Zelmor.lock" beside the database, which names the computer and process that hold it,
// for the message of a second copy (older versions look only at that file).
#pragma once

#include <QString>

namespace blocco {

enum class Esito {
    Preso,     // this process holds the database
    Occupato,  // another copy holds it: `messaggio` says which and how to free it
    Impossibile, // the lock cannot be taken and the database is writable: `messaggio` says why
    Libero,    // the lock cannot be taken, but the database cannot be written either: go on
};

// Takes the lock for the database at `percorsoDb` (held until `rilascia` or the process ends).
Esito prendi(const QString& percorsoDb, QString* messaggio);
// Lets the lock go.
void rilascia();
// True while this process holds the program folder itself: only then may it set right what an
// interrupted restore left in the folder, since no other copy can be at work there.
bool cartellaBloccata();

// A restore puts another "config" folder in place: the lock of its database is taken before the
// swap (`prepara`, -1 when there is none to take or this process holds none), and either kept in
// place of the old one after the swap (`adotta`) or dropped when the swap failed (`scarta`).
int prepara(const QString& percorsoDbNuovo);
void adotta(int fd, const QString& percorsoDb);
void scarta(int fd);

// The system's lock on `file` (made when missing, with `nPermessi`), held through the descriptor
// returned until it is closed, however the program ends; -1 when another process holds it (errno
// EWOULDBLOCK) or the file cannot be opened.
int trattieni(const QString& file, int nPermessi = 0666);
// True when another process holds the system's lock on `file`.
bool tenuto(const QString& file);

} // namespace blocco
