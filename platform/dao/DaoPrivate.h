// Internals shared by the database classes: error texts, the per-connection caches and the
// column descriptions of a prepared statement. Not for the program's own code.
#pragma once

#include "platform/dao/Dao.h"
#include "platform/dao/JetSql.h"

#include <QHash>

#include <memory>
#include <vector>

struct sqlite3_stmt;

// Jet numbers used only inside the layer (the program tells apart the ones in Dao.h).
constexpr long DAOERR_CANT_OPEN = 3044;
constexpr long DAOERR_READ_ONLY = 3027;
constexpr long DAOERR_TEXT_AFTER_END = 3142;
constexpr long DAOERR_NOT_STATEMENT = 3129;
constexpr long DAOERR_SELECT_EXECUTE = 3065;
constexpr long DAOERR_INVALID_OPERATION = 3219;
constexpr long DAOERR_DB_EXISTS = 3204;
constexpr long DAOERR_TABLE_NOT_FOUND = 3078;
constexpr long DAOERR_AMBIGUOUS_FIELD = 3079;
constexpr long DAOERR_UNKNOWN_FUNCTION = 3085;
constexpr long DAOERR_NOT_IN_AGGREGATE = 3122;
constexpr long DAOERR_INSERT_FIELD = 3127;
constexpr long DAOERR_NULL_REQUIRED = 3314;
constexpr long DAOERR_NOT_A_DATABASE = 3343;

// The exception for a Jet number, with its Italian description (detail fills the '%1').
CDaoException daoError(long code, const QString& detail = QString());
// The exception for a failed SQLite call on the connection.
CDaoException daoSqliteError(sqlite3* db, int rc);
// The exception of a file rewritten under the connection (another file copied over it in place):
// for a write, nothing written (DAOERR_READ_ONLY, as a file replaced by another); for a read.
CDaoException daoFileRewritten(sqlite3* db, bool bWrite);
// The exception of a read or write met by another program's lock on the file, past the wait:
// DAOERR_LOCKED, the file named, nothing written.
CDaoException daoFileHeld(sqlite3* db, bool bWrite);
// The exception of a read or write without a connection: the reason the program has none.
CDaoException daoNoConnection();
// The engine's count of changes it saw in the file's header (its own commits included).
unsigned daoPagerVersion(sqlite3* db);

// One result column of a prepared statement, described once and shared by its recordsets.
struct DaoColumn
{
    QString name;      // as the engine names it: the alias or the column
    QString qualified; // TABLE.COLUMN for a plain column, else empty
    JetSql::ColumnKind kind = JetSql::ColumnKind::Unknown;
};

struct DaoColumnSet
{
    std::vector<DaoColumn> columns;
    QHash<QString, int> byName; // upper-case name or TABLE.COLUMN -> first position
    QStringList fieldNames;     // TABLE.COLUMN where a name repeats, as Jet names them
};

struct CDaoDatabase::Schema
{
    JetSql::Schema kinds;

    // Translations by Jet text, and prepared statements by translated text.
    QHash<QString, std::shared_ptr<const JetSql::Translation>> translations;
    // Statements that differ only in whole numbers that all become parameters (an identity
    // joined into the text) share one translation: keyed by the text with those numbers masked.
    struct Shape
    {
        std::shared_ptr<const JetSql::Translation> translation; // null: the numbers do not all bind
        std::vector<int> paramOfNumber;                         // parameter of each masked number
    };
    QHash<QString, Shape> shapes;
    struct Prepared
    {
        sqlite3_stmt* stmt = nullptr;
        std::shared_ptr<const DaoColumnSet> columns;
        quint64 lastUse = 0;
        bool busy = false; // a recordset is walking it: not reused, reset or finalized meanwhile
    };
    QHash<QString, Prepared> statements;
    quint64 useCounter = 0;

    // Recordsets not read in whole. Those still stepping read their rows in before anything
    // could change them (a write, a rollback, the connection's end).
    std::vector<CDaoRecordset*> attached;
    // Open transaction levels on the connection (0: none).
    int transactionDepth = 0;
    // Tells this connection from an earlier one of the same database object.
    const quint64 serial;

    // The mark this connection keeps in the file's header (0: none kept, see KeepFileMark), the
    // engine's count of header changes when the mark was last compared, and whether the file
    // was found rewritten under the connection (for good: what it holds is no longer this file).
    quint32 mark = 0;
    unsigned pagerVersion = 0;
    bool rewritten = false;
    // The mark was found in the file, not set by this connection (another program held a write
    // as it opened): every copy taken since the last opening carries it too, so it is set anew as
    // soon as the file is free, and before the first write. bRetryOnRead: a fresh read tries too
    // (the file was only busy).
    bool markPending = false;
    bool markRetryOnRead = false;

    Schema();

    ~Schema();
    void load(sqlite3* db); // reads every table's columns (PRAGMA table_info)
    void clearCaches();
    std::shared_ptr<const JetSql::Translation> translate(const QString& jet);

    // A statement for the translation, parameters bound, ready to step: the cached one, or a
    // private one when a recordset is still walking the cached one. Give it back with release().
    struct Lease
    {
        sqlite3_stmt* stmt = nullptr;
        std::shared_ptr<const DaoColumnSet> columns;
        QString key;        // cache key; empty for a private statement
        bool owned = false; // private: finalized at release
    };
    Lease acquire(sqlite3* db, const JetSql::Translation& t, bool keepBusy);
    void release(Lease& lease);
    // Every walking recordset reads its remaining rows in and lets its statement go.
    void settleStreaming();
    // The same, and every recordset let go of the connection, which is ending.
    void detachAll();
};

// Gives a leased statement back when the work on it ends, error or not.
class DaoStatementLease
{
public:
    DaoStatementLease(CDaoDatabase::Schema& schema, CDaoDatabase::Schema::Lease lease)
        : m_schema(schema), m_lease(std::move(lease))
    {
    }
    ~DaoStatementLease() { m_schema.release(m_lease); }
    DaoStatementLease(const DaoStatementLease&) = delete;
    DaoStatementLease& operator=(const DaoStatementLease&) = delete;
    sqlite3_stmt* stmt() const { return m_lease.stmt; }

private:
    CDaoDatabase::Schema& m_schema;
    CDaoDatabase::Schema::Lease m_lease;
};

// Reads the rest of a walking recordset in and gives its statement back; bClosing also unties
// it from the connection.
void daoSettleRecordset(CDaoRecordset& rs, bool bClosing);

// Registers the JETNOCASE collation and the Jet functions (Like, YEAR, MONTH, DAY).
void registerJetFunctions(sqlite3* db);
