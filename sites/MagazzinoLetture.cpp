#include "sites/MagazzinoLetture.h"

#include "app/ContiMagazzino.h"
#include "app/DbUtil.h"
#include "app/NumberText.h"

#include <cmath>

namespace {

// A sum as the engine computed it, every decimal kept.
double Numero(const COleVariant& v)
{
    switch (v.vt) {
    case VT_I2:
        return v.iVal;
    case VT_I4:
        return v.lVal;
    case VT_R4:
        return v.fltVal;
    case VT_R8:
        return v.dblVal;
    default:
        return 0;
    }
}

} // namespace

double NumeroLetto(const COleVariant& v)
{
    switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return 0;
    case VT_I2:
        return v.iVal;
    case VT_I4:
        return v.lVal;
    case VT_R8:
        // Such a real is the value its six-decimal text reads back as.
        if (v.dblVal == 0) return 0;
        if (std::abs(v.dblVal) < 1e9 && std::round(v.dblVal * 1e6) / 1e6 == v.dblVal) return v.dblVal;
        break;
    default:
        break;
    }
    const QString s = VariantToStr(v, 2);
    return IsNumber(s) ? StrToDouble(s) : 0;
}

bool MovimentiFineAnno(CDaoDatabase* pDB, const QString& strIdCant, const QString& strAnno,
                       QHash<QString, MovimentiArticolo>& movimenti, double& dImportoAcquisti)
{
    movimenti.clear();
    dImportoAcquisti = 0;
    // Documents up to and including 31 December: before 1 January of the next year, so that a
    // date carrying a time counts too.
    const QString prima = QStringLiteral(" < #%1/01/01#").arg(StrToInt(strAnno) + 1);
    // Each side's two sums for every article at once, the first kind's rows before the second's,
    // so that an article's two sums add in the order the per-article reads added them. The notes
    // of the period are gathered once and each line is looked up among them, instead of joining
    // every line of the site to its note: a warehouse sends out a million lines.
    const QString carichi =
        QStringLiteral("SELECT 1 AS K, DDTACQEL.IDART AS IDA, Sum(DDTACQEL.QUANTITA) AS SQ, Sum(DDTACQEL.IMPORTO) AS SI ") +
        QStringLiteral("FROM DDTACQEL WHERE DDTACQEL.IDCANTIERE=") + strIdCant +
        QStringLiteral(" AND DDTACQEL.IDDDT IN (SELECT ID FROM DDTACQ WHERE DATA") + prima +
        QStringLiteral(") GROUP BY DDTACQEL.IDART UNION ALL ") +
        QStringLiteral("SELECT 2 AS K, DDTVENEL.IDART AS IDA, Sum(DDTVENEL.QUANTITA) AS SQ, 0 AS SI FROM DDTVENEL ") +
        QStringLiteral("WHERE DDTVENEL.IDCANTA=") + strIdCant +
        QStringLiteral(" AND DDTVENEL.IDDDTV IN (SELECT ID FROM DDTVEN WHERE (IDTIPO Is Null OR IDTIPO<3) AND DATA") +
        prima + QStringLiteral(") GROUP BY DDTVENEL.IDART ORDER BY 1");
    const QString scarichi =
        QStringLiteral("SELECT 1 AS K, DDTVENEL.IDART AS IDA, Sum(DDTVENEL.QUANTITA) AS SQ FROM DDTVENEL ") +
        QStringLiteral("WHERE DDTVENEL.IDCANTDA=") + strIdCant +
        QStringLiteral(" AND DDTVENEL.IDDDTV IN (SELECT ID FROM DDTVEN WHERE DATA") + prima +
        QStringLiteral(") GROUP BY DDTVENEL.IDART UNION ALL ") +
        QStringLiteral("SELECT 2 AS K, FATTUREVEL.IDARTSER AS IDA, Sum(FATTUREVEL.QUANTITA) AS SQ FROM FATTUREVEL ") +
        QStringLiteral("WHERE FATTUREVEL.TIPO=1 AND FATTUREVEL.IDCANT=") + strIdCant +
        QStringLiteral(" AND FATTUREVEL.IDFATTV IN (SELECT ID FROM FATTUREV WHERE DATA") + prima +
        QStringLiteral(") GROUP BY FATTUREVEL.IDARTSER ORDER BY 1");
    // Each sum read as the per-article reads read it (its text at two decimals at least).
    const auto leggi = [&](const QString& sql, double MovimentiArticolo::*lato, bool bImporti) {
        return DbForEachRow(pDB, sql, [&](CDaoRecordset& rs) {
                   movimenti[DbField(rs, QStringLiteral("IDA"))].*lato += NumeroLetto(rs.GetFieldValue(2));
                   if (bImporti) dImportoAcquisti += NumeroLetto(rs.GetFieldValue(3));
               }) >= 0;
    };
    return leggi(carichi, &MovimentiArticolo::dCarico, true) && leggi(scarichi, &MovimentiArticolo::dScarico, false);
}

bool PrezziMediCaricoSito(CDaoDatabase* pDB, const QString& strIdCant, QHash<QString, QString>& prezzi,
                          const QString& strAnno)
{
    prezzi.clear();
    // The sums the average is made of, article by article, from the site index alone; a value
    // not stored counts as 0.
    const QString netto = QStringLiteral("(IFNULL(PREZZO, 0) - IFNULL(PREZZO, 0) * IFNULL(SCONTO, 0) / 100)");
    const QString sql = QStringLiteral("SELECT IDART, Sum(IFNULL(QUANTITA, 0) * ") + netto +
                        QStringLiteral(") AS SIMPORTO, Sum(IFNULL(QUANTITA, 0)) AS SQUANTITA, Sum(") + netto +
                        QStringLiteral(") AS SPREZZI, Count(*) AS NRIGHE FROM DDTACQEL WHERE IDCANTIERE=") + strIdCant +
                        // The stock at a year's end is priced by what was bought up to then.
                        (IsNumber(strAnno) ? QStringLiteral(" AND IDDDT IN (SELECT ID FROM DDTACQ WHERE DATA < "
                                                            "#%1/01/01#)")
                                                 .arg(StrToInt(strAnno) + 1)
                                           : QString()) +
                        QStringLiteral(" GROUP BY IDART");
    return DbForEachRow(pDB, sql, [&](CDaoRecordset& rs) {
               PrezzoMedioCarico m;
               m.AggiungiSomme(Numero(rs.GetFieldValue(1)), Numero(rs.GetFieldValue(2)), Numero(rs.GetFieldValue(3)),
                               int(Numero(rs.GetFieldValue(4))));
               prezzi.insert(DbField(rs, QStringLiteral("IDART")), FormatDouble(m.Prezzo(), 4));
           }) >= 0;
}
