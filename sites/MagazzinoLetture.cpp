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

namespace {

// The sums an average purchase price is made of, over the purchase lines a statement groups by
// article: a value not stored counts as 0.
QString SommePrezzoMedio()
{
    const QString netto = QStringLiteral("(IFNULL(PREZZO, 0) - IFNULL(PREZZO, 0) * IFNULL(SCONTO, 0) / 100)");
    return QStringLiteral("Sum(IFNULL(QUANTITA, 0) * ") + netto +
           QStringLiteral(") AS SIMPORTO, Sum(IFNULL(QUANTITA, 0)) AS SQUANTITA, Sum(") + netto +
           QStringLiteral(") AS SPREZZI, Count(*) AS NRIGHE");
}

// The average price, as the window shows it, from the sums of SommePrezzoMedio in the four
// fields from `nPrimo` on.
QString PrezzoMedioLetto(CDaoRecordset& rs, int nPrimo)
{
    PrezzoMedioCarico m;
    m.AggiungiSomme(Numero(rs.GetFieldValue(nPrimo)), Numero(rs.GetFieldValue(nPrimo + 1)),
                    Numero(rs.GetFieldValue(nPrimo + 2)), int(Numero(rs.GetFieldValue(nPrimo + 3))));
    return FormatDouble(m.Prezzo(), 4);
}

// The lines whose document is dated up to 31 December of `strAnno`: each line keeps its document's
// year, in the site indexes too, so the year is a compare on the index entry the sums read anyway. A
// line whose document is missing or undated has no year and counts in none.
QString FinoA(const QString& strAnno)
{
    return QStringLiteral("ANNO <= %1").arg(StrToInt(strAnno));
}

} // namespace

bool MovimentiFineAnno(CDaoDatabase* pDB, const QString& strIdCant, const QString& strAnno,
                       QHash<QString, MovimentiArticolo>& movimenti, double& dImportoAcquisti,
                       QHash<QString, QString>* pPrezziMedi)
{
    movimenti.clear();
    dImportoAcquisti = 0;
    if (pPrezziMedi) pPrezziMedi->clear();
    const QString anno = FinoA(strAnno);
    // Each kind's sums for every article at once, from the site indexes alone, with no line joined
    // to its document: a warehouse sends out a million lines. The purchase lines are read once for
    // the loads and, when asked, for the average prices of the year.
    const QString acquisti = QStringLiteral("SELECT IDART AS IDA, Sum(QUANTITA) AS SQ, Sum(IMPORTO) AS SI") +
                             (pPrezziMedi ? QStringLiteral(", ") + SommePrezzoMedio() : QString()) +
                             QStringLiteral(" FROM DDTACQEL WHERE IDCANTIERE=") + strIdCant + QStringLiteral(" AND ") + anno +
                             QStringLiteral(" GROUP BY IDART");
    // Only notes of the first kinds bring goods to the site: the lines of the others are left out by
    // their notes' identities.
    const QString arrivi =
        QStringLiteral("SELECT IDART AS IDA, Sum(QUANTITA) AS SQ FROM DDTVENEL WHERE IDCANTA=") + strIdCant +
        QStringLiteral(" AND ") + anno +
        QStringLiteral(" AND IDDDTV NOT IN (SELECT ID FROM DDTVEN WHERE IDTIPO>=3) GROUP BY IDART");
    const QString uscite =
        QStringLiteral("SELECT DDTVENEL.IDART AS IDA, Sum(DDTVENEL.QUANTITA) AS SQ FROM DDTVENEL WHERE DDTVENEL.IDCANTDA=") +
        strIdCant + QStringLiteral(" AND DDTVENEL.") + anno + QStringLiteral(" GROUP BY DDTVENEL.IDART");
    const QString fatture = QStringLiteral("SELECT FATTUREVEL.IDARTSER AS IDA, Sum(FATTUREVEL.QUANTITA) AS SQ FROM "
                                           "FATTUREVEL WHERE FATTUREVEL.TIPO=1 AND FATTUREVEL.IDCANT=") +
                            strIdCant + QStringLiteral(" AND FATTUREVEL.") + anno +
                            QStringLiteral(" GROUP BY FATTUREVEL.IDARTSER");
    // Each sum read as the per-article reads read it (its text at two decimals at least). The
    // three reads run at once, each into its own table; the sums are then added in the order
    // the per-article reads added them. The window's own connection, which has read the site's
    // stock, reads the purchase lines.
    using Somme = QHash<QString, double>;
    const auto somme = [](CDaoDatabase* db, const QString& sql, Somme& s) {
        CDaoRecordset rs(db);
        rs.Open(dbOpenDynaset, sql, 0);
        for (; !rs.IsEOF(); rs.MoveNext())
            s[DbField(rs, QStringLiteral("IDA"))] += NumeroLetto(rs.GetFieldValue(1));
    };
    Somme caricati, uscite1, uscite2;
    const bool ok = DbLeggiInsieme(
        pDB, {[&](CDaoDatabase* db) {
                  CDaoRecordset rs(db);
                  rs.Open(dbOpenDynaset, acquisti, 0);
                  for (; !rs.IsEOF(); rs.MoveNext()) {
                      const QString id = DbField(rs, QStringLiteral("IDA"));
                      caricati[id] += NumeroLetto(rs.GetFieldValue(1));
                      dImportoAcquisti += NumeroLetto(rs.GetFieldValue(2));
                      if (pPrezziMedi) pPrezziMedi->insert(id, PrezzoMedioLetto(rs, 3));
                  }
                  rs.Close();
                  somme(db, arrivi, caricati);
              },
              [&](CDaoDatabase* db) { somme(db, uscite, uscite1); },
              [&](CDaoDatabase* db) { somme(db, fatture, uscite2); }},
        true);
    if (!ok) return false;
    for (auto it = caricati.cbegin(); it != caricati.cend(); ++it)
        movimenti[it.key()].dCarico = it.value();
    for (const Somme* s : {&uscite1, &uscite2})
        for (auto it = s->cbegin(); it != s->cend(); ++it)
            movimenti[it.key()].dScarico += it.value();
    return true;
}

bool PrezziMediCaricoSito(CDaoDatabase* pDB, const QString& strIdCant, QHash<QString, QString>& prezzi,
                          const QString& strAnno)
{
    prezzi.clear();
    // Article by article, from the site index alone.
    const QString sql = QStringLiteral("SELECT IDART, ") + SommePrezzoMedio() +
                        QStringLiteral(" FROM DDTACQEL WHERE IDCANTIERE=") + strIdCant +
                        // The stock at a year's end is priced by what was bought up to then.
                        (IsNumber(strAnno) ? QStringLiteral(" AND ") + FinoA(strAnno) : QString()) +
                        QStringLiteral(" GROUP BY IDART");
    return DbForEachRow(pDB, sql, [&](CDaoRecordset& rs) {
               prezzi.insert(DbField(rs, QStringLiteral("IDART")), PrezzoMedioLetto(rs, 1));
           }) >= 0;
}
