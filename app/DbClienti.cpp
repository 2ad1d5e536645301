// Client queries: fields and composed texts, balances, categories, delete guards, counts.
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"

namespace {

const QString kNonPresente = QStringLiteral("Non presente nel DB");

QString WhereId(const QString& strId)
{
    return QStringLiteral("WHERE [ID] = ") + strId;
}

} // namespace

QString CMainApp::DBGetClienteNome(const QString& strId)
{
    if (strId == QLatin1String("0")) return kNonPresente;
    return DBLookupOrError(QStringLiteral("SELECT NOME FROM CLIENTI ") + WhereId(strId),
                           QStringLiteral("NOME"), kNonPresente);
}

QString CMainApp::DBGetClienteEmail(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    return DBLookupOrError(QStringLiteral("SELECT EMAIL FROM CLIENTI ") + WhereId(strId),
                           QStringLiteral("EMAIL"), QString());
}

QString CMainApp::DBGetClienteAddress(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    return DBLookupOrError(QStringLiteral("SELECT ADDRESS FROM CLIENTI ") + WhereId(strId),
                           QStringLiteral("ADDRESS"), QString());
}

QString CMainApp::DBGetClientePIva(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    return DBLookupOrError(QStringLiteral("SELECT PIVA FROM CLIENTI ") + WhereId(strId),
                           QStringLiteral("PIVA"), QString());
}

QString CMainApp::DBGetClienteCFiscale(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    return DBLookupOrError(QStringLiteral("SELECT CFISCALE FROM CLIENTI ") + WhereId(strId),
                           QStringLiteral("CFISCALE"), QString());
}

QString CMainApp::DBGetClienteTelefono(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    return DBLookupOrError(QStringLiteral("SELECT TELEFONO FROM CLIENTI ") + WhereId(strId),
                           QStringLiteral("TELEFONO"), QString());
}

QString CMainApp::DBGetClienteFax(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    return DBLookupOrError(QStringLiteral("SELECT FAX FROM CLIENTI ") + WhereId(strId), QStringLiteral("FAX"),
                           QString());
}

QString CMainApp::DBGetClienteIdDaCantiere(const QString& strIdCant)
{
    if (strIdCant == QLatin1String("0")) return kNonPresente;
    return DBLookupOrError(QStringLiteral("SELECT IDCL FROM CANTIERI ") + WhereId(strIdCant),
                           QStringLiteral("IDCL"), kNonPresente);
}

QString CMainApp::DBGetClienteCittaCapProv(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    const DbRow row = DBReadRow(QStringLiteral("SELECT CITTA,CAP,PROV FROM CLIENTI ") + WhereId(strId),
                                {QStringLiteral("CITTA"), QStringLiteral("CAP"), QStringLiteral("PROV")});
    if (row.status == DbRow::Failed) return row.error;
    if (row.status == DbRow::NotFound) return QString();
    return row.values.at(0) + QStringLiteral(" - ") + row.values.at(1) + QStringLiteral(" - ") +
           row.values.at(2);
}

QString CMainApp::DBGetClienteCapCittaProv(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    const DbRow row = DBReadRow(QStringLiteral("SELECT CAP, CITTA, PROV FROM CLIENTI ") + WhereId(strId),
                                {QStringLiteral("CAP"), QStringLiteral("CITTA"), QStringLiteral("PROV")});
    if (row.status == DbRow::Failed) return row.error;
    if (row.status == DbRow::NotFound) return QString();
    return row.values.at(0) + QStringLiteral(" - ") + row.values.at(1) + QStringLiteral("(") +
           row.values.at(2) + QStringLiteral(")");
}

