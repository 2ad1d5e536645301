// Client queries: fields and composed texts, balances, categories, delete guards, counts.
#include "app/DbUtil.h"
#include "app/Utility.h"
#include "app/Incassi.h"
#include "app/EspressioniSAL.h"
#include "app/MainAppQueries.h"
#include "app/NumberText.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

const QString kNonPresente = QStringLiteral("Non presente nel DB");

QString WhereId(const QString& strId)
{
    return QStringLiteral("WHERE [ID] = ") + SqlId(strId);
}

// A sum read from a row: numbers as they are, anything else through its text.
double NumeroConto(const COleVariant& v)
{
    switch (v.vt) {
    case VT_R8:
        return v.dblVal;
    case VT_R4:
        return v.fltVal;
    case VT_I4:
        return v.lVal;
    case VT_I2:
        return v.iVal;
    case VT_EMPTY:
    case VT_NULL:
        return 0;
    default:
        return StrToDouble(VariantToStr(v, -1));
    }
}

} // namespace

double ImportoConto(const QString& s)
{
    return IsNumber(s) ? StrToDoubleRound(s, 2) : 0;
}

QString CMainAppQueries::DBGetClienteNome(const QString& strId)
{
    if (strId == QLatin1String("0")) return kNonPresente;
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT NOME FROM CLIENTI ") + WhereId(strId),
                           QStringLiteral("NOME"), kNonPresente);
}

QString CMainAppQueries::DBGetClienteEmail(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT EMAIL FROM CLIENTI ") + WhereId(strId),
                           QStringLiteral("EMAIL"), QString());
}

QString CMainAppQueries::DBGetClienteAddress(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT ADDRESS FROM CLIENTI ") + WhereId(strId),
                           QStringLiteral("ADDRESS"), QString());
}

QString CMainAppQueries::DBGetClientePIva(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT PIVA FROM CLIENTI ") + WhereId(strId),
                           QStringLiteral("PIVA"), QString());
}

QString CMainAppQueries::DBGetClienteCFiscale(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT CFISCALE FROM CLIENTI ") + WhereId(strId),
                           QStringLiteral("CFISCALE"), QString());
}

QString CMainAppQueries::DBGetClienteTelefono(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT TELEFONO FROM CLIENTI ") + WhereId(strId),
                           QStringLiteral("TELEFONO"), QString());
}

QString CMainAppQueries::DBGetClienteFax(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT FAX FROM CLIENTI ") + WhereId(strId), QStringLiteral("FAX"),
                           QString());
}

QString CMainAppQueries::DBGetClienteIdDaCantiere(const QString& strIdCant)
{
    if (strIdCant == QLatin1String("0")) return kNonPresente;
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT IDCL FROM CANTIERI ") + WhereId(strIdCant),
                           QStringLiteral("IDCL"), kNonPresente);
}

QString CMainAppQueries::DBGetClienteCittaCapProv(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    const DbRow row = DbReadRow(m_pDB, QStringLiteral("SELECT CITTA,CAP,PROV FROM CLIENTI ") + WhereId(strId),
                                {QStringLiteral("CITTA"), QStringLiteral("CAP"), QStringLiteral("PROV")});
    if (row.status == DbRow::Failed) return row.error;
    if (row.status == DbRow::NotFound) return QString();
    return UnisciIndirizzo(row.values, QStringLiteral(" - "));
}

QString CMainAppQueries::DBGetClienteCapCittaProv(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    const DbRow row = DbReadRow(m_pDB, QStringLiteral("SELECT CAP, CITTA, PROV FROM CLIENTI ") + WhereId(strId),
                                {QStringLiteral("CAP"), QStringLiteral("CITTA"), QStringLiteral("PROV")});
    if (row.status == DbRow::Failed) return row.error;
    if (row.status == DbRow::NotFound) return QString();
    return UnisciIndirizzo({row.values.at(0), row.values.at(1).trimmed() + Provincia(row.values.at(2))},
                           QStringLiteral(" - "));
}

