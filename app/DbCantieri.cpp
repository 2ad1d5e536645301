// Site queries: lookups, the site's money figures, its stock on hand and its extra discount.
#include "app/ConteggiDocumento.h"
#include "app/Utility.h"
#include "app/DbUtil.h"
#include "app/Incassi.h"
#include "app/EspressioniSAL.h"
#include "app/MainAppQueries.h"
#include "app/NumberText.h"

#include <utility>
#include <vector>

QString CMainAppQueries::DBGetCantiereNome(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT NOME FROM CANTIERI ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                    QStringLiteral("NOME"), QStringLiteral("Non presente"), QString());
}

QString CMainAppQueries::DBGetCantiereId(const QString& strNome)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT ID FROM CANTIERI ") + QStringLiteral("WHERE NOME = ") +
                        PrepareStrToDb(strNome, 0),
                    QStringLiteral("ID"), QStringLiteral("Non presente"), QString());
}

QString CMainAppQueries::DBGetCantiereClienteNome(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT CLIENTI.NOME ") +
                        QStringLiteral("FROM CLIENTI INNER JOIN CANTIERI ON CLIENTI.ID = CANTIERI.IDCL ") +
                        QStringLiteral("WHERE CANTIERI.ID=") + SqlId(strId),
                    QStringLiteral("NOME"), QStringLiteral("Non presente"), QString());
}

QString CMainAppQueries::DBGetCantiereCapCittaProv(const QString& strId)
{
    const DbRow row = DbReadRow(m_pDB, QStringLiteral("SELECT CAP, CITTA, PROV FROM CANTIERI ") +
                                    QStringLiteral("WHERE ID=") + SqlId(strId),
                                {QStringLiteral("CAP"), QStringLiteral("CITTA"), QStringLiteral("PROV")});
    if (row.status == DbRow::Failed) return QString();
    if (row.status == DbRow::NotFound) return QStringLiteral(" ");
    return UnisciIndirizzo({row.values.at(0), row.values.at(1).trimmed() + Provincia(row.values.at(2))},
                           QStringLiteral(" - "));
}

QString CMainAppQueries::DBGetCantiereIndirizzo(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT INDIRIZZO FROM CANTIERI ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                    QStringLiteral("INDIRIZZO"), QStringLiteral(" "), QString());
}

QString CMainAppQueries::DBGetCantiereClienteEmail(const QString& strId)
{
    if (strId.isEmpty() || strId == QLatin1String("0")) return QString();
    return DbLookupOrError(m_pDB, 
        QStringLiteral("SELECT EMAIL FROM CLIENTI INNER JOIN CANTIERI ON CLIENTI.ID = CANTIERI.IDCL ") +
            QStringLiteral("WHERE (CANTIERI.ID) = ") + SqlId(strId),
        QStringLiteral("EMAIL"), QString());
}

QString CMainAppQueries::DBGetCantiereIdCl(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT IDCL FROM CANTIERI ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                    QStringLiteral("IDCL"), QStringLiteral("0"), QString());
}

QString CMainAppQueries::DBGetCantierePreventivoId(const QString& strId, BOOL bTutti)
{
    return DbLookupField(m_pDB, 
        QStringLiteral("SELECT ID FROM PREVENTIVI ") +
            (bTutti ? QStringLiteral("WHERE IDCANT=") : QStringLiteral("WHERE CONF=Yes AND IDCANT=")) + strId,
        QStringLiteral("ID"), QStringLiteral("0"), QString());
}

QString CMainAppQueries::DBGetCantiereScontoU(const QString& strId)
{
    return DbLookupOrError(m_pDB, QStringLiteral("SELECT SCONTOU ") + QStringLiteral("FROM CANTIERI ") +
                               QStringLiteral("WHERE ID = ") + SqlId(strId),
                           QStringLiteral("SCONTOU"), QStringLiteral("0"));
}

