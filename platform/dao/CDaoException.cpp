/*
 * Turns a failed database operation into a CDaoException, which pairs a DAO error number with a
 * text in Italian, and shows that text in a message box. Engine failures go through
 * daoSqliteError, which narrows the cause from the most exact evidence to the least: the state of
 * the folder, the extended result code, the primary code, then the wording of the engine's
 * message. The simpler builders serve cases known beforehand, and most fixed texts come from one
 * table that daoError fills in. Two pieces of state outlive a call: the reason why there is no
 * connection, and a record of the last box about a replaced file, which ReportError uses to avoid
 * repeating it.
 */
#include "platform/dao/DaoPrivate.h"
#include "platform/dao/FileDatabase.h"

#include "platform/shell/ContaMessaggi.h"
#include "platform/shell/Desktop.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// Gives the text for a code, with %1 left in place where a name belongs. daoError fills the
// marker, so a caller that uses this directly must pick a code whose text has none, as the
// read-only case of daoSqliteError does.
QString describe(long code)
{
    switch (code) {
    case DAOERR_FILE_NOT_FOUND:
        return QStringLiteral("Impossibile trovare il file '%1'.");
    case DAOERR_SYNTAX:
        return QStringLiteral("Errore di sintassi (operatore mancante) nell'espressione della query '%1'.");
    case DAOERR_TYPE_MISMATCH:
        return QStringLiteral("Tipo di dati non corrispondente nell'espressione criterio.");
    case DAOERR_DUPLICATE_KEY:
        return QStringLiteral(
            "Le modifiche richieste non sono state apportate alla tabella perché avrebbero generato valori "
            "duplicati nell'indice, nella chiave primaria o nella relazione. Modificare i dati nel campo o "
            "nei "
            "campi che contengono dati duplicati, rimuovere l'indice o ridefinirlo per consentire voci "
            "duplicate "
            "e riprovare.");
    case DAOERR_UNKNOWN_FIELD:
        return QStringLiteral(
            "Impossibile trovare l'elemento nell'insieme corrispondente al nome o al numero "
            "richiesto.");
    case DAOERR_TOO_FEW_PARAMS:
        return QStringLiteral("Parametri insufficienti. Previsto 1.");
    case DAOERR_NOT_OPEN:
        return QStringLiteral("Oggetto non valido o non più impostato.");
    case DAOERR_NO_CURRENT:
        return QStringLiteral("Nessun record corrente.");
    case DAOERR_LOCKED:
        return QStringLiteral(
            "Impossibile aggiornare. Il database è attualmente bloccato da un altro utente.");
    case DAOERR_CANT_OPEN:
        return QStringLiteral(
            "'%1' non è un percorso valido. Verificare che il nome del percorso sia stato "
            "digitato correttamente e che si sia connessi al server in cui si trova il file.");
    case DAOERR_READ_ONLY:
        return QStringLiteral("Impossibile aggiornare. Database o oggetto di sola lettura.");
    case DAOERR_TEXT_AFTER_END:
        return QStringLiteral("Caratteri trovati dopo la fine dell'istruzione SQL.");
    case DAOERR_NOT_STATEMENT:
        return QStringLiteral(
            "Istruzione SQL non valida; prevista 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT' o 'UPDATE'.");
    case DAOERR_SELECT_EXECUTE:
        return QStringLiteral("Impossibile eseguire una query di selezione.");
    case DAOERR_INVALID_OPERATION:
        return QStringLiteral("Operazione non valida.");
    case DAOERR_DB_EXISTS:
        return QStringLiteral("Database già esistente.");
    case DAOERR_TABLE_NOT_FOUND:
        return QStringLiteral(
            "Il motore di database non è in grado di trovare la tabella o la query di input "
            "'%1'. Verificare che esista e che il nome sia stato digitato correttamente.");
    case DAOERR_AMBIGUOUS_FIELD:
        return QStringLiteral("Il campo specificato '%1' può fare riferimento a più tabelle elencate nella "
                              "proposizione FROM dell'istruzione SQL.");
    case DAOERR_UNKNOWN_FUNCTION:
        return QStringLiteral("Funzione '%1' non definita nell'espressione.");
    case DAOERR_NOT_IN_AGGREGATE:
        return QStringLiteral("Impossibile eseguire una query che non include l'espressione specificata come "
                              "parte di una funzione di aggregazione.");
    case DAOERR_INSERT_FIELD:
        return QStringLiteral(
            "L'istruzione INSERT INTO contiene il seguente nome di campo sconosciuto: '%1'. "
            "Assicurarsi che il nome sia stato digitato correttamente e ripetere "
            "l'operazione.");
    case DAOERR_NULL_REQUIRED:
        return QStringLiteral(
            "Il campo '%1' non può contenere un valore Null poiché la proprietà Required del "
            "campo è impostata a True. Immettere un valore nel campo.");
    case DAOERR_NOT_A_DATABASE:
        return QStringLiteral("Formato di database '%1' non riconosciuto.");
    // Also serves DAOERR_GENERIC, where %1 takes the engine's own message so that an unclassified
    // failure still says something specific.
    default:
        return QStringLiteral("Errore del motore di database (%1).");
    }
}

