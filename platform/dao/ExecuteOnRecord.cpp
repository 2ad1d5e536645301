/*
 * Turns a stored row that has gone into one DAOERR_RECORD_DELETED error, which ExecuteOnRecord
 * raises when its statement changed no row and RequireRecord when a SELECT on the identity finds
 * none.
 */
#include "platform/dao/ExecuteOnRecord.h"

namespace {

// Builds the exception without throwing it; db must not be null, which both callers check first,
// since its name goes into the text.
CDaoException RecordSparito(CDaoDatabase* db, const QString& strRichiamato)
{
    const QString chi = strRichiamato.isEmpty()
                            ? QStringLiteral("il record")
                            : QStringLiteral("il record a cui rimanda (%1)").arg(strRichiamato);
    return CDaoException(DAOERR_RECORD_DELETED,
                         QStringLiteral("Impossibile salvare: %1 non c'è più nel database %2, è stato eliminato "
                                        "da un altro programma mentre era aperto. La modifica non è stata salvata."
                                        "\n\nRiaprire l'archivio per vedere i dati come sono ora.")
                             .arg(chi, db->GetName()));
}

} // namespace

void ExecuteOnRecord(CDaoDatabase* db, const QString& sql, const QString& strRichiamato)
{
    if (!db) throw CDaoException(DAOERR_NOT_OPEN, QStringLiteral("Oggetto non valido o non più impostato."));
    db->Execute(sql, dbFailOnError);
    if (db->GetRecordsAffected() != 0) return;
    throw RecordSparito(db, strRichiamato);
}

void RequireRecord(CDaoDatabase* db, const QString& strTabella, const QString& strID, const QString& strRichiamato)
{
    if (!db) throw CDaoException(DAOERR_NOT_OPEN, QStringLiteral("Oggetto non valido o non più impostato."));
    // The identity as a number only: the text never reaches the statement.
    bool ok = false;
    // Blanks around the digits are dropped, so " 12 " gives 12, while an empty text, "12a" or a
    // number past 64 bits leaves ok false.
    const qlonglong id = strID.trimmed().toLongLong(&ok);
    if (!ok)
        throw CDaoException(DAOERR_TYPE_MISMATCH,
                            QStringLiteral("Identificativo del record non valido: \"%1\"").arg(strID.left(40)));
    CDaoRecordset rs(db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT ID FROM %1 WHERE ID = %2").arg(strTabella).arg(id), 0);
    // The answer is taken before Close, so the recordset is already closed when the exception is
    // thrown.
    const bool bTrovato = !rs.IsEOF();
    rs.Close();
    if (!bTrovato) throw RecordSparito(db, strRichiamato);
}