QString CMainAppQueries::DBGetClienteContatti(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    const QStringList fields{QStringLiteral("TELEFONO"), QStringLiteral("TELUFF"), QStringLiteral("FAX"),
                             QStringLiteral("MOBILE"),   QStringLiteral("EMAIL"),  QStringLiteral("SKYPE"),
                             QStringLiteral("WEB")};
    const DbRow row =
        DbReadRow(m_pDB, QStringLiteral("SELECT TELEFONO, TELUFF, FAX, MOBILE, EMAIL, SKYPE, WEB FROM CLIENTI ") +
                      WhereId(strId),
                  fields);
    if (row.status == DbRow::Failed) return row.error;
    if (row.status == DbRow::NotFound) return QString();
    static const char* const labels[] = {
        "Tel: ", " - Tel2: ", " - Fax: ", " - Cell: ", " - Email: ", " - Skype: ", " - Internet: "};
    QString line;
    for (int i = 0; i < fields.size(); ++i) {
        const QString& value = row.values.at(i);
        if (value.isEmpty()) continue;
        if (i == 0)
            line = QLatin1String(labels[0]) + value;
        else
            line += QLatin1String(labels[i]) + value;
    }
    return line;
}

QString CMainAppQueries::DBGetClienteId(const QString& strNome)
{
    if (strNome.isEmpty()) return kNonPresente;
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT ID FROM CLIENTI ") + QStringLiteral("WHERE NOME = ") +
                               PrepareStrToDb(strNome, 0),
                           QStringLiteral("ID"), kNonPresente);
}

QString CMainAppQueries::DBGetClienteTotaleFatture(const QString& strId)
{
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT Sum(TOTALE) AS IMPONIBILES ") +
                               QStringLiteral("FROM FATTUREV ") + QStringLiteral("WHERE [IDCL] = ") + SqlId(strId),
                           QStringLiteral("IMPONIBILES"), QStringLiteral("0"));
}

QString CMainAppQueries::DBGetClienteImponibileCantieri(const QString& strId)
{
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT Sum(IMPONIBILE) AS IMPONIBILES ") +
                               QStringLiteral("FROM FATTUREV ") + QStringLiteral("WHERE [IDCL] = ") + SqlId(strId) +
                               QStringLiteral(" AND IDCANT > 0"),
                           QStringLiteral("IMPONIBILES"), QStringLiteral("0"));
}

QString CMainAppQueries::DBGetClienteTotaleNoteAccr(const QString& strId)
{
    return DbLookupOrError(m_pDB, 
        QStringLiteral("SELECT Sum([NOTEACCR].[TOTALE]) AS IMPONIBILES ") +
            QStringLiteral(
                "FROM CLIENTI INNER JOIN (FATTUREV INNER JOIN NOTEACCR ON FATTUREV.ID = NOTEACCR.IDFATT) ON "
                "CLIENTI.ID = FATTUREV.IDCL ") +
            QStringLiteral("WHERE CLIENTI.ID = ") + SqlId(strId),
        QStringLiteral("IMPONIBILES"), QStringLiteral("0"));
}

QString CMainAppQueries::DBGetClienteIva(const QString& strId)
{
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT Sum(IVA) AS IVAS ") + QStringLiteral("FROM FATTUREV ") +
                               QStringLiteral("WHERE [IDCL] = ") + SqlId(strId),
                           QStringLiteral("IVAS"), QStringLiteral("0"));
}

QString CMainAppQueries::DBGetClienteAcconti(const QString& strId)
{
    const DbRow row = DbReadRow(m_pDB, 
        QStringLiteral("SELECT Sum(PAGAMENTI.IMPORTO) AS ACCONTIS ") +
            QStringLiteral(
                "FROM (PAGAMENTI INNER JOIN CANTIERI ON PAGAMENTI.IDCOL = CANTIERI.ID) INNER JOIN CLIENTI ON "
                "CANTIERI.IDCL = CLIENTI.ID ") +
            QStringLiteral("WHERE (PAGAMENTI.TIPO)=1 AND (CLIENTI.ID) = ") + SqlId(strId),
        {QStringLiteral("ACCONTIS")});
    if (row.status == DbRow::Failed) return row.error;
    if (row.status == DbRow::NotFound || row.values.first().isEmpty()) return QStringLiteral("0");
    return row.values.first();
}

