/*
 * Holds one action statement for a database: Create has it translated as a check and keeps the
 * text, Execute runs the kept text through the database, and Close forgets it.
 */
#include "platform/dao/DaoPrivate.h"

CDaoQueryDef::CDaoQueryDef(CDaoDatabase* db) : m_pDatabase(db) {}

CDaoQueryDef::~CDaoQueryDef() = default;

void CDaoQueryDef::Create(const QString&, const QString& sql)
{
    if (!m_pDatabase || !m_pDatabase->m_db || !m_pDatabase->m_schema) throw daoNoConnection();
    m_pDatabase->m_schema->translate(sql); // a statement Jet would not read fails here, as there
    m_sql = sql;
    m_open = true;
    m_recordsAffected = 0;
}

void CDaoQueryDef::Execute(int)
{
    if (!m_open || !m_pDatabase) throw daoError(DAOERR_NOT_OPEN);
    // Zeroed first, so a statement that throws leaves 0, not the count of the run before.
    m_recordsAffected = 0;
    m_recordsAffected = m_pDatabase->executeStatement(m_sql);
}

void CDaoQueryDef::Close()
{
    m_open = false;
    m_sql.clear();
}

bool CDaoQueryDef::IsOpen() const
{
    return m_open;
}
