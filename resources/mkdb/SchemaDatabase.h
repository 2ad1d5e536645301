// The program's database schema as a version: the numbered upgrade steps that bring an older
// database to it, and the check that a database holds every table and column the program uses.
// Shared by the database tool (run by the start script) and the program's restore.
#pragma once

#include <QString>

#include <functional>

struct sqlite3;

namespace dbschema {

// Runs the statements; false with the engine's text in `errore`.
bool esegui(sqlite3* db, const QString& sql, QString* errore);

// The schema version this program writes and reads (PRAGMA user_version).
int versioneCorrente();

// The version recorded in the database; false (with the engine's text) when it cannot be read.
bool leggiVersione(sqlite3* db, int* versione, QString* errore);

// How far an upgrade has got, told as it goes: `passo` of the `passi` steps to run (from 1) has
// begun (fatte and totali 0), or has written `fatte` of the `totali` rows it works through.
using Avanzamento = std::function<void(int passo, int passi, qint64 fatte, qint64 totali)>;

// Runs the steps from version `da` on and records the current version, inside the caller's
// transaction. False with the failing step in `passo` and the engine's text in `errore`. A step
// that works through rows tells `avanzamento` how many it has done, a batch at a time.
bool eseguiPassi(sqlite3* db, int da, int* passo, QString* errore, const Avanzamento& avanzamento = {});

// Every table of the program's schema with each of its columns: empty when the database has
// them all, else an Italian phrase naming the first one missing ("manca la tabella X", ...). A
// column that a step after `versione` adds is not asked of a file of that version: the step adds it.
QString mancanze(sqlite3* db, int versione);

} // namespace dbschema
