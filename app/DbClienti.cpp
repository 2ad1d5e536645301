// Client queries: fields and composed texts, balances, categories, delete guards, counts.
#include "app/DbUtil.h"
#include "app/EspressioniSAL.h"
#include "app/MainAppQueries.h"
#include "app/NumberText.h"

namespace {

const QString kNonPresente = QStringLiteral("Non presente nel DB");

QString WhereId(const QString& strId)
{
    return QStringLiteral("WHERE [ID] = ") + SqlId(strId);
}

} // namespace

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
    return row.values.at(0) + QStringLiteral(" - ") + row.values.at(1) + QStringLiteral(" - ") +
           row.values.at(2);
}

QString CMainAppQueries::DBGetClienteCapCittaProv(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    const DbRow row = DbReadRow(m_pDB, QStringLiteral("SELECT CAP, CITTA, PROV FROM CLIENTI ") + WhereId(strId),
                                {QStringLiteral("CAP"), QStringLiteral("CITTA"), QStringLiteral("PROV")});
    if (row.status == DbRow::Failed) return row.error;
    if (row.status == DbRow::NotFound) return QString();
    return row.values.at(0) + QStringLiteral(" - ") + row.values.at(1) + QStringLiteral("(") +
           row.values.at(2) + QStringLiteral(")");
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
