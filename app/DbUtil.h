// The thin layer between the program and the database: engine settings, opening and closing
// the one connection, field values to the texts that windows show, typed texts to SQL literals,
// and the read and write plumbing that every query function and window shares.
#pragma once

#include "platform/dao/Dao.h"
#include "platform/shell/WinTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>
#include <vector>

// ---- Connection and engine settings --------------------------------------------------------

// Opens program folder + "config/" + strDBFile into *ppDB (an open connection there is closed
// first). 1 opened; 0 the file does not exist (3024); -1 any other failure. On 0 and -1 *ppDB is
// null and the boxes have been shown; bReportMissing adds the engine's description for 3024.
int OpenDb(CDaoDatabase** ppDB, QString strDBFile, BOOL bReportMissing);
// Closes and deletes *ppDB and sets it to null; a null pointer is left alone.
void CloseDb(CDaoDatabase** ppDB);
// Creates a new database file at strPath into *ppDB. 1 created, 0 failed.
int CreateDb(CDaoDatabase** ppDB, QString strPath, int nOptions);

void SetDbSystemDB(const QString& strPath);
void SetDbDefaultUser(const QString& strUser, const QString& strPassword);
// Maximum buffer size 512 KB (option 8), shared asynchronous delay 15 ms (option 61).
void SetDbEngineOptions();
// Gives the default user a new password when the old one matches (kept in the settings store,
// never in the clear).
void ChangeDbPassword(const QString& strUser, const QString& strOldPassword, const QString& strNewPassword);

// Engine settings with their defaults, from the settings store (section "Database").
QString DbSystemDBPath();    // program folder + "config/zelmor"
QString DbDefaultUser();     // "zelmor"
QString DbDefaultPassword(); // the shipped workgroup file's password; never shown or logged

// ---- Value conversion ------------------------------------------------------------------------

// A field value as the windows show it: reals in the Italian form with at least nPrecision
// decimals (more when the value has more), whole numbers plain, dates "%d/%m/%y", Yes/No
// "TRUE"/"FALSE", null "".
QString VariantToStr(const COleVariant& var, int nPrecision);
BOOL VariantToBool(const COleVariant& var);
// The date of the value; an empty or null value gives a date whose status is null.
COleDateTime VariantToDate(const COleVariant& var);

// "dd/mm/yy" (or a four-digit year) to "yyyy m d"; "" gives "NULL". Two-digit years: 00-69 are
// 20xx, 70-99 are 19xx. Dates before 1970 or after 3000 give "0 0 0", which the database refuses;
// so does a text that is not a date, after the warning box.
QString DateStrToDb(QString strDate);
// SQL literal of a typed value. nKind 0 text ('...' with ' doubled), 1 number (canonical
// decimal; "" gives 0; anything else the warning box and a quoted text the number column
// refuses), 2 date (quoted "yyyy m d" or NULL); any other kind the value unchanged.
QString PrepareStrToDb(QString str, int nKind);
// "TRUE" or "FALSE".
QString BoolToStr(BOOL b);

// ---- Identities ------------------------------------------------------------------------------

// A record's identity as it goes into a statement: the canonical integer ("0012" gives "12",
// blanks around are dropped). Anything else never reaches SQL: a CDaoException (type mismatch)
// is thrown, which the dialog layer reports in the warning box like any database error.
QString SqlId(const QString& strID);

// The identity the connection's last INSERT gave its new row (never a newer row of another
// user), or -1 when the connection has inserted nothing.
qlonglong DbUltimaIdentita(CDaoDatabase* pDB);

// ---- Read and write pattern ------------------------------------------------------------------
// Every function that reads or writes follows the same rules: one recordset (dynaset) per read,
// one temporary query definition executed with dbFailOnError per write, and a database error
// shown alone in the warning box; nothing is retried, nothing escapes.

// The warning box of a database error: the engine's description, MB_ICONWARNING.
void ShowDbWarning(const CDaoException& e);

// Runs an action statement on pDB. 0 done; -1 after the warning box (also for no connection).
int DbExecute(CDaoDatabase* pDB, const QString& sql);
// Runs the update of one record by its identity (ExecuteOnRecord): a record no longer there (another
// program deleted it) is a failure. 0 done; -1 after the warning box.
int DbExecuteOnRecord(CDaoDatabase* pDB, const QString& sql);
// Runs the statements on pDB in one transaction: all or none. 0 done; -1 after the warning
// box, shown once the transaction is rolled back.
int DbExecuteInTransaction(CDaoDatabase* pDB, const QStringList& sqls);

