// Sales-invoice queries: header fields, payments and what is still due, credit notes, lines.
#include "app/DbUtil.h"
#include "app/Incassi.h"
#include "app/MainAppQueries.h"
#include "app/NumberText.h"
#include "app/QuantitaFatturata.h"

#include "platform/shell/Desktop.h"

namespace {

// Answers questions about a sales invoice by building one SQL text per call and running it on the
// shared m_pDB connection. The header getters add their SELECT to the WHERE made here and return
// the field as text. Their last two arguments are the answer for a missing row and the answer
// after a failed read, and these differ between getters, so callers depend on the exact fallback
// text. Payments are picked by TIPO=2 with the invoice's ID in IDCOL. Billed quantities come from
// a statement that SqlQuantitaFatturata builds apart from running it.
QString SelectFattura(const char* select, const QString& strId)
{
    // The WHERE is joined on as it is, so select must end with a space: "SELECT COD FROM FATTUREV
    // " and ID 12 give "SELECT COD FROM FATTUREV WHERE ID=12".
    return QLatin1String(select) + QStringLiteral("WHERE ID=") + SqlId(strId);
}

} // namespace

QString CMainAppQueries::DBGetFatturaVCod(const QString& strId)
{
    // A missing invoice gives "00000" and a failed read gives an empty text, so a caller can tell
    // the two apart.
    return DbLookupField(m_pDB, SelectFattura("SELECT COD FROM FATTUREV ", strId), QStringLiteral("COD"),
                    QStringLiteral("00000"), QString());
}

QString CMainAppQueries::DBGetFatturaVData(const QString& strId)
{
    return DbLookupField(m_pDB, SelectFattura("SELECT DATA FROM FATTUREV ", strId), QStringLiteral("DATA"),
                    QStringLiteral("00000"), QString());
}

QString CMainAppQueries::DBGetFatturaVScontoU(const QString& strId)
{
    return DbLookupField(m_pDB, SelectFattura("SELECT SCONTOU FROM FATTUREV ", strId), QStringLiteral("SCONTOU"),
                    QStringLiteral("00000"), QString());
}

QString CMainAppQueries::DBGetFatturaVIvaSup(const QString& strId)
{
    return DbLookupField(m_pDB, SelectFattura("SELECT IVASUP FROM FATTUREV ", strId), QStringLiteral("IVASUP"),
                    QStringLiteral("00000"), QString());
}

QString CMainAppQueries::DBGetFatturaVSpese(const QString& strId)
{
    return DbLookupField(m_pDB, SelectFattura("SELECT SPESE FROM FATTUREV ", strId), QStringLiteral("SPESE"),
                    QStringLiteral("00000"), QString());
}

QString CMainAppQueries::DBGetFatturaVTotale(const QString& strId)
{
    // Unlike the other header fields, the total is "0.00" both for a missing invoice and after a
    // failed read: the text stays an amount, but the two cases look the same.
    return DbLookupField(m_pDB, SelectFattura("SELECT TOTALE FROM FATTUREV ", strId), QStringLiteral("TOTALE"),
                    QStringLiteral("0.00"), QStringLiteral("0.00"));
}

QString CMainAppQueries::DBGetFatturaVIdCl(const QString& strId)
{
    return DbLookupField(m_pDB, SelectFattura("SELECT IDCL FROM FATTUREV ", strId), QStringLiteral("IDCL"),
                    QStringLiteral("00000"), QString());
}

QString CMainAppQueries::DBGetFatturaVIdCant(const QString& strId)
{
    return DbLookupField(m_pDB, SelectFattura("SELECT IDCANT FROM FATTUREV ", strId), QStringLiteral("IDCANT"),
                    QStringLiteral("00000"), QString());
}

BOOL CMainAppQueries::DBGetFatturaVStampaD(const QString& strId)
{
    const DbRow row =
        DbReadRow(m_pDB, SelectFattura("SELECT STAMPAD FROM FATTUREV ", strId), {QStringLiteral("STAMPAD")});
    // Reads the raw variant, not its text. A missing invoice and a failed read both count as not
    // set.
    return row.status == DbRow::Found ? VariantToBool(row.raw.at(0)) : FALSE;
}

QString CMainAppQueries::DBGetFatturaAcqCod(const QString& strId)
{
    // This one reads the purchase table FATTUREACQ, and a missing row gives "0" here, not "00000".
    return DbLookupField(m_pDB, SelectFattura("SELECT COD FROM FATTUREACQ ", strId), QStringLiteral("COD"),
                    QStringLiteral("0"), QString());
}

QString CMainAppQueries::DBGetFatturaVId(const QString& strCod)
{
    // The reverse of DBGetFatturaVCod: from the code to the ID. The code goes through
    // PrepareStrToDb in mode 0, as names do, while IDs and quantities use mode 1 or SqlId.
    return DbLookupField(m_pDB, QStringLiteral("SELECT ID FROM FATTUREV ") + QStringLiteral("WHERE COD=") +
                        PrepareStrToDb(strCod, 0),
                    QStringLiteral("ID"), QStringLiteral("00000"), QString());
}

