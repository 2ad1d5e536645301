#include "app/Incassi.h"

#include "app/DbUtil.h"
#include "app/NumberText.h"

#include <algorithm>

double RitenutaAcconto(double dManodopera, double dAliquota)
{
    if (!(dAliquota > 0)) return 0;
    return RoundDouble(dManodopera * dAliquota / 100.0, 2);
}

double ImportoDovuto(double dTotale, double dRitenuta)
{
    return RoundDouble(dTotale - dRitenuta, 2);
}

bool FatturaPagata(double dPagato, double dDovuto)
{
    const double p = RoundDouble(dPagato, 2);
    return p > 0 && p >= RoundDouble(dDovuto, 2);
}

double ResiduoDaIncassare(double dDovuto, double dPagato)
{
    return std::max(0.0, RoundDouble(RoundDouble(dDovuto, 2) - RoundDouble(dPagato, 2), 2));
}

double CreditoDisponibile(double dTotaleFattura, double dGiaAccreditato)
{
    return std::max(0.0, RoundDouble(RoundDouble(dTotaleFattura, 2) - RoundDouble(dGiaAccreditato, 2), 2));
}

// ---- On the stored invoice ----

namespace {

QString Numero(const QString& s)
{
    return s == QLatin1String("NULL") ? QString() : s;
}

} // namespace

double DBGetFatturaVManodopera(CDaoDatabase* pDB, const QString& strIDFattura)
{
    double dServizi = 0, dForfait = 0;
    bool bSuddivisa = false;
    DbForEachRow(pDB,
                 QStringLiteral("SELECT TIPO, QUANTITA, PREZZO, SCONTO FROM FATTUREVEL WHERE IDFATTV = ") +
                     SqlId(strIDFattura),
                 [&](CDaoRecordset& rs) {
                     const int nTipo = StrToInt(DbField(rs, QStringLiteral("TIPO")));
                     const double q = StrToDouble(Numero(DbField(rs, QStringLiteral("QUANTITA"), 6)));
                     const double p = StrToDouble(Numero(DbField(rs, QStringLiteral("PREZZO"), 6)));
                     const double s = StrToDouble(Numero(DbField(rs, QStringLiteral("SCONTO"), 6)));
                     const double a = RoundDouble(q * (p - p * s / 100.0), 2);
                     if ((nTipo == 3 || nTipo == 4) && q > 0) bSuddivisa = true;
                     if (nTipo == 2) dServizi += a;
                     if (nTipo == 4) dForfait += a;
                 });
    return RoundDouble(bSuddivisa ? dForfait : dServizi, 2);
}

double DBGetFatturaVDovuto(CDaoDatabase* pDB, const QString& strIDFattura)
{
    const DbRow row = DbReadRow(pDB, QStringLiteral("SELECT TOTALE, RITACC FROM FATTUREV WHERE ID = ") + SqlId(strIDFattura),
                                {QStringLiteral("TOTALE"), QStringLiteral("RITACC")});
    if (row.status != DbRow::Found) return 0;
    const double dTotale = StrToDouble(Numero(row.values.at(0)));
    const double dAliquota = StrToDouble(Numero(row.values.at(1)));
    const double dRitenuta = dAliquota > 0 ? RitenutaAcconto(DBGetFatturaVManodopera(pDB, strIDFattura), dAliquota) : 0;
    return ImportoDovuto(dTotale, dRitenuta);
}

double DBGetCantiereRitenute(CDaoDatabase* pDB, const QString& strIDCantiere)
{
    double dRitenute = 0;
    QList<QStringList> fatture;
    DbReadRows(pDB,
               QStringLiteral("SELECT ID, RITACC FROM FATTUREV WHERE RITACC > 0 AND IDCANT = ") + SqlId(strIDCantiere),
               {QStringLiteral("ID"), QStringLiteral("RITACC")}, fatture);
    for (const QStringList& f : fatture)
        dRitenute += RitenutaAcconto(DBGetFatturaVManodopera(pDB, f.at(0)), StrToDouble(Numero(f.at(1))));
    return RoundDouble(dRitenute, 2);
}

int DBAggiornaFatturaVPagata(CDaoDatabase* pDB, const QString& strIDFattura)
{
    if (StrToInt(strIDFattura) <= 0) return 0;
    double dPagato = 0;
    if (!DbSumRows(pDB, QStringLiteral("SELECT IMPORTO FROM PAGAMENTI WHERE TIPO=2 AND IDCOL=") + SqlId(strIDFattura),
                   QStringLiteral("IMPORTO"), dPagato))
        return -1;
    QString strData = QStringLiteral("NULL");
    if (FatturaPagata(dPagato, DBGetFatturaVDovuto(pDB, strIDFattura))) {
        const DbRow row = DbReadRow(pDB,
                                    QStringLiteral("SELECT TOP 1 DATA FROM PAGAMENTI WHERE TIPO=2 AND IDCOL=") +
                                        SqlId(strIDFattura) + QStringLiteral(" ORDER BY DATA DESC"),
                                    {QStringLiteral("DATA")});
        if (row.status == DbRow::Failed) return -1;
        const COleDateTime d = row.status == DbRow::Found ? VariantToDate(row.raw.at(0)) : COleDateTime();
        if (d.GetStatus() == COleDateTime::valid) strData = PrepareStrToDb(d.Format(QStringLiteral("%d/%m/%y")), 2);
    }
    return DbExecute(pDB, QStringLiteral("UPDATE FATTUREV SET DATAPG = ") + strData + QStringLiteral(" WHERE ID = ") +
                              SqlId(strIDFattura));
}

int DBEliminaPagamento(CDaoDatabase* pDB, const QString& strIDPagamento)
{
    try {
        CDaoTransaction t(pDB);
        const QString strFattura = DbLookupField(
            pDB, QStringLiteral("SELECT IDCOL FROM PAGAMENTI WHERE TIPO=2 AND ID=") + SqlId(strIDPagamento),
            QStringLiteral("IDCOL"), QString(), QString());
        if (DbExecute(pDB, QStringLiteral("DELETE FROM PAGAMENTI WHERE ID = ") + SqlId(strIDPagamento)) != 0) return -1;
        if (DBAggiornaFatturaVPagata(pDB, strFattura) != 0) return -1;
        t.Commit();
    } catch (CDaoException& e) {
        ShowDbWarning(e);
        return -1;
    }
    return 0;
}

double DBGetFatturaVAccreditato(CDaoDatabase* pDB, const QString& strIDFattura, const QString& strIDNotaEsclusa)
{
    double dAccreditato = 0;
    QString sql = QStringLiteral("SELECT TOTALE FROM NOTEACCR WHERE IDFATT = ") + SqlId(strIDFattura);
    if (StrToInt(strIDNotaEsclusa) > 0) sql += QStringLiteral(" AND ID <> ") + SqlId(strIDNotaEsclusa);
    DbSumRows(pDB, sql, QStringLiteral("TOTALE"), dAccreditato);
    return RoundDouble(dAccreditato, 2);
}

bool DBGetFatturaVSuddivisa(CDaoDatabase* pDB, const QString& strIDFattura)
{
    const DbRow row = DbReadRow(pDB,
                                QStringLiteral("SELECT TOP 1 ID FROM FATTUREVEL WHERE TIPO IN (3, 4) AND QUANTITA > 0 "
                                               "AND IDFATTV = ") +
                                    SqlId(strIDFattura),
                                {QStringLiteral("ID")});
    return row.status == DbRow::Found;
}