QString CMainAppQueries::DBGetClientePagamenti(const QString& strId)
{
    const DbRow row = DbReadRow(m_pDB, 
        QStringLiteral("SELECT Sum(PAGAMENTI.IMPORTO) AS ACCONTIS ") +
            QStringLiteral(
                "FROM (CLIENTI INNER JOIN FATTUREV ON CLIENTI.ID = FATTUREV.IDCL) INNER JOIN PAGAMENTI ON "
                "FATTUREV.ID = PAGAMENTI.IDCOL ") +
            QStringLiteral("WHERE (PAGAMENTI.TIPO)=2 AND (CLIENTI.ID) = ") + SqlId(strId),
        {QStringLiteral("ACCONTIS")});
    if (row.status == DbRow::Failed) return row.error;
    if (row.status == DbRow::NotFound || row.values.first().isEmpty()) return QStringLiteral("0");
    return row.values.first();
}

// Works on the client's sites: the progress rows (at their percentage or at full quantity),
// plus the article lines of the client's confirmed estimates, less the sites' extra discounts.
QString CMainAppQueries::DBGetClienteLavori(const QString& strId, bool bPercentuale)
{
    const QString sal =
        (bPercentuale
             ? QStringLiteral("SELECT " ZL_SQL_SALDO_SAL " AS IMPSALS ")
             : QStringLiteral("SELECT " ZL_SQL_IMPORTO_SAL " AS IMPSALS ")) +
        QStringLiteral("FROM (CLIENTI INNER JOIN CANTIERI ON CLIENTI.ID = CANTIERI.IDCL) INNER JOIN SAL ON "
                       "CANTIERI.ID = "
                       "SAL.IDCANTIERE ") +
        QStringLiteral("WHERE (CLIENTI.ID) = ") + SqlId(strId);
    const DbRow lavori = DbReadRow(m_pDB, sal, {QStringLiteral("IMPSALS")});
    if (lavori.status == DbRow::Failed) return lavori.error;
    double t = lavori.status == DbRow::Found ? StrToDouble(lavori.values.first()) : 0;

    const QString dare =
        QStringLiteral("SELECT Sum([PREVENTIVIEL].[IMPONIBILE]) AS DARE ") +
        QStringLiteral("FROM PREVENTIVI INNER JOIN PREVENTIVIEL ON PREVENTIVI.ID = PREVENTIVIEL.IDPREV ") +
        QStringLiteral("WHERE ((PREVENTIVI.CONF)=Yes) AND (PREVENTIVIEL.TIPO=1) AND PREVENTIVI.IDCL=") +
        SqlId(strId);
    const QString sconti =
        bPercentuale ? QStringLiteral("SELECT Sum([SCONTOU]) AS SCONTOUC ") +
                           QStringLiteral("FROM CLIENTI INNER JOIN CANTIERI ON CLIENTI.ID = CANTIERI.IDCL ") +
                           QStringLiteral("WHERE CLIENTI.ID=") + SqlId(strId)
                     : QStringLiteral("SELECT Sum(CANTIERI.SCONTOU) AS SOMMASCONTOU ") +
                           QStringLiteral("FROM CANTIERI ") + QStringLiteral("WHERE CANTIERI.IDCL=") + SqlId(strId);
    const QString scontiField = bPercentuale ? QStringLiteral("SCONTOUC") : QStringLiteral("SOMMASCONTOU");

    // The full-quantity figure adds the estimates before the discounts, the other after them.
    const DbRow first =
        bPercentuale ? DbReadRow(m_pDB, sconti, {scontiField}) : DbReadRow(m_pDB, dare, {QStringLiteral("DARE")});
    if (first.status == DbRow::Failed) return QString();
    const DbRow second =
        bPercentuale ? DbReadRow(m_pDB, dare, {QStringLiteral("DARE")}) : DbReadRow(m_pDB, sconti, {scontiField});
    if (second.status == DbRow::Failed) return QString();
    const double valueFirst = first.status == DbRow::Found ? StrToDouble(first.values.first()) : 0;
    const double valueSecond = second.status == DbRow::Found ? StrToDouble(second.values.first()) : 0;
    if (bPercentuale)
        t = t - valueFirst + valueSecond;
    else
        t = t + valueFirst - valueSecond;
    return FormatMoney(t);
}