bool CMainAppQueries::DBUpdateCantiereScontoU(const QString& strId, const QString& strScontoU)
{
    return DbExecute(m_pDB, QStringLiteral("UPDATE CANTIERI SET ") + QStringLiteral("SCONTOU = ") +
                     PrepareStrToDb(strScontoU, 1) + QStringLiteral(" WHERE ID = ") +
                     SqlId(strId)) == 0;
}

// Stock that refuses the deletion of a site: any row whose on-hand quantity is not zero
// (half a unit, or articles whose quantities cancel out in the total), and any doubt.
QString CMainAppQueries::DBGetCantiereGiacenza(const QString& strId)
{
    const DbRow row = DbReadRow(m_pDB, QStringLiteral("SELECT SUM(QGIACE) AS QGIACES, Count(QGIACE) AS NGIACE ") +
                                    QStringLiteral("FROM MAGAZZINIC ") + QStringLiteral("WHERE IDCANT=") +
                                    SqlId(strId) + QStringLiteral(" AND QGIACE<>0"),
                                {QStringLiteral("QGIACES"), QStringLiteral("NGIACE")});
    if (row.status == DbRow::Failed) return row.error;
    if (row.status == DbRow::NotFound || StrToInt(row.values.at(1)) == 0) return QString();
    return row.values.at(0);
}

QString CMainAppQueries::DBGetCantiereLavori(const QString& strId, bool bPercentuale)
{
    // Each progress row at the cent, as the statement shows and adds them.
    // A failed read shows its box and gives its description in place of the figure.
    double t = 0;
    try {
        CDaoRecordset rs(m_pDB);
        rs.Open(dbOpenDynaset,
                (bPercentuale ? QStringLiteral("SELECT " ZL_SQL_SALDO_RIGA_SAL " AS IMPSAL ")
                              : QStringLiteral("SELECT " ZL_SQL_IMPORTO_RIGA_SAL " AS IMPSAL ")) +
                    QStringLiteral("FROM SAL WHERE IDCANTIERE = ") + SqlId(strId),
                0);
        for (; !rs.IsEOF(); rs.MoveNext())
            t = SommaAlCentesimo(t, NumeroLetto(rs.GetFieldValue(QStringLiteral("IMPSAL"))));
        rs.Close();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return e.m_strDescription;
    }

    const DbRow dare = DbReadRow(m_pDB, 
        QStringLiteral("SELECT Sum([PREVENTIVIEL].[IMPONIBILE]) AS DARE ") +
            QStringLiteral(
                "FROM PREVENTIVI INNER JOIN PREVENTIVIEL ON PREVENTIVI.ID = PREVENTIVIEL.IDPREV ") +
            QStringLiteral("WHERE ((PREVENTIVI.CONF)=Yes) AND (PREVENTIVIEL.TIPO=1) AND PREVENTIVI.IDCANT=") +
            SqlId(strId),
        {QStringLiteral("DARE")});
    if (dare.status == DbRow::Failed) return QString();
    if (dare.status == DbRow::Found) t += StrToDouble(dare.values.first());

    t -= StrToDouble(DBGetCantiereScontoU(strId));
    return FormatMoney(t);
}

QString CMainAppQueries::DBGetCantiereSaldoSAL(const QString& strId)
{
    return DBGetCantiereLavori(strId, true);
}

QString CMainAppQueries::DBGetCantiereImportoSAL(const QString& strId)
{
    return DBGetCantiereLavori(strId, false);
}