// The text after the last ": " of an engine message ("no such column: X" -> "X").
QString tail(const QString& msg)
{
    const int at = msg.lastIndexOf(QStringLiteral(": "));
    // In "no such column: X" the colon is at 14, so the text from 16 on is kept. A message without
    // ": " comes back whole.
    return at < 0 ? msg : msg.mid(at + 2);
}

// True when a file this process holds open under `file` has no name left: deleted, not moved.
// The system shows such a file's link under /proc as its last path followed by " (deleted)".
bool FileApertoCancellato(const QString& file)
{
    const QFileInfo info(file);
    // The links under /proc show resolved paths, so symbolic links in the folder must be resolved
    // before comparing. The folder is resolved rather than the file, because a deleted file has no
    // canonical path. A folder that is gone too gives an empty path, and the answer is false.
    const QString cartella = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (cartella.isEmpty()) return false;
    const QByteArray cancellato = QFile::encodeName(cartella + QLatin1Char('/') + info.fileName()) + " (deleted)";
    const QDir fd(QStringLiteral("/proc/self/fd"));
    // One byte more than the expected text, because readlink cuts a long target without warning
    // and adds no terminator. With 30 bytes expected and room for 31, a longer path that merely
    // begins the same returns 31 and fails the length test.
    QByteArray letto(cancellato.size() + 1, '\0');
    // QDir::System is needed: without it Qt leaves out links whose target does not exist, which
    // are the very ones sought here.
    for (const QString& n : fd.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        // A descriptor that cannot be read gives -1, which never equals the expected length, so
        // the loop just moves on.
        const ssize_t k = ::readlink(QFile::encodeName(fd.filePath(n)).constData(), letto.data(), size_t(letto.size()));
        if (k == cancellato.size() && QByteArrayView(letto.constData(), k) == cancellato) return true;
    }
    return false;
}

// The folder of the open database when a write failed only because that folder takes no new
// file (the journal a write keeps beside the database), the file itself being writable; else
// empty. Nothing to do with the file being opened read-only: no restart helps.
QString CartellaChiusa(sqlite3* db, int ext)
{
    // The low byte of an extended code is its primary code: SQLITE_READONLY_DIRECTORY is 1544, and
    // 1544 & 0xff is 8, SQLITE_READONLY.
    const int primary = ext & 0xff;
    // A moved database shares the primary code SQLITE_READONLY, so it has to be excluded by its
    // full code; daoSqliteError has separate texts for it.
    if (!db || ext == SQLITE_READONLY_DBMOVED ||
        (ext != SQLITE_READONLY_DIRECTORY && primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY))
        return QString();
    const char* nome = sqlite3_db_filename(db, "main");
    // An in-memory or temporary database has no file name, hence no folder to blame. A connection
    // opened read-only is left to the SQLITE_READONLY case of daoSqliteError.
    if (!nome || !*nome || sqlite3_db_readonly(db, "main") == 1) return QString();
    const QFileInfo file(QString::fromUtf8(nome));
    const QByteArray cartella = QFile::encodeName(file.absolutePath());
    // access returns 0 when the permission is there. The folder is to blame only if the file
    // exists and is writable while the folder is not; any other combination returns empty and lets
    // the ordinary classification go on.
    if (!file.exists() || ::access(QFile::encodeName(file.absoluteFilePath()).constData(), W_OK) != 0 ||
        ::access(cartella.constData(), W_OK) == 0)
        return QString();
    return file.absolutePath();
}

} // namespace

// Builds the exception from the text table. The detail is used only by texts that have a %1; for
// the others it is ignored, since QString::arg warns when there is no marker to replace.
CDaoException daoError(long code, const QString& detail)
{
    QString text = describe(code);
    if (text.contains(QStringLiteral("%1"))) text = text.arg(detail);
    return CDaoException(code, text);
}