QString CMainAppQueries::DBGetClienteImportoSAL(const QString& strId)
{
    return DBGetClienteLavori(strId, false);
}

QString CMainAppQueries::DBGetClienteSaldoSAL(const QString& strId)
{
    return DBGetClienteLavori(strId, true);
}

bool CMainAppQueries::DBGetClientiConti(const QStringList& ids, QHash<QString, ContiCliente>& conti)
{
    conti.clear();
    // The listed identities in runs of near neighbours: each run is one range of the grouped
    // sums, so the sums cover the listed clients (and the few between them), not the table.
    std::vector<qint64> sorted;
    sorted.reserve(size_t(ids.size()));
    for (const QString& id : ids) {
        bool ok = false;
        const qint64 v = id.toLongLong(&ok);
        if (ok) sorted.push_back(v);
        conti.insert(id, ContiCliente{});
    }
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::pair<qint64, qint64>> runs;
    constexpr qint64 kVicini = 32;
    for (const qint64 v : sorted) {
        if (runs.empty() || v - runs.back().second > kVicini)
            runs.emplace_back(v, v);
        else
            runs.back().second = v;
    }

    CDaoDatabase* db = m_pDB;
    auto somma = [&](const char* sql, const char* campoId,
                     const std::function<void(ContiCliente&, CDaoRecordset&)>& fn) {
        for (const auto& [lo, hi] : runs) {
            const QString campo = QString::fromLatin1(campoId);
            const QString range =
                campo + QStringLiteral(" >= %1 AND ").arg(lo) + campo + QStringLiteral(" <= %1").arg(hi);
            const int n = DbForEachRow(db, QString::fromLatin1(sql).arg(range), [&](CDaoRecordset& rs) {
                const auto it = conti.find(DbField(rs, QStringLiteral("IDCL"), 0));
                if (it != conti.end()) fn(*it, rs);
            });
            if (n < 0) return false;
        }
        return true;
    };
    auto val = [](CDaoRecordset& rs, const char* f) {
        return NumeroConto(rs.GetFieldValue(QString::fromLatin1(f)));
    };
    const bool ok =
        somma("SELECT IDCL, Sum(IVA) AS IVAS, Sum(TOTALE) AS TOTALES FROM FATTUREV WHERE %1 GROUP BY IDCL",
              "IDCL",
              [&](ContiCliente& c, CDaoRecordset& rs) {
                  c.strIva = DbField(rs, QStringLiteral("IVAS"), 2);
                  c.bIva = true;
                  c.fatture = ImportoConto(DbField(rs, QStringLiteral("TOTALES"), 2));
              }) &&
        somma(
            "SELECT IDCL, Sum(IMPONIBILE) AS IMPONIBILES FROM FATTUREV WHERE IDCANT > 0 AND %1 GROUP BY IDCL",
            "IDCL",
            [&](ContiCliente& c, CDaoRecordset& rs) {
                c.imponibileCantieri = ImportoConto(DbField(rs, QStringLiteral("IMPONIBILES"), 2));
            }) &&
        somma("SELECT FATTUREV.IDCL AS IDCL, Sum(NOTEACCR.TOTALE) AS NOTES FROM FATTUREV INNER JOIN "
              "NOTEACCR ON FATTUREV.ID = NOTEACCR.IDFATT WHERE %1 GROUP BY FATTUREV.IDCL",
              "FATTUREV.IDCL",
              [&](ContiCliente& c, CDaoRecordset& rs) {
                  c.noteAccr = ImportoConto(DbField(rs, QStringLiteral("NOTES"), 2));
              }) &&
        somma("SELECT FATTUREV.IDCL AS IDCL, Sum(PAGAMENTI.IMPORTO) AS PAGATIS FROM FATTUREV INNER "
              "JOIN PAGAMENTI ON FATTUREV.ID = PAGAMENTI.IDCOL WHERE PAGAMENTI.TIPO=2 AND %1 GROUP BY "
              "FATTUREV.IDCL",
              "FATTUREV.IDCL",
              [&](ContiCliente& c, CDaoRecordset& rs) {
                  c.pagamenti = ImportoConto(DbField(rs, QStringLiteral("PAGATIS"), 2));
              }) &&
        somma("SELECT CANTIERI.IDCL AS IDCL, Sum(PAGAMENTI.IMPORTO) AS ACCONTIS FROM PAGAMENTI INNER "
              "JOIN CANTIERI ON PAGAMENTI.IDCOL = CANTIERI.ID WHERE PAGAMENTI.TIPO=1 AND %1 GROUP BY "
              "CANTIERI.IDCL",
              "CANTIERI.IDCL",
              [&](ContiCliente& c, CDaoRecordset& rs) {
                  c.acconti = ImportoConto(DbField(rs, QStringLiteral("ACCONTIS"), 2));
              }) &&
        somma("SELECT CANTIERI.IDCL AS IDCL, " ZL_SQL_IMPORTO_SAL " AS IMPSALS, " ZL_SQL_SALDO_SAL
              " AS SALDOS FROM CANTIERI INNER JOIN SAL ON CANTIERI.ID = "
              "SAL.IDCANTIERE WHERE %1 GROUP BY CANTIERI.IDCL",
              "CANTIERI.IDCL",
              [&](ContiCliente& c, CDaoRecordset& rs) {
                  c.importoSAL += val(rs, "IMPSALS");
                  c.saldoSAL += val(rs, "SALDOS");
              }) &&
        somma("SELECT PREVENTIVI.IDCL AS IDCL, Sum(PREVENTIVIEL.IMPONIBILE) AS DARE FROM PREVENTIVI "
              "INNER JOIN PREVENTIVIEL ON PREVENTIVI.ID = PREVENTIVIEL.IDPREV WHERE PREVENTIVI.CONF=Yes "
              "AND PREVENTIVIEL.TIPO=1 AND %1 GROUP BY PREVENTIVI.IDCL",
              "PREVENTIVI.IDCL",
              [&](ContiCliente& c, CDaoRecordset& rs) {
                  const double d = val(rs, "DARE");
                  c.importoSAL += d;
                  c.saldoSAL += d;
              }) &&
        somma("SELECT IDCL, Sum(SCONTOU) AS SCONTI FROM CANTIERI WHERE %1 GROUP BY IDCL", "IDCL",
              [&](ContiCliente& c, CDaoRecordset& rs) {
                  const double d = val(rs, "SCONTI");
                  c.importoSAL -= d;
                  c.saldoSAL -= d;
              }) &&
        // Few invoices carry a withholding: each one's from its labour lines.
        somma("SELECT ID, IDCL, RITACC FROM FATTUREV WHERE RITACC > 0 AND %1", "IDCL",
              [&](ContiCliente& c, CDaoRecordset& rs) {
                  c.ritenute += RitenutaAcconto(DBGetFatturaVManodopera(db, DbField(rs, QStringLiteral("ID"), 0)),
                                                val(rs, "RITACC"));
              }) &&
        // A note on a withholding invoice gives back its total less the withholding on its labour.
        somma("SELECT NOTEACCR.ID AS IDN, FATTUREV.IDCL AS IDCL, FATTUREV.RITACC AS RITACC FROM FATTUREV INNER JOIN "
              "NOTEACCR ON FATTUREV.ID = NOTEACCR.IDFATT WHERE FATTUREV.RITACC > 0 AND %1",
              "FATTUREV.IDCL",
              [&](ContiCliente& c, CDaoRecordset& rs) {
                  c.ritenuteAccreditate += RitenutaAcconto(
                      DBGetNotaAccreditoManodopera(db, DbField(rs, QStringLiteral("IDN"), 0)), val(rs, "RITACC"));
              });
    if (!ok) conti.clear();
    return ok;
}

