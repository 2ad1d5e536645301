// Sales-invoice queries: header fields, payments and what is still due, credit notes, lines.
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"

#include "platform/shell/Desktop.h"

namespace {

QString SelectFattura(const char* select, const QString& strId)
{
    return QLatin1String(select) + QStringLiteral("WHERE ID=") + strId;
}

} // namespace

QString CMainApp::DBGetFatturaVCod(const QString& strId)
{
    return DBLookup(SelectFattura("SELECT COD FROM FATTUREV ", strId), QStringLiteral("COD"),
                    QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetFatturaVData(const QString& strId)
{
    return DBLookup(SelectFattura("SELECT DATA FROM FATTUREV ", strId), QStringLiteral("DATA"),
                    QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetFatturaVScontoU(const QString& strId)
{
    return DBLookup(SelectFattura("SELECT SCONTOU FROM FATTUREV ", strId), QStringLiteral("SCONTOU"),
                    QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetFatturaVIvaSup(const QString& strId)
{
    return DBLookup(SelectFattura("SELECT IVASUP FROM FATTUREV ", strId), QStringLiteral("IVASUP"),
                    QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetFatturaVSpese(const QString& strId)
{
    return DBLookup(SelectFattura("SELECT SPESE FROM FATTUREV ", strId), QStringLiteral("SPESE"),
                    QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetFatturaVTotale(const QString& strId)
{
    return DBLookup(SelectFattura("SELECT TOTALE FROM FATTUREV ", strId), QStringLiteral("TOTALE"),
                    QStringLiteral("0.00"), QStringLiteral("0.00"));
}

QString CMainApp::DBGetFatturaVIdCl(const QString& strId)
{
    return DBLookup(SelectFattura("SELECT IDCL FROM FATTUREV ", strId), QStringLiteral("IDCL"),
                    QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetFatturaVIdCant(const QString& strId)
{
    return DBLookup(SelectFattura("SELECT IDCANT FROM FATTUREV ", strId), QStringLiteral("IDCANT"),
                    QStringLiteral("00000"), QString());
}

BOOL CMainApp::DBGetFatturaVStampaD(const QString& strId)
{
    const DbRow row =
        DBReadRow(SelectFattura("SELECT STAMPAD FROM FATTUREV ", strId), {QStringLiteral("STAMPAD")});
    return row.status == DbRow::Found ? VariantToBool(row.raw.at(0)) : FALSE;
}

QString CMainApp::DBGetFatturaAcqCod(const QString& strId)
{
    return DBLookup(SelectFattura("SELECT COD FROM FATTUREACQ ", strId), QStringLiteral("COD"),
                    QStringLiteral("0"), QString());
}

QString CMainApp::DBGetFatturaVId(const QString& strCod)
{
    return DBLookup(QStringLiteral("SELECT ID FROM FATTUREV ") + QStringLiteral("WHERE COD=") +
                        PrepareStrToDb(strCod, 0),
                    QStringLiteral("ID"), QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetFatturaVClienteNome(const QString& strId)
{
    return DBLookup(QStringLiteral("SELECT CLIENTI.NOME ") +
                        QStringLiteral("FROM CLIENTI INNER JOIN FATTUREV ON CLIENTI.ID = FATTUREV.IDCL ") +
                        QStringLiteral("WHERE FATTUREV.ID=") + strId,
                    QStringLiteral("NOME"), QStringLiteral("Non presente"), QString());
}

QString CMainApp::DBGetFatturaVNotaAccrId(const QString& strId)
{
    return DBLookup(QStringLiteral("SELECT ID FROM NOTEACCR ") + QStringLiteral("WHERE IDFATT=") + strId,
                    QStringLiteral("ID"), QStringLiteral("0"), QStringLiteral("0"));
}

QString CMainApp::DBGetFatturaVPagamenti(const QString& strId, const QString& strIdEscluso)
{
    QString sql = QStringLiteral("SELECT Sum(IMPORTO) AS SIMPORTO") + QStringLiteral(" FROM PAGAMENTI");
    if (strIdEscluso != QLatin1String("0")) sql += QStringLiteral(" WHERE ID<>") + strIdEscluso;
    sql += QStringLiteral(" GROUP BY IDCOL, TIPO") + QStringLiteral(" HAVING TIPO=2 AND IDCOL=") + strId;
    return DBLookup(sql, QStringLiteral("SIMPORTO"), QStringLiteral("0.00"), QStringLiteral("0.00"));
}

QString CMainApp::DBGetFatturaVResiduo(const QString& strId)
{
    const double t = StrToDouble(DBGetFatturaVTotale(strId));
    const double p = StrToDouble(DBGetFatturaVPagamenti(strId, QStringLiteral("0")));
    return FormatDouble(t - p, 2);
}

// No payment, or a doubt about it, gives a null date: no caller may mark the invoice paid on it.
COleDateTime CMainApp::DBGetFatturaVLastPagEffetuato(const QString& strId)
{
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    const DbRow row = DBReadRow(QStringLiteral("SELECT TOP 1 DATA FROM PAGAMENTI ") +
                                    QStringLiteral("WHERE TIPO=2 AND IDCOL=") + strId +
                                    QStringLiteral(" ORDER BY DATA DESC"),
                                {QStringLiteral("DATA")});
    if (row.status == DbRow::Found) return VariantToDate(row.raw.at(0));
    if (row.status == DbRow::NotFound)
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n DBGetFatturaVLastPagEffetuato"), MB_OK);
    return nullDate;
}

QString CMainApp::DBGetFatturaVLastCod()
{
    const DbRow row =
        DBReadRow(QStringLiteral("SELECT TOP 1 COD FROM FATTUREV ORDER BY ID DESC"), {QStringLiteral("COD")});
    if (row.status == DbRow::Found) return row.values.first();
    if (row.status == DbRow::NotFound)
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n DBGetFatturaVLastCod"), MB_OK);
    return QStringLiteral("-1");
}

int CMainApp::DBUpdateFatturaVElOrdinam(const QString& strId, const QString& strOrdinam)
{
    return DBExecute(QStringLiteral("UPDATE FATTUREVEL SET ") + QStringLiteral(" ORDINAM = ") +
                     PrepareStrToDb(strOrdinam, 1) + QStringLiteral(" WHERE ID = ") + strId);
}

QString CMainApp::DBGetFatturaVElId(const QString& strNome, const QString& strIdFattura)
{
    return DBLookup(QStringLiteral("SELECT ID FROM FATTUREVEL ") + QStringLiteral("WHERE NOME=") +
                        PrepareStrToDb(strNome, 0) + QStringLiteral(" AND IDFATTV=") +
                        PrepareStrToDb(strIdFattura, 1),
                    QStringLiteral("ID"), QStringLiteral("0"), QString());
}

QString CMainApp::DBGetFatturaVElQuantita(const QString& strId, int nTipo)
{
    QString sql = QStringLiteral("SELECT Sum([QUANTITA]) AS QUANTITAS FROM FATTUREVEL ");
    switch (nTipo) {
    case 1:
        sql += QStringLiteral("WHERE IDSALEL=");
        break;
    case 2:
        sql += QStringLiteral("WHERE IDPREVEL=");
        break;
    default:
        sql += QStringLiteral("WHERE ID=");
        break;
    }
    sql += PrepareStrToDb(strId, 1);
    return DBLookup(sql, QStringLiteral("QUANTITAS"), QStringLiteral("0"), QString());
}

int CMainApp::DBFindFatturaVEl(const QString& strIdFattura, const QString& strTesto)
{
    QString testo = strTesto;
    testo.replace(QLatin1Char('\''), QStringLiteral("''"));
    // The line's identity; 0 without a match, -1 after the warning box.
    return StrToInt(DBLookup(
        QStringLiteral("SELECT FATTUREVEL.ID ") +
            QStringLiteral("FROM FATTUREV INNER JOIN FATTUREVEL ON FATTUREV.ID = FATTUREVEL.IDFATTV ") +
            QStringLiteral("WHERE NOME Like '*") + testo + QStringLiteral("*' AND FATTUREV.ID =") +
            strIdFattura,
        QStringLiteral("FATTUREVEL.ID"), QStringLiteral("0"), QStringLiteral("-1")));
}