// The flag chooses the code as well as the text. A refused write carries DAOERR_READ_ONLY, so
// ReportError shows it every time; a failed read carries DAOERR_FILE_CHANGED, whose repeated boxes
// ReportError can leave out. A null connection just leaves the file name empty.
CDaoException daoFileRewritten(sqlite3* db, bool bWrite)
{
    const QString file = db ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : QString();
    if (bWrite)
        return CDaoException(DAOERR_READ_ONLY,
                             QStringLiteral("Impossibile aggiornare: il database %1 non è più quello aperto dal "
                                            "programma, è stato sostituito mentre il programma era aperto. La "
                                            "modifica non è stata salvata.\n\nChiudere il programma e riaprirlo "
                                            "per lavorare sul database che ora si trova al suo posto.")
                                 .arg(file));
    return CDaoException(DAOERR_FILE_CHANGED,
                         QStringLiteral("Impossibile leggere: il database %1 non è più quello aperto dal programma, "
                                        "è stato sostituito mentre il programma era aperto (un altro file è stato "
                                        "copiato sopra di esso).\n\nChiudere il programma e riaprirlo per lavorare "
                                        "sul database che ora si trova al suo posto.")
                             .arg(file));
}

// Keeps the DAOERR_LOCKED number but takes its text from TestoTenuto, which is given the file and
// the kind of access, instead of the fixed sentence in the table.
CDaoException daoFileHeld(sqlite3* db, bool bWrite)
{
    const QString file = db ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : QString();
    return CDaoException(DAOERR_LOCKED, TestoTenuto(file, bWrite));
}

namespace {
long s_nSenzaConnessione = 0; // the reason's number, 0 for none
// Meaningful only while the number above is not 0; the two are set together.
QString s_strSenzaConnessione;
} // namespace

// Records why there is no connection, for every later daoNoConnection until the next call here. An
// empty text clears the reason whatever the number, and a number of 0 counts as no reason even
// with a text.
void ImpostaMotivoSenzaConnessione(long nCodice, const QString& testo)
{
    s_nSenzaConnessione = testo.isEmpty() ? 0 : nCodice;
    s_strSenzaConnessione = testo;
}

// Prefers the recorded reason, with its own number, to the bare "object not set" message of
// DAOERR_NOT_OPEN.
CDaoException daoNoConnection()
{
    if (s_nSenzaConnessione != 0) return CDaoException(s_nSenzaConnessione, s_strSenzaConnessione);
    return daoError(DAOERR_NOT_OPEN);
}

