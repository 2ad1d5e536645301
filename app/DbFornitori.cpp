// Supplier queries: names and identities, purchase totals, categories, delete guards.
#include "app/DbUtil.h"
#include "app/MainAppQueries.h"
#include "app/NumberText.h"

// Looks up suppliers and their categories by name or ID, and adds up what was bought from them
// across two tables, FATTUREACQ for goods and FATTACQS for services. The totals of one supplier
// take one sum per table and join them in SommaAcquisti. DBGetFornitoriTotali reaches the same
// figures for all suppliers with one grouped read per table, so a change to what counts as
// purchased or paid must be made in both places. The single totals return the error text in place
// of the amount when a read fails, so their result is not always a number.
QString CMainAppQueries::DBGetFornitoreNome(const QString& strId)
{
    // ID "0" means no supplier and is answered without a read, with the same text as an ID that is
    // not found.
    if (strId == QLatin1String("0")) return QStringLiteral("Non presente nel DB");
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT NOME FROM FORNITORI ") + QStringLiteral("WHERE [ID] = ") +
                               SqlId(strId),
                           QStringLiteral("NOME"), QStringLiteral("Non presente nel DB"));
}

QString CMainAppQueries::DBGetFornitoreId(const QString& strNome)
{
    // An empty name is no supplier: "0" without a read, as for a name that is not found.
    if (strNome.isEmpty()) return QStringLiteral("0");
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT ID FROM FORNITORI ") + QStringLiteral("WHERE (NOME = ") +
                               PrepareStrToDb(strNome, 0) + QStringLiteral(")"),
                           QStringLiteral("ID"), QStringLiteral("0"));
}

namespace {

// Goods and services invoices of a supplier: one kind alone as the engine sums it, both
// together as money text; an empty text when the supplier has none.
QString SommaAcquisti(const QString& t, const QString& s)
{
    // What decides is an empty text, not a zero amount. With t "120.50" and s empty the answer is
    // "120.50", untouched; with t "100" and s "50.25" the two are added to 150.25 and formatted.
    // With both empty the first test returns the empty t.
    if (s.isEmpty()) return t;
    if (t.isEmpty()) return s;
    return FormatMoney(StrToDouble(s) + StrToDouble(t));
}

} // namespace

QString CMainAppQueries::DBGetFornitoreTotaleAcquisti(const QString& strId)
{
    const DbRow merci =
        DbReadRow(m_pDB, QStringLiteral("SELECT Sum(TOTALE) AS IMPONIBILES ") + QStringLiteral("FROM FATTUREACQ ") +
                      QStringLiteral("WHERE [IDFOR] = ") + SqlId(strId),
                  {QStringLiteral("IMPONIBILES")});
    // A failure in either table ends the method with its error, so a sum of one table alone is
    // never passed off as the whole.
    if (merci.status == DbRow::Failed) return merci.error;
    const DbRow servizi =
        DbReadRow(m_pDB, QStringLiteral("SELECT Sum(TOTALE) AS IMPONIBILES ") + QStringLiteral("FROM FATTACQS ") +
                      QStringLiteral("WHERE [IDFOR] = ") + SqlId(strId),
                  {QStringLiteral("IMPONIBILES")});
    if (servizi.status == DbRow::Failed) return servizi.error;
    return SommaAcquisti(merci.status == DbRow::Found ? merci.values.first() : QString(),
                         servizi.status == DbRow::Found ? servizi.values.first() : QString());
}

QString CMainAppQueries::DBGetFornitoreTotalePagato(const QString& strId)
{
    // An invoice is paid once DATAPG is filled, and then counts with its whole TOTALE. PAGAMENTI
    // is not read here, so a part payment recorded there does not show in this figure.
    const QString pagate = QStringLiteral(" AND (DATAPG Is Not Null)");
    const DbRow merci =
        DbReadRow(m_pDB, QStringLiteral("SELECT Sum(TOTALE) AS IMPONIBILES ") + QStringLiteral("FROM FATTUREACQ ") +
                      QStringLiteral("WHERE [IDFOR] = ") + SqlId(strId) + pagate,
                  {QStringLiteral("IMPONIBILES")});
    if (merci.status == DbRow::Failed) return merci.error;
    const DbRow servizi =
        DbReadRow(m_pDB, QStringLiteral("SELECT Sum(TOTALE) AS IMPONIBILES ") + QStringLiteral("FROM FATTACQS ") +
                      QStringLiteral("WHERE [IDFOR] = ") + SqlId(strId) + pagate,
                  {QStringLiteral("IMPONIBILES")});
    if (servizi.status == DbRow::Failed) return servizi.error;
    return SommaAcquisti(merci.status == DbRow::Found ? merci.values.first() : QString(),
                         servizi.status == DbRow::Found ? servizi.values.first() : QString());
}

