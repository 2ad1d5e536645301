/*
 * Wraps the database calls of a document's save so that a DAO failure leaves as Errore, with the
 * engine's text followed by what was being written.
 */
#include "SalvataggioDocumento.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "platform/dao/Dao.h"
#include "platform/dao/ExecuteOnRecord.h"

void SalvataggioDocumento::Esegui(const QString& sql, const QString& cosa)
{
    try {
        CDaoQueryDef qd(theApp.m_pDB);
        qd.Create(QString(), sql);
        // Without dbFailOnError, DAO can skip rows it cannot write and raise no exception.
        qd.Execute(dbFailOnError);
        qd.Close();
    } catch (const CDaoException& e) {
        throw Errore{e.m_strDescription + QStringLiteral("\n\n") + cosa};
    }
}

QString SalvataggioDocumento::NuovaIdentita(const QString& cosa)
{
    // Call this straight after the insert: another insert would replace the last identity.
    const qlonglong n = DbUltimaIdentita(theApp.m_pDB);
    if (n <= 0) throw Errore{QStringLiteral("Identità non letta: ") + cosa};
    return QString::number(n);
}

void SalvataggioDocumento::EseguiSulRecord(const QString& sql, const QString& cosa)
{
    try {
        ExecuteOnRecord(theApp.m_pDB, sql);
    } catch (const CDaoException& e) {
        throw Errore{e.m_strDescription + QStringLiteral("\n\n") + cosa};
    }
}
