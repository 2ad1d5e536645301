/*
 * Gathers the lines of one estimate and the invoices that already bill them, then lets
 * RigheDaFatturare sort out what is left. The first read gives the line identities; the two after
 * it add to one list of billed lines, reached directly or through SAL. Each read returns false at
 * once when it fails, so the caller's result is filled only after the three have succeeded.
 */
#include "FatturaDaPreventivo.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"

bool RigheDaFatturarePreventivo(const QString& strIDPreventivo, SceltaDaFatturare& scelta)
{
    // Emptied before anything can fail, so that an early return never leaves the choice of an
    // earlier call.
    scelta = SceltaDaFatturare();
    const QString id = strIDPreventivo.trimmed();
    // Only digits reach the SQL text; anything else counts as nothing to bill, not as an error.
    if (!IsDigits(id)) return true;
    const QString righe =
        QStringLiteral("(SELECT ID FROM PREVENTIVIEL WHERE IDPREV = ") + id + QStringLiteral(")");
    std::vector<qlonglong> linee;
    int n = DbForEachRow(
        theApp.m_pDB,
        QStringLiteral("SELECT ID FROM PREVENTIVIEL WHERE IDPREV = ") + id + QStringLiteral(" ORDER BY ID"),
        [&](CDaoRecordset& rs) { linee.push_back(DbField(rs, QStringLiteral("ID"), 0).toLongLong()); });
    if (n < 0) return false;
    std::vector<RigaGiaFatturata> fatturate;
    // Both queries name their line IDRIGA, so one reader serves them.
    auto aggiungi = [&](CDaoRecordset& rs) {
        fatturate.push_back({DbField(rs, QStringLiteral("IDRIGA"), 0).toLongLong(),
                             DbField(rs, QStringLiteral("COD")) + QStringLiteral(" del ") +
                                 DbField(rs, QStringLiteral("DATA"))});
    };
    // Invoice lines that name the estimate line itself.
    n = DbForEachRow(theApp.m_pDB,
                     QStringLiteral("SELECT FATTUREVEL.IDPREVEL AS IDRIGA, FATTUREV.COD, FATTUREV.DATA "
                                    "FROM FATTUREV INNER JOIN FATTUREVEL ON FATTUREV.ID = FATTUREVEL.IDFATTV "
                                    "WHERE FATTUREVEL.IDPREVEL IN ") +
                         righe + QStringLiteral(" ORDER BY FATTUREV.ID"),
                     aggiungi);
    if (n < 0) return false;
    // Invoice lines that bill the progress row of a service line.
    n = DbForEachRow(
        theApp.m_pDB,
        QStringLiteral("SELECT SAL.IDPREVEL AS IDRIGA, FATTUREV.COD, FATTUREV.DATA "
                       "FROM (FATTUREV INNER JOIN FATTUREVEL ON FATTUREV.ID = FATTUREVEL.IDFATTV) "
                       "INNER JOIN SAL ON FATTUREVEL.IDSALEL = SAL.ID "
                       "WHERE SAL.IDPREVEL IN ") +
            righe + QStringLiteral(" ORDER BY FATTUREV.ID"),
        aggiungi);
    if (n < 0) return false;
    scelta = RigheDaFatturare(linee, fatturate);
    return true;
}