QString CMainAppQueries::DBGetCantierePagamenti(const QString& strId, BOOL bFatture, const QString& strIdEscluso)
{
    QString sql = QStringLiteral("SELECT Sum(IMPORTO) AS SIMPORTO ");
    if (bFatture) {
        sql += QStringLiteral("FROM FATTUREV INNER JOIN PAGAMENTI ON FATTUREV.ID = PAGAMENTI.IDCOL ") +
               QStringLiteral("WHERE TIPO=2 AND IDCANT=") + SqlId(strId);
    } else {
        sql += QStringLiteral("FROM PAGAMENTI ");
        if (strIdEscluso != QLatin1String("0")) sql += QStringLiteral(" WHERE  ID<>") + strIdEscluso;
        sql += QStringLiteral(" GROUP BY IDCOL, TIPO") + QStringLiteral(" HAVING TIPO=1 AND IDCOL=") + SqlId(strId);
    }
    return DbLookupField(m_pDB, sql, QStringLiteral("SIMPORTO"), QStringLiteral("0.00"), QStringLiteral("0.00"));
}

QString CMainAppQueries::DBGetCantiereResiduoSAL(const QString& strId)
{
    return FormatMoney(StrToDouble(DBGetCantiereSaldoSAL(strId)) -
                       StrToDouble(DBGetCantierePagamenti(strId, FALSE, QStringLiteral("0"))));
}

QString CMainAppQueries::DBGetCantiereFatturato(const QString& strId, BOOL bTotale)
{
    return DbLookupOrError(m_pDB, (bTotale ? QStringLiteral("SELECT Sum([TOTALE]) AS SUMIMP ")
                                    : QStringLiteral("SELECT Sum([IMPONIBILE]) AS SUMIMP ")) +
                               QStringLiteral("FROM FATTUREV ") + QStringLiteral("WHERE IDCANT = ") + SqlId(strId),
                           QStringLiteral("SUMIMP"), QStringLiteral("0"));
}

QString CMainAppQueries::DBGetCantiereResiduoFatture(const QString& strId)
{
    return FormatMoney(DaIncassare(DBGetCantiereContoFatture(m_pDB, strId)));
}

namespace {

// The site archive's figures, each statement grouped by site; %1 is the condition on the site's
// identity ("= 12", "IN (3, 4)" or "Is Not Null" for every site), and every statement gives the
// site as IDS.
// bRighe: the statement gives one row per progress row, and each amount is added at the cent, as
// the progress statement shows and adds its rows; the others give one row per site.
struct StatementSommeCantiere
{
    const char* sql;
    std::vector<std::pair<double SommeCantiere::*, const char*>> campi;
    bool bRighe = false;
};

const StatementSommeCantiere kSommeCantiere[] = {
    {"SELECT IDCANTIERE AS IDS, " ZL_SQL_SALDO_RIGA_SAL " AS SALDOS, " ZL_SQL_IMPORTO_RIGA_SAL
     " AS IMPSALS FROM SAL WHERE IDCANTIERE %1",
     {{&SommeCantiere::saldo, "SALDOS"}, {&SommeCantiere::importo, "IMPSALS"}},
     true},
    {"SELECT PREVENTIVI.IDCANT AS IDS, Sum([PREVENTIVIEL].[IMPONIBILE]) AS DARE "
     "FROM PREVENTIVI INNER JOIN PREVENTIVIEL ON PREVENTIVI.ID = PREVENTIVIEL.IDPREV "
     "WHERE ((PREVENTIVI.CONF)=Yes) AND (PREVENTIVIEL.TIPO=1) AND PREVENTIVI.IDCANT %1 GROUP BY PREVENTIVI.IDCANT",
     {{&SommeCantiere::dare, "DARE"}}},
    {"SELECT IDCANT AS IDS, Sum([TOTALE]) AS SUMTOT, Sum([IMPONIBILE]) AS SUMIMP FROM FATTUREV WHERE IDCANT %1 "
     "GROUP BY IDCANT",
     {{&SommeCantiere::totale, "SUMTOT"}, {&SommeCantiere::imponibile, "SUMIMP"}}},
    {"SELECT FATTUREV.IDCANT AS IDS, Sum(IMPORTO) AS SIMPORTO FROM FATTUREV INNER JOIN PAGAMENTI ON "
     "FATTUREV.ID = PAGAMENTI.IDCOL WHERE TIPO=2 AND FATTUREV.IDCANT %1 GROUP BY FATTUREV.IDCANT",
     {{&SommeCantiere::pagatiF, "SIMPORTO"}}},
    {"SELECT FATTUREV.IDCANT AS IDS, Sum(NOTEACCR.TOTALE) AS SNOTE FROM FATTUREV INNER JOIN NOTEACCR ON "
     "FATTUREV.ID = NOTEACCR.IDFATT WHERE FATTUREV.IDCANT %1 GROUP BY FATTUREV.IDCANT",
     {{&SommeCantiere::noteAccr, "SNOTE"}}},
    {"SELECT IDCOL AS IDS, Sum(IMPORTO) AS SIMPORTO FROM PAGAMENTI WHERE TIPO=1 AND IDCOL %1 GROUP BY IDCOL",
     {{&SommeCantiere::acconti, "SIMPORTO"}}},
};

// The sum after one more row of statement st: a progress row's amount at the cent added, a
// site's sum as it reads.
double Somma(const StatementSommeCantiere& st, double dFinora, const COleVariant& v)
{
    return st.bRighe ? SommaAlCentesimo(dFinora, NumeroLetto(v)) : NumeroLetto(v);
}

} // namespace