QString CMainApp::DBGetClienteContatti(const QString& strId)
{
    if (strId == QLatin1String("0")) return QString();
    const QStringList fields{QStringLiteral("TELEFONO"), QStringLiteral("TELUFF"), QStringLiteral("FAX"),
                             QStringLiteral("MOBILE"),   QStringLiteral("EMAIL"),  QStringLiteral("SKYPE"),
                             QStringLiteral("WEB")};
    const DbRow row =
        DBReadRow(QStringLiteral("SELECT TELEFONO, TELUFF, FAX, MOBILE, EMAIL, SKYPE, WEB FROM CLIENTI ") +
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

QString CMainApp::DBGetClienteId(const QString& strNome)
{
    if (strNome.isEmpty()) return kNonPresente;
    return DBLookupOrError(QStringLiteral("SELECT ID FROM CLIENTI ") + QStringLiteral("WHERE NOME = ") +
                               PrepareStrToDb(strNome, 0),
                           QStringLiteral("ID"), kNonPresente);
}

QString CMainApp::DBGetClienteTotaleFatture(const QString& strId)
{
    return DBLookupOrError(QStringLiteral("SELECT Sum(TOTALE) AS IMPONIBILES ") +
                               QStringLiteral("FROM FATTUREV ") + QStringLiteral("WHERE [IDCL] = ") + strId,
                           QStringLiteral("IMPONIBILES"), QStringLiteral("0"));
}

QString CMainApp::DBGetClienteImponibileCantieri(const QString& strId)
{
    return DBLookupOrError(QStringLiteral("SELECT Sum(IMPONIBILE) AS IMPONIBILES ") +
                               QStringLiteral("FROM FATTUREV ") + QStringLiteral("WHERE [IDCL] = ") + strId +
                               QStringLiteral(" AND IDCANT > 0"),
                           QStringLiteral("IMPONIBILES"), QStringLiteral("0"));
}

QString CMainApp::DBGetClienteTotaleNoteAccr(const QString& strId)
{
    return DBLookupOrError(
        QStringLiteral("SELECT Sum([NOTEACCR].[TOTALE]) AS IMPONIBILES ") +
            QStringLiteral(
                "FROM CLIENTI INNER JOIN (FATTUREV INNER JOIN NOTEACCR ON FATTUREV.ID = NOTEACCR.IDFATT) ON "
                "CLIENTI.ID = FATTUREV.IDCL ") +
            QStringLiteral("WHERE CLIENTI.ID = ") + strId,
        QStringLiteral("IMPONIBILES"), QStringLiteral("0"));
}

QString CMainApp::DBGetClienteIva(const QString& strId)
{
    return DBLookupOrError(QStringLiteral("SELECT Sum(IVA) AS IVAS ") + QStringLiteral("FROM FATTUREV ") +
                               QStringLiteral("WHERE [IDCL] = ") + strId,
                           QStringLiteral("IVAS"), QStringLiteral("0"));
}

QString CMainApp::DBGetClienteAcconti(const QString& strId)
{
    const DbRow row = DBReadRow(
        QStringLiteral("SELECT Sum(PAGAMENTI.IMPORTO) AS ACCONTIS ") +
            QStringLiteral(
                "FROM (PAGAMENTI INNER JOIN CANTIERI ON PAGAMENTI.IDCOL = CANTIERI.ID) INNER JOIN CLIENTI ON "
                "CANTIERI.IDCL = CLIENTI.ID ") +
            QStringLiteral("WHERE (PAGAMENTI.TIPO)=1 AND (CLIENTI.ID) = ") + strId,
        {QStringLiteral("ACCONTIS")});
    if (row.status == DbRow::Failed) return row.error;
    if (row.status == DbRow::NotFound || row.values.first().isEmpty()) return QStringLiteral("0");
    return row.values.first();
}

QString CMainApp::DBGetClientePagamenti(const QString& strId)
{
    const DbRow row = DBReadRow(
        QStringLiteral("SELECT Sum(PAGAMENTI.IMPORTO) AS ACCONTIS ") +
            QStringLiteral(
                "FROM (CLIENTI INNER JOIN FATTUREV ON CLIENTI.ID = FATTUREV.IDCL) INNER JOIN PAGAMENTI ON "
                "FATTUREV.ID = PAGAMENTI.IDCOL ") +
            QStringLiteral("WHERE (PAGAMENTI.TIPO)=2 AND (CLIENTI.ID) = ") + strId,
        {QStringLiteral("ACCONTIS")});
    if (row.status == DbRow::Failed) return row.error;
    if (row.status == DbRow::NotFound || row.values.first().isEmpty()) return QStringLiteral("0");
    return row.values.first();
}

// Works on the client's sites: the progress rows (at their percentage or at full quantity),
// plus the article lines of the client's confirmed estimates, less the sites' extra discounts.
QString CMainApp::DBGetClienteLavori(const QString& strId, bool bPercentuale)
{
    const QString sal =
        (bPercentuale
             ? QStringLiteral(
                   "SELECT Sum((((([PREZZO]*[QUANTITA])*[SAL])/100)-((((([PREZZO]*[QUANTITA])*[SAL])/"
                   "100)*[SCONTO])/100))) AS IMPSALS ")
             : QStringLiteral(
                   "SELECT Sum(([PREZZO]*[QUANTITA])-((([PREZZO]*[QUANTITA])*[SCONTO])/100)) AS IMPSALS ")) +
        QStringLiteral("FROM (CLIENTI INNER JOIN CANTIERI ON CLIENTI.ID = CANTIERI.IDCL) INNER JOIN SAL ON "
                       "CANTIERI.ID = "
                       "SAL.IDCANTIERE ") +
        QStringLiteral("WHERE (CLIENTI.ID) = ") + strId;
    const DbRow lavori = DBReadRow(sal, {QStringLiteral("IMPSALS")});
    if (lavori.status == DbRow::Failed) return lavori.error;
    double t = lavori.status == DbRow::Found ? StrToDouble(lavori.values.first()) : 0;

    const QString dare =
        QStringLiteral("SELECT Sum([PREVENTIVIEL].[IMPONIBILE]) AS DARE ") +
        QStringLiteral("FROM PREVENTIVI INNER JOIN PREVENTIVIEL ON PREVENTIVI.ID = PREVENTIVIEL.IDPREV ") +
        QStringLiteral("WHERE ((PREVENTIVI.CONF)=Yes) AND (PREVENTIVIEL.TIPO=1) AND PREVENTIVI.IDCL=") +
        strId;
    const QString sconti =
        bPercentuale ? QStringLiteral("SELECT Sum([SCONTOU]) AS SCONTOUC ") +
                           QStringLiteral("FROM CLIENTI INNER JOIN CANTIERI ON CLIENTI.ID = CANTIERI.IDCL ") +
                           QStringLiteral("WHERE CLIENTI.ID=") + strId
                     : QStringLiteral("SELECT Sum(CANTIERI.SCONTOU) AS SOMMASCONTOU ") +
                           QStringLiteral("FROM CANTIERI ") + QStringLiteral("WHERE CANTIERI.IDCL=") + strId;
    const QString scontiField = bPercentuale ? QStringLiteral("SCONTOUC") : QStringLiteral("SOMMASCONTOU");

    // The full-quantity figure adds the estimates before the discounts, the other after them.
    const DbRow first =
        bPercentuale ? DBReadRow(sconti, {scontiField}) : DBReadRow(dare, {QStringLiteral("DARE")});
    if (first.status == DbRow::Failed) return QString();
    const DbRow second =
        bPercentuale ? DBReadRow(dare, {QStringLiteral("DARE")}) : DBReadRow(sconti, {scontiField});
    if (second.status == DbRow::Failed) return QString();
    const double valueFirst = first.status == DbRow::Found ? StrToDouble(first.values.first()) : 0;
    const double valueSecond = second.status == DbRow::Found ? StrToDouble(second.values.first()) : 0;
    if (bPercentuale)
        t = t - valueFirst + valueSecond;
    else
        t = t + valueFirst - valueSecond;
    return FormatMoney(t);
}

QString CMainApp::DBGetClienteImportoSAL(const QString& strId)
{
    return DBGetClienteLavori(strId, false);
}

QString CMainApp::DBGetClienteSaldoSAL(const QString& strId)
{
    return DBGetClienteLavori(strId, true);
}

QString CMainApp::DBGetCatCliId(const QString& strNome)
{
    if (strNome.isEmpty()) return QStringLiteral("0");
    return DBLookupOrError(QStringLiteral("SELECT ID FROM CATCLI ") + QStringLiteral("WHERE NOME = ") +
                               PrepareStrToDb(strNome, 0),
                           QStringLiteral("ID"), QStringLiteral("0"));
}

QString CMainApp::DBGetCatCliNome(const QString& strId)
{
    if (strId.isEmpty()) return QStringLiteral("0");
    return DBLookupOrError(QStringLiteral("SELECT NOME  FROM CATCLI ") + QStringLiteral("WHERE ID=") + strId,
                           QStringLiteral("NOME"), QStringLiteral("0"));
}

void CMainApp::DBGetCatCliClientiEf(const QString& strId, bool& bClientiEf)
{
    if (strId.isEmpty()) return;
    const DbRow row =
        DBReadRow(QStringLiteral("SELECT CLIENTIEF  FROM CATCLI ") + QStringLiteral("WHERE ID=") + strId,
                  {QStringLiteral("CLIENTIEF")});
    if (row.status == DbRow::Found) bClientiEf = VariantToBool(row.raw.at(0));
}

void CMainApp::DBGetCatCliClientiEf(const QString& strId, bool* pClientiEf)
{
    if (pClientiEf) DBGetCatCliClientiEf(strId, *pClientiEf);
}

QString CMainApp::DBGetClienteLastPreventivo(const QString& strId)
{
    return DBUsageLine(
        QStringLiteral("SELECT TOP 1 COD, DATA ") +
            QStringLiteral(
                "FROM PREVENTIVI INNER JOIN PREVENTIVIEL ON PREVENTIVI.ID = PREVENTIVIEL.IDPREV ") +
            QStringLiteral("WHERE IDCL =") + strId + QStringLiteral(" ORDER BY PREVENTIVI.COD DESC"),
        QStringLiteral("\tPreventivo N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}

QString CMainApp::DBGetClienteLastFatturaV(const QString& strId)
{
    return DBUsageLine(
        QStringLiteral("SELECT TOP 1 COD, DATA ") +
            QStringLiteral("FROM FATTUREV INNER JOIN FATTUREVEL ON FATTUREV.ID = FATTUREVEL.IDFATTV ") +
            QStringLiteral("WHERE IDCL =") + strId + QStringLiteral(" ORDER BY COD DESC"),
        QStringLiteral("\tFattura Vendita N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}

QString CMainApp::DBGetClienteLastCantiere(const QString& strId)
{
    return DBUsageLine(QStringLiteral("SELECT TOP 1 ID, DATAA ") + QStringLiteral("FROM CANTIERI ") +
                           QStringLiteral("WHERE IDCL =") + strId + QStringLiteral(" ORDER BY DATAA DESC"),
                       QStringLiteral("\tCantiere N\u00B0 "), QStringLiteral("ID"), QStringLiteral("DATAA"));
}

QString CMainApp::DBCountClienteCantieri(const QString& strId)
{
    return DBLookup(QStringLiteral("SELECT Count(IDCL) AS CountCant ") + QStringLiteral("FROM CANTIERI ") +
                        QStringLiteral("WHERE IDCL =") + strId,
                    QStringLiteral("CountCant"), QStringLiteral("0"), QString());
}

QString CMainApp::DBCountClienteFatture(const QString& strId)
{
    return DBLookup(QStringLiteral("SELECT Count(IDCL) AS CountFatt ") + QStringLiteral("FROM FATTUREV ") +
                        QStringLiteral("WHERE IDCL =") + strId,
                    QStringLiteral("CountFatt"), QStringLiteral("0"), QString());
}

QString CMainApp::DBCountClientePreventivi(const QString& strId)
{
    return DBLookup(QStringLiteral("SELECT Count(IDCL) AS CountPrev ") + QStringLiteral("FROM PREVENTIVI ") +
                        QStringLiteral("WHERE IDCL =") + strId,
                    QStringLiteral("CountPrev"), QStringLiteral("0"), QString());
}
