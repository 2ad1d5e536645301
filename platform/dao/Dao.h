// Database access classes over SQLite, with the shape the program's windows and query
// functions are written against: a database, dynaset recordsets read by field name or
// position, temporary query definitions for action statements, variants and dates.
// Every statement text is Jet SQL; it is translated to SQLite before it runs (JetSql.h).
#pragma once

#include "platform/shell/WinTypes.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct sqlite3;

// ---------------------------------------------------------------------------------------
// COleDateTime: a date and time that can be valid, invalid or null.
class COleDateTime
{
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;  // valid, 30/12/1899 00:00 (the zero date)
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    explicit COleDateTime(const QDateTime& dt);

    // The clock every "today" and yearly number reads; tests may set it (an invalid time: the system clock).
    static COleDateTime GetCurrentTime();
    static void SetClockForTests(const QDateTime& now);

    int SetDate(int year, int month, int day);  // 0 on success; an impossible date leaves it invalid
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    void SetStatus(DateTimeStatus status) { m_status = status; }
    DateTimeStatus GetStatus() const { return m_status; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday ... 7 = Saturday

    // strftime-style format ("%d/%m/%y", "%d/%m/%Y", "%Y", ...); empty for a null date.
    QString Format(const QString& format) const;

    QDateTime toQDateTime() const { return QDateTime(m_date, m_time); }
    bool operator==(const COleDateTime& o) const
    {
        return m_status == o.m_status && m_date == o.m_date && m_time == o.m_time;
    }
    bool operator!=(const COleDateTime& o) const { return !(*this == o); }
    bool operator<(const COleDateTime& o) const
    {
        return m_date < o.m_date || (m_date == o.m_date && m_time < o.m_time);
    }

private:
    // A plain calendar date and clock time: no time zone, so reading thousands of dates
    // never asks the system for zone rules.
    QDate m_date = QDate::fromJulianDay(2415019); // 30/12/1899, without a calendar sum per value
    QTime m_time = QTime::fromMSecsSinceStartOfDay(0);
    DateTimeStatus m_status = valid;
};

// ---------------------------------------------------------------------------------------
// Variant types, with the numbers the conversion to text switches on.
enum VARENUM : unsigned short {
    VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_CY = 6,
    VT_DATE = 7, VT_BSTR = 8, VT_DISPATCH = 9, VT_ERROR = 10, VT_BOOL = 11, VT_VARIANT = 12,
    VT_UNKNOWN = 13, VT_I1 = 16, VT_UI1 = 17, VT_UI2 = 18, VT_UI4 = 19, VT_I8 = 20, VT_UI8 = 21,
    VT_INT = 22, VT_UINT = 23, VT_VOID = 24, VT_HRESULT = 25, VT_PTR = 26, VT_SAFEARRAY = 27,
    VT_CARRAY = 28, VT_USERDEFINED = 29, VT_LPSTR = 30, VT_LPWSTR = 31, VT_FILETIME = 64,
    VT_BLOB = 65, VT_STREAM = 66, VT_STORAGE = 67, VT_STREAMED_OBJECT = 68, VT_STORED_OBJECT = 69,
    VT_BLOB_OBJECT = 70, VT_CF = 71, VT_CLSID = 72,
    VT_ARRAY = 0x2000, VT_BYREF = 0x4000,
};

// COleVariant: one field value as read from the database.
class COleVariant
{
public:
    COleVariant() = default;  // VT_EMPTY
    static COleVariant Null();
    static COleVariant FromLong(qint32 v);
    static COleVariant FromShort(qint16 v);
    static COleVariant FromDouble(double v);
    static COleVariant FromFloat(float v);
    static COleVariant FromBool(bool v);
    static COleVariant FromDate(const COleDateTime& v);
    static COleVariant FromString(const QString& v);

    unsigned short vt = VT_EMPTY;
    qint16 iVal = 0;
    qint32 lVal = 0;
    float fltVal = 0;
    double dblVal = 0;
    qint64 cyVal = 0;        // currency, in units of 1/10000
    short boolVal = 0;       // -1 true, 0 false (a 16-bit boolean)
    BYTE bVal = 0;
    COleDateTime date;
    QString strVal;
};

// ---------------------------------------------------------------------------------------
// CDaoException: a database error with a Jet-style number and an Italian description.
class CDaoException
{
public:
    CDaoException(long code, QString description) : m_lErrorCode(code), m_strDescription(std::move(description)) {}

    long m_lErrorCode;
    QString m_strDescription;