QString CMainAppQueries::DBGetCatCliId(const QString& strNome)
{
    if (strNome.isEmpty()) return QStringLiteral("0");
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT ID FROM CATCLI ") + QStringLiteral("WHERE NOME = ") +
                               PrepareStrToDb(strNome, 0),
                           QStringLiteral("ID"), QStringLiteral("0"));
}

QString CMainAppQueries::DBGetCatCliNome(const QString& strId)
{
    if (strId.isEmpty()) return QStringLiteral("0");
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT NOME  FROM CATCLI ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                           QStringLiteral("NOME"), QStringLiteral("0"));
}

void CMainAppQueries::DBGetCatCliClientiEf(const QString& strId, bool& bClientiEf)
{
    if (strId.isEmpty()) return;
    const DbRow row =
        DbReadRow(m_pDB, QStringLiteral("SELECT CLIENTIEF  FROM CATCLI ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                  {QStringLiteral("CLIENTIEF")});
    if (row.status == DbRow::Found) bClientiEf = VariantToBool(row.raw.at(0));
}

void CMainAppQueries::DBGetCatCliClientiEf(const QString& strId, bool* pClientiEf)
{
    if (pClientiEf) DBGetCatCliClientiEf(strId, *pClientiEf);
}

QString CMainAppQueries::DBGetClienteLastPreventivo(const QString& strId)
{
    return DbUsageLine(m_pDB, 
        QStringLiteral("SELECT TOP 1 COD, DATA ") +
            QStringLiteral(
                "FROM PREVENTIVI INNER JOIN PREVENTIVIEL ON PREVENTIVI.ID = PREVENTIVIEL.IDPREV ") +
            QStringLiteral("WHERE IDCL =") + SqlId(strId) + QStringLiteral(" ORDER BY PREVENTIVI.COD DESC"),
        QStringLiteral("\tPreventivo N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}

QString CMainAppQueries::DBGetClienteLastFatturaV(const QString& strId)
{
    return DbUsageLine(m_pDB, 
        QStringLiteral("SELECT TOP 1 COD, DATA ") +
            QStringLiteral("FROM FATTUREV INNER JOIN FATTUREVEL ON FATTUREV.ID = FATTUREVEL.IDFATTV ") +
            QStringLiteral("WHERE IDCL =") + SqlId(strId) + QStringLiteral(" ORDER BY COD DESC"),
        QStringLiteral("\tFattura Vendita N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}

QString CMainAppQueries::DBGetClienteLastCantiere(const QString& strId)
{
    return DbUsageLine(m_pDB, QStringLiteral("SELECT TOP 1 ID, DATAA ") + QStringLiteral("FROM CANTIERI ") +
                           QStringLiteral("WHERE IDCL =") + SqlId(strId) + QStringLiteral(" ORDER BY DATAA DESC"),
                       QStringLiteral("\tCantiere N\u00B0 "), QStringLiteral("ID"), QStringLiteral("DATAA"));
}

QString CMainAppQueries::DBCountClienteCantieri(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT Count(IDCL) AS CountCant ") + QStringLiteral("FROM CANTIERI ") +
                        QStringLiteral("WHERE IDCL =") + SqlId(strId),
                    QStringLiteral("CountCant"), QStringLiteral("0"), QString());
}

QString CMainAppQueries::DBCountClienteFatture(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT Count(IDCL) AS CountFatt ") + QStringLiteral("FROM FATTUREV ") +
                        QStringLiteral("WHERE IDCL =") + SqlId(strId),
                    QStringLiteral("CountFatt"), QStringLiteral("0"), QString());
}

QString CMainAppQueries::DBCountClientePreventivi(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT Count(IDCL) AS CountPrev ") + QStringLiteral("FROM PREVENTIVI ") +
                        QStringLiteral("WHERE IDCL =") + SqlId(strId),
                    QStringLiteral("CountPrev"), QStringLiteral("0"), QString());
}