bool CMainAppQueries::DBGetCantieriSomme(QHash<QString, SommeCantiere>& somme)
{
    // The sites the caller lists, looked up through the site indexes; when they are most of the
    // sites, one pass over each table costs less than looking each of them up.
    QString condizione = QStringLiteral("Is Not Null");
    if (!somme.isEmpty()) {
        const DbRow siti = DbReadRow(m_pDB, QStringLiteral("SELECT Count(*) AS N FROM CANTIERI"), {QStringLiteral("N")});
        if (siti.status == DbRow::Failed) return false;
        if (qsizetype(somme.size()) * 2 < StrToInt(siti.values.value(0))) {
            QStringList id;
            id.reserve(somme.size());
            for (auto it = somme.keyBegin(); it != somme.keyEnd(); ++it)
                id << SqlId(*it);
            condizione = QStringLiteral("IN (") + id.join(QLatin1Char(',')) + QLatin1Char(')');
        }
    }
    somme.clear();
    for (const StatementSommeCantiere& st : kSommeCantiere) {
        // The site first, then the sums in the statement's order.
        const int n = DbForEachRow(m_pDB, QString::fromLatin1(st.sql).arg(condizione), [&](CDaoRecordset& rs) {
            SommeCantiere& s = somme[QString::number(StrToInt(VariantToStr(rs.GetFieldValue(0), 2)))];
            int i = 1;
            for (const auto& c : st.campi)
                s.*(c.first) = Somma(st, s.*(c.first), rs.GetFieldValue(i++));
        });
        if (n < 0) return false;
    }
    return true;
}

bool CMainAppQueries::DBGetCantiereSomme(const QString& strId, SommeCantiere& somme, QString& strErrore)
{
    somme = SommeCantiere{};
    const QString condizione = QStringLiteral("= ") + SqlId(strId);
    for (const StatementSommeCantiere& st : kSommeCantiere) {
        try {
            CDaoRecordset rs(m_pDB);
            rs.Open(dbOpenDynaset, QString::fromLatin1(st.sql).arg(condizione), 0);
            for (; !rs.IsEOF(); rs.MoveNext())
                for (const auto& c : st.campi)
                    somme.*(c.first) = Somma(st, somme.*(c.first), rs.GetFieldValue(QLatin1String(c.second)));
            rs.Close();
        } catch (const CDaoException& e) {
            ShowDbWarning(e);
            strErrore = e.m_strDescription;
            return false;
        }
    }
    return true;
}

QString CMainAppQueries::DBGetCantiereResiduo(const QString&)
{
    return QStringLiteral("0");
}