// Classifies the last failure of a connection. Call it before anything else runs on the same
// connection, because SQLite keeps the code and message of the most recent call only. The result
// code passed in counts only when there is no connection. The tests run from specific to general,
// so moving a later one up can hide a more exact answer.
CDaoException daoSqliteError(sqlite3* db, int rc)
{
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // Comes first because the same failure would otherwise match SQLITE_READONLY or
    // SQLITE_CANTOPEN below, and the user would be told that the file is read-only or its path is
    // wrong.
    if (const QString cartella = CartellaChiusa(db, ext); !cartella.isEmpty())
        return CDaoException(DAOERR_READ_ONLY,
                             QStringLiteral("Impossibile salvare: la cartella %1 del database non è scrivibile (a "
                                            "ogni salvataggio il programma vi scrive un file di appoggio). La "
                                            "modifica non è stata salvata.\n\nRendere scrivibile la cartella e "
                                            "ripetere il salvataggio.")
                                 .arg(cartella));
    // Constraint failures share one primary code, so they can be told apart only here. One not
    // listed, such as a foreign key, passes through both switches and ends as DAOERR_GENERIC with
    // the engine's message.
    switch (ext) {
    case SQLITE_CONSTRAINT_CHECK:
        return daoError(DAOERR_TYPE_MISMATCH);
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        return daoError(DAOERR_DUPLICATE_KEY);
    case SQLITE_CONSTRAINT_NOTNULL:
        // "NOT NULL constraint failed: Clienti.Nome" gives "Clienti.Nome", so the field is shown
        // with its table.
        return daoError(DAOERR_NULL_REQUIRED, tail(msg));
    case SQLITE_READONLY_DBMOVED: {
        // The file opened is no longer at its path: replaced, or its folder renamed or moved. The
        // engine refuses to write into it, which is no read-only file.
        const QString file = db ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : QString();
        // Goes up two levels from the file: /opt/app/dati/x.db gives /opt/app, the folder named in
        // the last of the texts below.
        const QString cartella = QFileInfo(QFileInfo(file).absolutePath()).absolutePath();
        QString text;
        // A file at the old path must be a different one, since the engine has just said that the
        // one it opened is no longer there.
        if (QFileInfo::exists(file))
            return daoFileRewritten(db, true);
        // Its own folder still there: the file alone has gone, deleted for good or put elsewhere
        // (the desktop's bin keeps it).
        if (FileApertoCancellato(file))
            text = QStringLiteral("Impossibile aggiornare: il file del database %1 è stato cancellato mentre il "
                                  "programma era aperto. La modifica non è stata salvata.\n\nChiudere il "
                                  "programma, riaprirlo e caricare l'ultimo salvataggio dei dati con il pulsante "
                                  "\"Carica\" della finestra principale.")
                       .arg(file);
        else if (QFileInfo(QFileInfo(file).absolutePath()).isDir())
            text = QStringLiteral("Impossibile aggiornare: il file del database %1 non si trova più al suo posto, è "
                                  "stato rinominato, spostato o messo nel cestino mentre il programma era aperto. "
                                  "La modifica non è stata salvata.\n\nRimettere il file nella sua cartella con il "
                                  "suo nome (dal cestino, con \"Ripristina\") e ripetere la modifica.")
                       .arg(file);
        else
            text = QStringLiteral("Impossibile aggiornare: il database %1 non si trova più al suo posto, la "
                                  "cartella del programma %2 è stata rinominata o spostata mentre il programma "
                                  "era aperto. La modifica non è stata salvata.\n\nRidare alla cartella il suo "
                                  "nome e posto, oppure chiudere il programma e avviarlo dalla cartella nuova.")
                       .arg(file, cartella);
        return CDaoException(DAOERR_READ_ONLY, text);
    }
    default:
        break;
    }
    // What the exact codes did not settle is judged by family, so variants such as
    // SQLITE_IOERR_WRITE (778, low byte 10) meet the SQLITE_IOERR case.
    switch (ext & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return daoFileHeld(db, false);
    case SQLITE_READONLY: {
        // Name the file, and say when it has become writable since it was opened: the
        // connection stays read-only until the program opens it again.
        const QString file = db ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : QString();
        QString text = describe(DAOERR_READ_ONLY);
        // Without a file name, as for an in-memory database, only the general sentence is shown.
        if (!file.isEmpty())
            text += ::access(QFile::encodeName(file).constData(), W_OK) == 0
                        ? QStringLiteral("\n\nIl database %1 è stato aperto in sola lettura e ora è scrivibile: "
                                         "chiudere il programma e riaprirlo per salvare.")
                              .arg(file)
                        : QStringLiteral("\n\nIl file %1 è in sola lettura.").arg(file);
        return CDaoException(DAOERR_READ_ONLY, text);
    }
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: {
        // Named by what the file says of itself: cut short, damaged, or no database at all.
        const QString file = db ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : QString();
        QString motivo = MotivoTroncato(file);
        if (motivo.isEmpty())
            motivo = (ext & 0xff) == SQLITE_CORRUPT ? QStringLiteral("il file è danneggiato")
                                                    : QStringLiteral("il file non è un database o è danneggiato");
        // Both values go into one arg call, which replaces the markers together; chained calls
        // would also replace a "%2" that happened to be part of the path.
        return CDaoException(DAOERR_NOT_A_DATABASE,
                             QStringLiteral("Impossibile leggere il database %1: %2.\n\nSe c'è una copia di "
                                            "salvataggio dei dati, l'ufficio può ricaricarla con il pulsante "
                                            "\"Carica\" della finestra principale.")
                                 .arg(file, motivo));
    }
    // A full disk and a disk error share DAOERR_GENERIC with unclassified failures, so only the
    // text tells them apart, not the number.
    case SQLITE_FULL: {
        const QString file = db ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : QString();
        return CDaoException(DAOERR_GENERIC,
                             QStringLiteral("Impossibile salvare: il disco del database %1 è pieno. La modifica "
                                            "non è stata salvata.\n\nLiberare spazio sul disco e ripetere.")
                                 .arg(file));
    }
    case SQLITE_IOERR: {
        const QString file = db ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : QString();
        return CDaoException(DAOERR_GENERIC,
                             QStringLiteral("Errore di lettura o scrittura sul disco del database %1: l'operazione "
                                            "non è riuscita.")
                                 .arg(file));
    }
    // Reached when CartellaChiusa did not find the folder at fault, so the path itself is
    // reported.
    case SQLITE_CANTOPEN:
        return daoError(DAOERR_CANT_OPEN,
                        db ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : QString());
    case SQLITE_MISMATCH:
        return daoError(DAOERR_TYPE_MISMATCH);
    default:
        break;
    }
    // SQLite gives most errors in the statement itself the same plain SQLITE_ERROR, so from here
    // on only its English wording distinguishes them. These tests depend on that wording and on
    // its letter case. An unknown column becomes a missing parameter because DAO treats a name it
    // cannot resolve as a parameter.
    if (msg.startsWith(QStringLiteral("no such column"))) return daoError(DAOERR_TOO_FEW_PARAMS);
    if (msg.startsWith(QStringLiteral("no such table"))) return daoError(DAOERR_TABLE_NOT_FOUND, tail(msg));
    if (msg.startsWith(QStringLiteral("no such function")) || msg.startsWith(QStringLiteral("wrong number of "
                                                                                            "arguments")))
        return daoError(DAOERR_UNKNOWN_FUNCTION, tail(msg));
    if (msg.startsWith(QStringLiteral("ambiguous column name")))
        return daoError(DAOERR_AMBIGUOUS_FIELD, tail(msg));
    // "table T has no column named X" has no ": " for tail to cut at, so the last word, "X", is
    // taken.
    if (msg.contains(QStringLiteral("has no column named")))
        return daoError(DAOERR_INSERT_FIELD, msg.section(u' ', -1));
    if (msg.startsWith(QStringLiteral("misuse of aggregate")) || msg.contains(QStringLiteral("GROUP BY")))
        return daoError(DAOERR_NOT_IN_AGGREGATE);
    // The Italian words are not SQLite's; they match the start of the type mismatch text in
    // describe, so an error already worded that way keeps its number.
    if (msg.startsWith(QStringLiteral("Tipo di dati")) || msg.contains(QStringLiteral("datatype mismatch")))
        return daoError(DAOERR_TYPE_MISMATCH);
    if (msg.contains(QStringLiteral("syntax error")) || msg.contains(QStringLiteral("incomplete input")) ||
        msg.contains(QStringLiteral("unrecognized token"))) {
        // Takes what lies between the first and the last quote, so a token that contains a quote
        // stays whole. In near "FORM": syntax error the quotes are at 5 and 10, and four
        // characters from 6 give FORM. "incomplete input" has no quotes, so both positions are -1
        // and the detail is empty.
        const int a = msg.indexOf(u'"'), b = msg.lastIndexOf(u'"');
        return daoError(DAOERR_SYNTAX, a >= 0 && b > a ? msg.mid(a + 1, b - a - 1) : QString());
    }
    return daoError(DAOERR_GENERIC, msg);
}

