#include "platform/dao/ExecuteOnRecord.h"

void ExecuteOnRecord(CDaoDatabase* db, const QString& sql)
{
    if (!db) throw CDaoException(DAOERR_NOT_OPEN, QStringLiteral("Oggetto non valido o non più impostato."));
    db->Execute(sql, dbFailOnError);
    if (db->GetRecordsAffected() != 0) return;
    throw CDaoException(
        DAOERR_RECORD_DELETED,
        QStringLiteral("Impossibile salvare: il record non c'è più nel database %1, è stato eliminato "
                       "da un altro programma mentre era aperto. La modifica non è stata salvata."
                       "\n\nRiaprire l'archivio per vedere i dati come sono ora.")
            .arg(db->GetName()));
}