    // Shows the description in the program's message box. A file rewritten under the program
    // fails every read that follows: its box (DAOERR_FILE_CHANGED) is not shown again while it
    // is the last box shown, nor while a reader holds it back to say it in its own words.
    void ReportError() const;

    // Holds back the boxes of DAOERR_FILE_CHANGED for as long as it lives.
    class HoldFileChanged
    {
    public:
        HoldFileChanged();
        ~HoldFileChanged();
        HoldFileChanged(const HoldFileChanged&) = delete;
        HoldFileChanged& operator=(const HoldFileChanged&) = delete;
    };
};

// Jet error numbers the program tells apart.
constexpr long DAOERR_FILE_NOT_FOUND = 3024;   // database file missing
constexpr long DAOERR_SYNTAX = 3075;           // syntax error in the statement
constexpr long DAOERR_TYPE_MISMATCH = 3464;    // data type mismatch in criteria / value
constexpr long DAOERR_DUPLICATE_KEY = 3022;    // duplicate value in a unique index
constexpr long DAOERR_UNKNOWN_FIELD = 3265;    // item not found in this collection
constexpr long DAOERR_TOO_FEW_PARAMS = 3061;   // unknown column name in the statement
constexpr long DAOERR_NOT_OPEN = 3420;         // object invalid or no longer set
constexpr long DAOERR_NO_CURRENT = 3021;       // no current record
constexpr long DAOERR_GENERIC = 3146;          // other engine failure
constexpr long DAOERR_LOCKED = 3260;           // database busy / locked
constexpr long DAOERR_FILE_CHANGED = 3197;     // file rewritten by another program under a read

constexpr int dbOpenTable = 1;
constexpr int dbOpenDynaset = 2;
constexpr int dbOpenSnapshot = 4;
constexpr int dbFailOnError = 128;

// ---------------------------------------------------------------------------------------
// Engine settings made once before the first open.
class CDaoWorkspace
{
public:
    static void SetDefaultUser(const QString& user);
    static void SetDefaultPassword(const QString& password);  // kept in memory only
    static void SetSystemDB(const QString& path);
    static void SetIniPath(const QString&) {}
    static void SetEngineOption(int option, long value);
    static QString GetDefaultUser();
    static QString GetSystemDB();
    static long GetEngineOption(int option);  // 0 when never set
};

class CDaoDatabase
{
public:
    CDaoDatabase();
    ~CDaoDatabase();
    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    // Opens an existing file shared and read-write; never creates it.
    // Throws CDaoException (3024 when the file does not exist).
    void Open(const QString& path, bool bExclusive = false, bool bReadOnly = false, const QString& connect = QString());
    // Creates a new empty database file (fails when it exists).
    void Create(const QString& path);
    void Close();
    bool IsOpen() const;
    QString GetName() const;
    // True when the file this connection opened is no longer the one at its path: replaced,
    // moved or deleted since. The connection goes on reading the file it opened.
    bool IsFileReplaced() const;

    // Keeps a mark of this connection in the file's header, new at this call and renewed by each
    // of its commits, so that a file rewritten under the program (another database or an older
    // copy copied over it in place, which keeps the file's identity) is told from the file it
    // writes: every write then refuses with the "sostituito" message before it changes anything,
    // and every read refuses too. Writes by other programs through the engine keep the mark. A
    // file this process closed and opens again keeps the mark it was left with. False when the
    // file takes no mark (opened read-only). When another program holds a write as the file is
    // opened, the mark found is kept for the moment and set anew by the first read or write that
    // finds the file free; a write that cannot set it is refused.
    bool KeepFileMark();
    // The file at `path` is another one now (a restore put it there): the next KeepFileMark on it
    // marks it anew whatever mark it carries.
    static void ForgetFileMark(const QString& path);
    // Throws CDaoException (DAOERR_FILE_CHANGED) when the file no longer carries the mark: a
    // read that must not span a change of the file (a list) calls it at its end.
    void CheckFileMark();
    // True once the file was found rewritten under the connection.
    bool IsFileRewritten() const;

    // Runs an action statement; throws CDaoException on failure.
    void Execute(const QString& sql, int options = dbFailOnError);
    long GetRecordsAffected() const { return m_recordsAffected; }