// Fills totali by supplier ID: the first text of the pair is everything bought, the second the
// paid part, empty when nothing is paid. The map is filled only after both tables are read, so a
// false result leaves it empty.
bool CMainAppQueries::DBGetFornitoriTotali(QHash<QString, QPair<QString, QString>>& totali)
{
    totali.clear();
    // Goods, then services: each sum by supplier as the engine gives it, joined as the
    // one-supplier functions join them.
    QHash<QString, QString> merci[2], servizi[2];
    // Each table writes to its own pair of maps: index 0 holds the sums of all invoices, index 1
    // the sums of the paid ones.
    const struct
    {
        const char* tabella;
        QHash<QString, QString>* somme;
    } letture[] = {{"FATTUREACQ", merci}, {"FATTACQS", servizi}};
    for (const auto& l : letture) {
        // All and paid in one pass over the table; a supplier without paid invoices has no paid sum.
        const QString sql = QStringLiteral("SELECT IDFOR, Sum(TOTALE) AS IMPONIBILES, "
                                           "Sum(CASE WHEN DATAPG Is Not Null THEN TOTALE END) AS PAGATES FROM ") +
                            QLatin1String(l.tabella) + QStringLiteral(" GROUP BY IDFOR");
        const int n = DbForEachRow(m_pDB, sql, [&](CDaoRecordset& rs) {
            const QString id = VariantToStr(rs.GetFieldValueLiteral("IDFOR"), 0);
            l.somme[0].insert(id, VariantToStr(rs.GetFieldValueLiteral("IMPONIBILES"), 2));
            const COleVariant pagate = rs.GetFieldValueLiteral("PAGATES");
            // The CASE has no ELSE, so a supplier with no paid invoice gets a null sum. Leaving it
            // out of the map makes the later lookup give an empty text, which SommaAcquisti reads
            // as none.
            if (pagate.vt != VT_NULL && pagate.vt != VT_EMPTY) l.somme[1].insert(id, VariantToStr(pagate, 2));
        });
        if (n < 0) return false;
    }
    // Only the maps of all invoices are walked. A paid sum comes from the same group as its full
    // sum, so no supplier can be in index 1 alone.
    for (const QHash<QString, QString>& h : {merci[0], servizi[0]}) {
        for (auto it = h.constBegin(); it != h.constEnd(); ++it) {
            // A supplier found in both tables comes up twice, but the first visit already joins
            // both sums. With goods 100 and services 50, the goods pass stores 150 and the
            // services pass skips it.
            if (totali.contains(it.key())) continue;
            const QString& id = it.key();
            // A supplier missing from one map gives an empty text there, so the other sum passes
            // through unchanged.
            const QString tot = SommaAcquisti(merci[0].value(id), servizi[0].value(id));
            // A supplier whose invoices have no totals is one without purchases.
            if (tot.isEmpty()) continue;
            totali.insert(id, {tot, SommaAcquisti(merci[1].value(id), servizi[1].value(id))});
        }
    }
    return true;
}

QString CMainAppQueries::DBGetCatForId(const QString& strNome)
{
    if (strNome.isEmpty()) return QStringLiteral("0");
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT ID FROM CATFOR ") + QStringLiteral("WHERE NOME = ") +
                               PrepareStrToDb(strNome, 0),
                           QStringLiteral("ID"), QStringLiteral("0"));
}

QString CMainAppQueries::DBGetCatForNome(const QString& strId)
{
    // An empty ID gives "0" although the answer is a name; a category that is not found gives the
    // same.
    if (strId.isEmpty()) return QStringLiteral("0");
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT NOME  FROM CATFOR ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                           QStringLiteral("NOME"), QStringLiteral("0"));
}

// The two flags are written only when the category is found. With an empty ID, an unknown category
// or a failed read they keep the caller's values, so the caller must set them beforehand.
void CMainAppQueries::DBGetCatForTipi(const QString& strId, bool& bForArt, bool& bForSer)
{
    if (strId.isEmpty()) return;
    const DbRow row =
        DbReadRow(m_pDB, QStringLiteral("SELECT FORART, FORSER  FROM CATFOR ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                  {QStringLiteral("FORART"), QStringLiteral("FORSER")});
    if (row.status != DbRow::Found) return;
    bForArt = VariantToBool(row.raw.at(0));
    bForSer = VariantToBool(row.raw.at(1));
}

void CMainAppQueries::DBGetCatForTipi(const QString& strId, bool* pForArt, bool* pForSer)
{
    // Either pointer may be null. The locals start from the caller's present values, so when the
    // other overload writes nothing, copying them back changes nothing.
    bool bArt = pForArt ? *pForArt : false;
    bool bSer = pForSer ? *pForSer : false;
    DBGetCatForTipi(strId, bArt, bSer);
    if (pForArt) *pForArt = bArt;
    if (pForSer) *pForSer = bSer;
}

QString CMainAppQueries::DBGetFornitoreLastDDTAcq(const QString& strId)
{
    // Last means the highest COD among the supplier's notes, not the latest DATA.
    return DbUsageLine(m_pDB, QStringLiteral("SELECT TOP 1 COD, DATA ") + QStringLiteral("FROM DDTACQ ") +
                           QStringLiteral("WHERE IDFOR =") + SqlId(strId) + QStringLiteral(" ORDER BY COD DESC"),
                       QStringLiteral("\tDDT Acquisto N\u00B0 "), QStringLiteral("COD"),
                       QStringLiteral("DATA"));
}

QString CMainAppQueries::DBGetFornitoreLastFattAcqS(const QString& strId)
{
    // Covers the service invoices in FATTACQS only, again by the highest COD; goods invoices are
    // not looked at.
    return DbUsageLine(m_pDB, QStringLiteral("SELECT TOP 1 COD, DATA ") + QStringLiteral("FROM FATTACQS ") +
                           QStringLiteral("WHERE IDFOR =") + SqlId(strId) + QStringLiteral(" ORDER BY COD DESC"),
                       QStringLiteral("\tFattura Acquisto Servizi N\u00B0 "), QStringLiteral("COD"),
                       QStringLiteral("DATA"));
}