QString CMainAppQueries::DBGetFatturaVClienteNome(const QString& strId)
{
    // The inner join drops an invoice whose IDCL matches no client, so "Non presente" means either
    // no such invoice or no such client.
    return DbLookupField(m_pDB, QStringLiteral("SELECT CLIENTI.NOME ") +
                        QStringLiteral("FROM CLIENTI INNER JOIN FATTUREV ON CLIENTI.ID = FATTUREV.IDCL ") +
                        QStringLiteral("WHERE FATTUREV.ID=") + SqlId(strId),
                    QStringLiteral("NOME"), QStringLiteral("Non presente"), QString());
}

QString CMainAppQueries::DBGetFatturaVNotaAccrId(const QString& strId)
{
    // "0" stands for no credit note and for a failed read alike. With several notes on one invoice
    // no order is asked for, so which ID comes back is not fixed; DBGetFatturaVDocumentiCollegati
    // lists them all.
    return DbLookupField(m_pDB, QStringLiteral("SELECT ID FROM NOTEACCR ") + QStringLiteral("WHERE IDFATT=") + SqlId(strId),
                    QStringLiteral("ID"), QStringLiteral("0"), QStringLiteral("0"));
}

QString CMainAppQueries::DBGetFatturaVPagamenti(const QString& strId, const QString& strIdEscluso)
{
    QString sql = QStringLiteral("SELECT Sum(IMPORTO) AS SIMPORTO") + QStringLiteral(" FROM PAGAMENTI");
    // Leaves one payment out of the sum by its ID; "0" leaves none out. This must be a WHERE,
    // because it drops single rows before they are grouped.
    if (strIdEscluso != QLatin1String("0")) sql += QStringLiteral(" WHERE ID<>") + strIdEscluso;
    // Grouping by IDCOL and TIPO lets HAVING keep just this invoice's group. An invoice without
    // payments has no group and so no row, which gives the "0.00" for a missing row.
    sql += QStringLiteral(" GROUP BY IDCOL, TIPO") + QStringLiteral(" HAVING TIPO=2 AND IDCOL=") + SqlId(strId);
    return DbLookupField(m_pDB, sql, QStringLiteral("SIMPORTO"), QStringLiteral("0.00"), QStringLiteral("0.00"));
}

QString CMainAppQueries::DBGetFatturaVResiduo(const QString& strId)
{
    // The amount due is not worked out here: DBGetFatturaVConto gathers the invoice's account and
    // DaIncassare derives the figure from it, so a change to that rule belongs there. The result
    // is text with two decimals.
    return FormatDouble(DaIncassare(DBGetFatturaVConto(m_pDB, strId)), 2);
}

// No payment, or a doubt about it, gives a null date: no caller may mark the invoice paid on it.
COleDateTime CMainAppQueries::DBGetFatturaVLastPagEffetuato(const QString& strId)
{
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    const DbRow row = DbReadRow(m_pDB, QStringLiteral("SELECT TOP 1 DATA FROM PAGAMENTI ") +
                                    QStringLiteral("WHERE TIPO=2 AND IDCOL=") + SqlId(strId) +
                                    QStringLiteral(" ORDER BY DATA DESC"),
                                {QStringLiteral("DATA")});
    // The date is that of the latest payment by DATA, whatever the order in which payments were
    // entered.
    if (row.status == DbRow::Found) return VariantToDate(row.raw.at(0));
    // The box appears only when the read worked and found no payment; after a failed read this
    // method adds no message of its own.
    if (row.status == DbRow::NotFound)
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n La fattura non ha ancora pagamenti registrati."), MB_OK);
    return nullDate;
}

QString CMainAppQueries::DBGetFatturaVLastCod()
{
    // Last means the highest ID, not the highest COD: if the invoice with ID 51 has code 8 and the
    // one with ID 50 has code 9, the answer is 8.
    const DbRow row =
        DbReadRow(m_pDB, QStringLiteral("SELECT TOP 1 COD FROM FATTUREV ORDER BY ID DESC"), {QStringLiteral("COD")});
    if (row.status == DbRow::Found) return row.values.first();
    if (row.status == DbRow::NotFound)
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n Non c'è ancora nessuna fattura di vendita."), MB_OK);
    // Reached both with no invoices and after a failed read; only the first case shows the box
    // above.
    return QStringLiteral("-1");
}

int CMainAppQueries::DBUpdateFatturaVElOrdinam(const QString& strId, const QString& strOrdinam)
{
    return DbExecute(m_pDB, QStringLiteral("UPDATE FATTUREVEL SET ") + QStringLiteral(" ORDINAM = ") +
                     PrepareStrToDb(strOrdinam, 1) + QStringLiteral(" WHERE ID = ") + SqlId(strId));
}

