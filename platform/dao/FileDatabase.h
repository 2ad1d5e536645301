// What the file of a database says of itself, for the messages that name why it cannot be read;
// whether another program holds it, and what the program's reads and writes say meanwhile.
#pragma once

#include <QString>

class CDaoDatabase;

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

// Throws CDaoException (DAOERR_LOCKED, in a save's words) when another program holds the file of
// `db` past the wait every statement makes: a save asks it before its checks read the file.
void VerificaFileLibero(CDaoDatabase* db);

// What every read and write says while the program has no connection (a null or closed
// database): the reason its start gave, with its number (another program holding the file,
// DAOERR_LOCKED; a file missing or not fit); an empty text gives the engine's own words again.
void ImpostaMotivoSenzaConnessione(long nCodice, const QString& testo);

// For tests: how long the connections opened from now on wait for a file another program holds.
void ImpostaAttesaFileTenutoPerTest(int ms);
