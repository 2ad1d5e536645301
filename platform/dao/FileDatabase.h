// What the file of a database says of itself, for the messages that name why it cannot be read,
// and whether another program holds it.
#pragma once

#include <QString>

// True when the file at `percorso` is shorter than its own header says it is (cut short, or
// copied only in part); *pAttesi and *pPresenti then receive the two sizes in bytes.
bool DatabaseTroncato(const QString& percorso, qint64* pAttesi, qint64* pPresenti);

// The phrase that says so, in the program's words with figures in the Italian form
// ("il file è più corto di quanto dovrebbe: 40.960 byte invece di 1.048.576, ..."); empty when
// the file is not cut short.
QString MotivoTroncato(const QString& percorso);

// True when another program holds the file at `percorso` so that it cannot be read now (it is
// writing it, or has taken it whole); asked at once, without waiting for the lock to go. A file
// that is missing or no database is not held: its opening says what it is.
bool DatabaseTenuto(const QString& percorso);

// The words of a read (`bSalvataggio` false) or of a save that another program's lock on the file
// at `percorso` stopped: nothing is lost, the operation is to be repeated once the lock has gone.
QString TestoTenuto(const QString& percorso, bool bSalvataggio);