QString CMainAppQueries::DBGetFatturaVElId(const QString& strNome, const QString& strIdFattura)
{
    // The name must match exactly and is looked for only within the given invoice. No match gives
    // "0", a failed read an empty text.
    return DbLookupField(m_pDB, QStringLiteral("SELECT ID FROM FATTUREVEL ") + QStringLiteral("WHERE NOME=") +
                        PrepareStrToDb(strNome, 0) + QStringLiteral(" AND IDFATTV=") +
                        SqlId(strIdFattura),
                    QStringLiteral("ID"), QStringLiteral("0"), QString());
}

QString SqlQuantitaFatturata(const QString& strId, int nTipo, const QString& strIDFatturaEsclusa)
{
    QString sql = QStringLiteral("SELECT Sum([QUANTITA]) AS QUANTITAS FROM FATTUREVEL ");
    const QString id = PrepareStrToDb(strId, 1);
    // nTipo says what strId identifies: 1 a progress row in SAL, 2 an estimate line, anything else
    // the invoice line itself.
    switch (nTipo) {
    case 1:
        // A progress row written for an estimate's service line is billed also by the lines that
        // name that estimate line: an estimate converted before it was confirmed bills its
        // services before their progress rows exist.
        sql += QStringLiteral("WHERE (IDSALEL=") + id +
               QStringLiteral(" OR IDPREVEL IN (SELECT IDPREVEL FROM SAL WHERE IDPREVEL > 0 AND ID=") + id +
               QStringLiteral("))");
        break;
    case 2:
        sql += QStringLiteral("WHERE IDPREVEL=") + id;
        break;
    default:
        sql += QStringLiteral("WHERE ID=") + id;
        break;
    }
    const QString esclusa = strIDFatturaEsclusa.trimmed();
    // Anything but digits, an empty text included, excludes nothing. With nTipo 2, ID 40 and " 12
    // " the clause is "WHERE IDPREVEL=40 AND IDFATTV <> 12".
    if (IsDigits(esclusa)) sql += QStringLiteral(" AND IDFATTV <> ") + SqlId(esclusa);
    return sql;
}

QString CMainAppQueries::DBGetFatturaVElQuantita(const QString& strId, int nTipo)
{
    return DbLookupField(m_pDB, SqlQuantitaFatturata(strId, nTipo), QStringLiteral("QUANTITAS"), QStringLiteral("0"),
                         QString());
}

QString CMainAppQueries::DBGetFatturaVDocumentiCollegati(const QString& strId)
{
    const QString id = SqlId(strId);
    // Credit notes come first, then payments, each group by ID; the two texts are simply joined.
    return DbUsageLines(m_pDB, QStringLiteral("SELECT COD, DATA FROM NOTEACCR WHERE IDFATT = ") + id +
                                   QStringLiteral(" ORDER BY ID"),
                        QStringLiteral("\tNota Accredito N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA")) +
           DbUsageLines(m_pDB, QStringLiteral("SELECT IMPORTO, DATA FROM PAGAMENTI WHERE TIPO=2 AND IDCOL = ") + id +
                                   QStringLiteral(" ORDER BY ID"),
                        QStringLiteral("\tPagamento di \u20AC "), QStringLiteral("IMPORTO"), QStringLiteral("DATA"));
}

QString CMainAppQueries::DBGetFatturaAcqDocumentiCollegati(const QString& strId)
{
    // Payments of purchase invoices carry TIPO=3. The filter is essential: sales and purchase
    // payments share PAGAMENTI and IDCOL, so the same number can belong to one of each.
    return DbUsageLines(m_pDB, QStringLiteral("SELECT IMPORTO, DATA FROM PAGAMENTI WHERE TIPO=3 AND IDCOL = ") +
                                   SqlId(strId) + QStringLiteral(" ORDER BY ID"),
                        QStringLiteral("\tPagamento di \u20AC "), QStringLiteral("IMPORTO"), QStringLiteral("DATA"));
}

int CMainAppQueries::DBFindFatturaVEl(const QString& strIdFattura, const QString& strTesto)
{
    QString testo = strTesto;
    // The text goes between single quotes in the Like pattern, so its own quotes are doubled:
    // dell'opera becomes dell''opera. The pattern then matches the text anywhere in NOME.
    testo.replace(QLatin1Char('\''), QStringLiteral("''"));
    // The line's identity; 0 without a match, -1 after the warning box.
    return StrToInt(DbLookupField(m_pDB, 
        QStringLiteral("SELECT FATTUREVEL.ID ") +
            QStringLiteral("FROM FATTUREV INNER JOIN FATTUREVEL ON FATTUREV.ID = FATTUREVEL.IDFATTV ") +
            QStringLiteral("WHERE NOME Like '*") + testo + QStringLiteral("*' AND FATTUREV.ID =") +
            SqlId(strIdFattura),
        QStringLiteral("FATTUREVEL.ID"), QStringLiteral("0"), QStringLiteral("-1")));
}
