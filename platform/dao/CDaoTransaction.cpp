#include "platform/dao/DaoPrivate.h"

#include <sqlite3.h>

namespace {

// The layer's own statements: not Jet, so they go to the engine as they are.
void run(sqlite3* db, const QByteArray& sql)
{
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw daoSqliteError(db, rc);
}

QByteArray savepoint(int level)
{
    return "zl_livello_" + QByteArray::number(level);
}

} // namespace

CDaoTransaction::CDaoTransaction(CDaoDatabase* db) : m_pDatabase(db)
{
    if (!db || !db->m_db || !db->m_schema) throw daoNoConnection();
    CDaoDatabase::Schema& schema = *db->m_schema;
    const int level = schema.transactionDepth + 1;
    if (schema.rewritten) throw daoFileRewritten(db->m_db, true);
    // A transaction may only read (a list's): the mark the opening could not set is tried as a
    // read tries it, and set with the commit of the first that writes.
    if (level == 1) db->renewPendingMark(false);
    run(db->m_db, level == 1 ? QByteArray("BEGIN") : "SAVEPOINT " + savepoint(level));
    // The mark is read as the transaction takes the file: nothing is written into another file.
    if (level == 1 && db->markLost(true)) {
        sqlite3_exec(db->m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw daoFileRewritten(db->m_db, true);
    }
    schema.transactionDepth = level;
    m_nLevel = level;
    m_nConnection = schema.serial;
    m_bActive = true;
}

CDaoTransaction::~CDaoTransaction()
{
    if (!m_bActive) return;
    try {
        End(false);
    } catch (const CDaoException&) {
        // Nothing more can be done here; closing the connection undoes what is left.
    }
}

void CDaoTransaction::Commit()
{
    End(true);
}

void CDaoTransaction::Rollback()
{
    End(false);
}

void CDaoTransaction::End(bool bCommit)
{
    if (!m_bActive) throw daoError(DAOERR_INVALID_OPERATION);
    CDaoDatabase* db = m_pDatabase;
    if (!db->m_db || !db->m_schema || db->m_schema->serial != m_nConnection) {
        // The connection it belonged to has closed, and the engine rolled it back then.
        m_bActive = false;
        if (bCommit) throw daoError(DAOERR_NOT_OPEN);
        return;
    }
    CDaoDatabase::Schema& schema = *db->m_schema;
    // Only the innermost open level can end: an outer one would end the inner ones with it.
    if (schema.transactionDepth != m_nLevel) throw daoError(DAOERR_INVALID_OPERATION);
    if (bCommit) {
        if (m_nLevel > 1) {
            run(db->m_db, "RELEASE " + savepoint(m_nLevel));
        } else {
            // A transaction that wrote renews the mark with its commit; the file copied over
            // since it began takes none of it: it ends undone, and says why.
            const bool bRinnova =
                (schema.mark || schema.markPending) && sqlite3_txn_state(db->m_db, "main") == SQLITE_TXN_WRITE;
            if (bRinnova && db->markLost(true)) {
                schema.settleStreaming();
                schema.transactionDepth = 0;
                m_bActive = false;
                sqlite3_exec(db->m_db, "ROLLBACK", nullptr, nullptr, nullptr);
                throw daoFileRewritten(db->m_db, true);
            }
            const quint32 mark = bRinnova ? db->renewMark() : schema.mark;
            if (const int rc = sqlite3_exec(db->m_db, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK)
                throw db->writeError(rc);
            schema.mark = mark;
            schema.pagerVersion = daoPagerVersion(db->m_db);
            if (bRinnova) schema.markPending = false;
        }
        schema.transactionDepth = m_nLevel - 1;
        m_bActive = false;
        return;
    }
    // Walks still stepping read their rows in before the rollback takes them away.
    schema.settleStreaming();
    // The level ends whatever the engine answers (it may have rolled back on its own already).
    schema.transactionDepth = m_nLevel - 1;
    m_bActive = false;
    if (m_nLevel == 1) {
        if (!sqlite3_get_autocommit(db->m_db)) run(db->m_db, "ROLLBACK");
    } else {
        run(db->m_db, "ROLLBACK TO " + savepoint(m_nLevel) + "; RELEASE " + savepoint(m_nLevel));
    }
}
