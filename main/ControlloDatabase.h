// What the program checks of a database file before it uses it: at start-up the live one, and
// in a restore the copy that comes out of the archive, before it takes the live one's place.
#pragma once

#include <QString>

namespace controllodb {

// The live database at start-up, read only as far as the check goes (a hot journal left by a
// crash is played back, as any opening does): it opens, is of this program's schema version or
// an older one, and has every table and column of the program. Empty when fit, else the reason
// as an Italian phrase ("il file non esiste", ...). `solaLettura` tells a file the program can
// read but not write; `tenuto` a file another program held past the engine's wait, which is no
// fault of the file.
QString PerAvvio(const QString& percorso, bool* solaLettura, bool* tenuto = nullptr);

// The database of an extracted archive, in the working folder: opened for writing, so that a
// hot journal beside it is played back; it must pass SQLite's integrity check, be of this
// version or an older one, and have every table and column; an older one is brought to this
// version by the numbered upgrade steps, in one transaction. Empty when fit, else the reason;
// `discoPieno` tells a check or upgrade that failed only because the disk had no room left.
QString PerCaricamento(const QString& percorso, bool* discoPieno);

// The copy of the database a backup makes, before it goes into the archive: it must pass SQLite's
// integrity check. Its version and tables are the restore's to judge: a database the program
// cannot use may still be saved for whoever will look at it. Read only. Empty when fit, else
// the reason.
QString PerSalvataggio(const QString& percorso);

// The database's folder takes no new file while the file itself is writable: every save, which
// keeps a file of its own beside the database while it writes, is refused.
bool CartellaSolaLettura(const QString& percorso);

// The one box of a database the program cannot use: the file, the reason and the way back.
QString Messaggio(const QString& percorso, const QString& motivo);

} // namespace controllodb