// A field of the current row through VariantToStr (precision 2 as the query functions use).
QString DbField(const CDaoRecordset& rs, const QString& strName, int nPrecision = 2);

// Runs a read on pDB and calls fn(rs) once per row (fn may return false to stop early).
// Returns the number of rows handed to fn, or -1 after the warning box. An exception thrown
// by fn (an unknown field name) is reported the same way.
template <typename Fn> int DbForEachRow(CDaoDatabase* pDB, const QString& sql, Fn&& fn)
{
    int rows = 0;
    try {
        CDaoRecordset rs(pDB);
        rs.Open(dbOpenDynaset, sql, 0);
        while (!rs.IsEOF()) {
            ++rows;
            if constexpr (std::is_same_v<decltype(fn(rs)), bool>) {
                if (!fn(rs)) break;
            } else {
                fn(rs);
            }
            rs.MoveNext();
        }
        rs.Close();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return -1;
    }
    return rows;
}

// A stored number as its text at two decimals at least gives it back (0 for none, or a text that
// is not a number); a whole number, or a real with at most six decimals, without making the text.
double NumeroLetto(const COleVariant& v);

// ---- Reads at once ----

// One read of DbLeggiInsieme: it reads through the connection it is given, keeps what it reads in
// what it alone owns, and shows nothing (a CDaoException it throws is shown once every read ended).
using DbLettura = std::function<void(CDaoDatabase* pDB)>;

// Runs `letture` at once, each on a read-only connection of its own to pDB's file, the first on
// this thread and each other on a thread of its own, and waits for all of them: they see what the
// file holds committed. They run one after another on pDB, on this thread, inside a transaction of
// pDB, when the connections cannot be opened, or when the file at pDB's path is not the one pDB
// opened (replaced while the program runs): every read reads the file the program opened.
// With bPrimaSuPDB the first runs on pDB itself, whose cache may already hold what it reads.
// True when every read ended without error; else false after the warning box of the first.
bool DbLeggiInsieme(CDaoDatabase* pDB, const std::vector<DbLettura>& letture, bool bPrimaSuPDB = false);
// For tests: called on this thread each time DbLeggiInsieme has opened a connection of its own
// (with the index of its read), before any read starts; empty to stop.
void SetDbLettureAperteForTests(std::function<void(size_t)> fn);

// Runs a read and calls fn(rs) on its first row only. 1 a row was read, 0 no row, -1 after the
// warning box (fields read before the error keep what fn did with them).
template <typename Fn> int DbReadFirst(CDaoDatabase* pDB, const QString& sql, Fn&& fn)
{
    return DbForEachRow(pDB, sql, [&](CDaoRecordset& rs) {
        fn(rs);
        return false;
    });
}

// The wanted fields of the first row of one SELECT.
struct DbRow
{
    enum Status { Found, NotFound, Failed };
    Status status = NotFound;
    QStringList values;            // the wanted fields through VariantToStr(..., 2)
    std::vector<COleVariant> raw;  // the same fields as read, for flags and dates
    QString error;                 // the engine's description, already shown
};
DbRow DbReadRow(CDaoDatabase* pDB, const QString& sql, const QStringList& fields);
// The wanted fields of every row; false after the warning box (rows read so far kept).
bool DbReadRows(CDaoDatabase* pDB, const QString& sql, const QStringList& fields, QList<QStringList>& rows);
// Adds StrToDouble of one field of every row to total; false after the warning box.
bool DbSumRows(CDaoDatabase* pDB, const QString& sql, const QString& field, double& total);
// A lookup of one field giving the engine's description after an error.
QString DbLookupOrError(CDaoDatabase* pDB, const QString& sql, const QString& field, const QString& strNoRow);
// The "last used in" line of the delete guards: strLabel + first field + " - Del: " + second
// field + ";\n" from the first row, or "" (no row, or after the warning box).
QString DbUsageLine(CDaoDatabase* pDB, const QString& sql, const QString& strLabel, const QString& fieldNum,
                    const QString& fieldDate);
// The same line for every row, in the statement's order: "" when there is none; a line saying
// the check failed after the warning box, so that a guard built on it still refuses.
QString DbUsageLines(CDaoDatabase* pDB, const QString& sql, const QString& strLabel, const QString& fieldNum,
                     const QString& fieldDate);

// A lookup of one field: its text from the first row, strNoRow when there is none, strOnError
// after the warning box.
QString DbLookupField(CDaoDatabase* pDB, const QString& sql, const QString& strField, const QString& strNoRow,
                      const QString& strOnError);

// The tables the program reads and writes.
const QStringList& DbProgramTables();