namespace {
int s_nTrattenuti = 0;  // readers holding the boxes of a rewritten file back
// Starts at -1, which no count of boxes equals, so the first box is never taken for a repeat.
int s_nDopoCambio = -1; // the box count right after the last such box
QString s_strCambio;    // and its text
} // namespace

// While at least one of these objects lives, ReportError drops the boxes of a replaced file. A
// counter rather than a flag lets holders nest: the inner one ending does not release the outer
// one.
CDaoException::HoldFileChanged::HoldFileChanged()
{
    ++s_nTrattenuti;
}

// Only lowers the count. Boxes dropped in the meantime are not kept or shown now, so the holder
// has to report the failure itself if the user is to see it.
CDaoException::HoldFileChanged::~HoldFileChanged()
{
    --s_nTrattenuti;
}

// Shows the description as a warning. Only DAOERR_FILE_CHANGED can be silenced, since one replaced
// file can make many reads fail in a row; every other code gets its box even while a holder is
// alive.
void CDaoException::ReportError() const
{
    if (m_lErrorCode == DAOERR_FILE_CHANGED) {
        // A repeat is the same text with no other box shown in between. If the count was 7 after
        // the last such box and is still 7, nothing is shown; once some other box has made it 8,
        // the warning appears again.
        if (s_nTrattenuti > 0 || (AfxMessageBoxCount() == s_nDopoCambio && m_strDescription == s_strCambio)) return;
        AfxMessageBox(m_strDescription, MB_OK | MB_ICONWARNING);
        // Read after the box, so that the box itself is included; a count taken before it would
        // not match at the next repeat.
        s_nDopoCambio = AfxMessageBoxCount();
        s_strCambio = m_strDescription;
        return;
    }
    AfxMessageBox(m_strDescription, MB_OK | MB_ICONWARNING);
}
