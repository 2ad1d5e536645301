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
    struct Prepared
    {
        sqlite3_stmt* stmt = nullptr;
        std::shared_ptr<const DaoColumnSet> columns;
        quint64 lastUse = 0;
    };
    QHash<QString, Prepared> statements;
    quint64 useCounter = 0;

    ~Schema();
    void load(sqlite3* db); // reads every table's columns (PRAGMA table_info)
    void clearCaches();
    std::shared_ptr<const JetSql::Translation> translate(const QString& jet);
    // A prepared statement for the translation, parameters bound, ready to step.
    Prepared& prepare(sqlite3* db, const JetSql::Translation& t);
};

// Resets a cached statement when the work on it ends, error or not.
class DaoStatementReset
{
public:
    explicit DaoStatementReset(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~DaoStatementReset();
    DaoStatementReset(const DaoStatementReset&) = delete;
    DaoStatementReset& operator=(const DaoStatementReset&) = delete;

private:
    sqlite3_stmt* m_stmt;
};

// Registers the JETNOCASE collation and the Jet functions (Like, YEAR, MONTH, DAY).
void registerJetFunctions(sqlite3* db);