    sqlite3* handle() const { return m_db; }

private:
    friend class CDaoRecordset;
    friend class CDaoQueryDef;
    friend class CDaoTransaction;
    long executeStatement(const QString& sql);  // translated and run; rows changed
    // Whether the file lost the mark: read from the header when bLook, else only when the engine
    // has seen the header change since the last comparison (free otherwise).
    bool markLost(bool bLook);
    quint32 renewMark();  // sets a new mark in the write transaction under way; returns it
    // Sets the mark anew when the opening could not (see Schema::markPending), in a transaction
    // of its own, outside any transaction and walk. bWrite: a write is about to run and waits
    // for the file as a write does; it is refused when the mark cannot be set. Otherwise one try
    // that waits for nothing and fails quietly.
    void renewPendingMark(bool bWrite);
    // The exception of a failed read step: a damaged page read from a file rewritten under the
    // read is told as the rewrite it is.
    CDaoException readError(int rc);
    // The same for a failed write: a file rewritten under the write is told as such.
    CDaoException writeError(int rc);
    sqlite3* m_db = nullptr;
    QString m_path;
    long m_recordsAffected = 0;
    bool m_bLaidOut = false; // made by Create: the only connection that may change tables

public:
    struct Schema; // the layer's own per-connection state (DaoPrivate.h)
    const Schema* schema() const { return m_schema.get(); }

private:
    std::unique_ptr<Schema> m_schema;  // column kinds read from the file, for the translator
};

class CDaoRecordset
{
public:
    explicit CDaoRecordset(CDaoDatabase* db = nullptr);
    ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    // Runs a SELECT; throws CDaoException on failure (also when the database is null or closed).
    void Open(int nOpenType, const QString& sql, int nOptions = 0);
    void Close();
    bool IsOpen() const;

    // Rows are read from the engine as MoveNext reaches them, so walking a large result costs
    // the current row only. Going back (MovePrev, MoveFirst, MoveLast) reads the result in whole
    // once; so does a write, a rollback or the closing of the connection while the walk is on,
    // so that none of them can change the rows still to come.
    bool IsEOF() const;
    bool IsBOF() const;
    void MoveNext();
    void MovePrev();
    void MoveFirst();
    void MoveLast();
    long GetRecordCount() const;  // rows reached so far, as DAO counts a dynaset
    short GetFieldCount() const;
    QString GetFieldName(int index) const;

    // By name ("NOME", an alias, or "TABLE.COLUMN" after SELECT * over a join) or by position.
    // Throws CDaoException (3265) for a name that is not in the result.
    COleVariant GetFieldValue(const QString& name) const;
    COleVariant GetFieldValue(int index) const;
    // By a name that lives as long as the program (a string literal): found as GetFieldValue(name)
    // finds it, once per name and result, so that a fill naming the same fields row after row
    // makes no name text per field.
    COleVariant GetFieldValueLiteral(const char* name) const;
    void GetFieldValue(const QString& name, COleVariant& value) const { value = GetFieldValue(name); }
    void GetFieldValue(int index, COleVariant& value) const { value = GetFieldValue(index); }

private:
    struct Impl;
    friend void daoSettleRecordset(CDaoRecordset& rs, bool bClosing);
    void ReadIn();  // the whole result into memory, the statement given back
    void Release(); // the statement given back, if still held
    void Detach();  // no longer tied to the connection
    CDaoDatabase* m_pDatabase;
    std::unique_ptr<Impl> d;
};

// A transaction for as long as the object lives: begun by the constructor, made permanent by
// Commit(), undone by the destructor when not committed (an exception leaving the scope
// included). Transactions nest: an inner one is a savepoint of the outer, undone alone or kept
// with it. Around a series of reads it is one read transaction: one lock taken for all of them
// and one consistent picture of the file.
class CDaoTransaction
{
public:
    // Throws CDaoException (the database closed, the file locked by another program).
    explicit CDaoTransaction(CDaoDatabase* db);
    ~CDaoTransaction();
    CDaoTransaction(const CDaoTransaction&) = delete;
    CDaoTransaction& operator=(const CDaoTransaction&) = delete;

    // Throws CDaoException; a failed commit leaves the transaction open, to be rolled back.
    void Commit();
    void Rollback();
    bool IsActive() const { return m_bActive; }

private:
    void End(bool bCommit);
    CDaoDatabase* m_pDatabase;
    quint64 m_nConnection = 0; // the connection begun on; a reopened database is another
    int m_nLevel = 0;          // 1 outermost
    bool m_bActive = false;
};

class CDaoQueryDef
{
public:
    explicit CDaoQueryDef(CDaoDatabase* db = nullptr);
    ~CDaoQueryDef();

    // An empty name makes a temporary (unnamed) query definition.
    void Create(const QString& name, const QString& sql);
    void Execute(int options = dbFailOnError);  // throws CDaoException
    void Close();
    bool IsOpen() const;
    long GetRecordsAffected() const { return m_recordsAffected; }

private:
    CDaoDatabase* m_pDatabase;
    QString m_sql;
    bool m_open = false;
    long m_recordsAffected = 0;
};
