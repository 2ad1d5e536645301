// Site queries: lookups, the site's money figures, its stock on hand and its extra discount.
#include "app/ConteggiDocumento.h"
#include "app/Utility.h"
#include "app/DbUtil.h"
#include "app/Incassi.h"
#include "app/EspressioniSAL.h"
#include "app/MainAppQueries.h"
#include "app/NumberText.h"
#include "app/RegoleFatturazione.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// x at the cent as the rounding of SommaAlCentesimo gives it, without writing x's digits: away
// from a half cent by more than a thousandth of a cent, rounding x * 100 half away from zero
// gives the cent that rounding its digits (read back at six decimals or more) gives. False near
// a half cent or for a large x, where only the rule itself says.
bool AlCentesimoSenzaTesto(double x, double& c)
{
    if (!(std::fabs(x) < 1e7)) return false;
    const double y = std::fabs(x) * 100;
    if (std::fabs(y - std::floor(y) - 0.5) < 1e-3) return false;
    const double n = std::floor(y + 0.5);
    c = n == 0 ? 0.0 : std::copysign(n, x) / 100;
    return true;
}

// The engine's SOMMAALCENTESIMO(x): the progress rows' amounts added at the cent by the rule the
// progress statement adds its rows with (SommaAlCentesimo), each row's amount first read as a
// read row gives it (NumeroLetto), so that a site's sums come grouped from the database.
void SommaAlCentesimoPasso(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* somma = static_cast<double*>(sqlite3_aggregate_context(ctx, sizeof(double)));
    if (!somma) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // Most amounts are far from a half cent: they and the sum after them are at their cent
    // without a text made of them.
    if (double riga = 0; sqlite3_value_type(argv[0]) == SQLITE_FLOAT &&
                         AlCentesimoSenzaTesto(sqlite3_value_double(argv[0]), riga)) {
        if (!AlCentesimoSenzaTesto(*somma + riga, *somma)) *somma = SommaAlCentesimo(*somma, riga);
        return;
    }
    COleVariant v;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = sqlite3_value_int64(argv[0]);
        v = i >= std::numeric_limits<qint32>::min() && i <= std::numeric_limits<qint32>::max()
                ? COleVariant::FromLong(qint32(i))
                : COleVariant::FromDouble(double(i));
        break;
    }
    case SQLITE_FLOAT:
        v = COleVariant::FromDouble(sqlite3_value_double(argv[0]));
        break;
    case SQLITE_NULL:
        v = COleVariant::Null();
        break;
    default:
        v = COleVariant::FromString(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0])));
        break;
    }
    *somma = SommaAlCentesimo(*somma, NumeroLetto(v));
}

void SommaAlCentesimoFine(sqlite3_context* ctx)
{
    const auto* somma = static_cast<double*>(sqlite3_aggregate_context(ctx, 0));
    sqlite3_result_double(ctx, somma ? *somma : 0.0);
}

// The engine's COSTORIGA(price, discount, quantity): a line's cost by CostoRiga, a missing
// figure counting 0, so that a sum over stock rows adds each row as the stock window shows it.
void CostoRigaSql(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_double(ctx, CostoRiga(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1]),
                                         sqlite3_value_double(argv[2])));
}

} // namespace

void ConFunzioniConti(CDaoDatabase* pDB)
{
    sqlite3* h = pDB ? pDB->handle() : nullptr;
    if (!h) return;
    // A statement naming a function is prepared only where it is known.
    const auto nota = [h](const char* sql) {
        sqlite3_stmt* st = nullptr;
        const bool ok = sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK;
        sqlite3_finalize(st);
        return ok;
    };
    if (!nota("SELECT SOMMAALCENTESIMO(0)"))
        sqlite3_create_function_v2(h, "SOMMAALCENTESIMO", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                                   SommaAlCentesimoPasso, SommaAlCentesimoFine, nullptr);
    if (!nota("SELECT COSTORIGA(0, 0, 0)"))
        sqlite3_create_function_v2(h, "COSTORIGA", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, CostoRigaSql,
                                   nullptr, nullptr, nullptr);
}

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
    ConFunzioniConti(m_pDB);
    double t = 0;
    try {
        CDaoRecordset rs(m_pDB);
        rs.Open(dbOpenDynaset,
                (bPercentuale ? QStringLiteral("SELECT SOMMAALCENTESIMO(" ZL_SQL_SALDO_RIGA_SAL ") AS IMPSAL ")
                              : QStringLiteral("SELECT SOMMAALCENTESIMO(" ZL_SQL_IMPORTO_RIGA_SAL ") AS IMPSAL ")) +
                    QStringLiteral("FROM SAL WHERE IDCANTIERE = ") + SqlId(strId),
                0);
        if (!rs.IsEOF()) t = NumeroLetto(rs.GetFieldValue(QStringLiteral("IMPSAL")));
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
// The progress rows' amounts are added at the cent, as the progress statement shows and adds them.
struct StatementSommeCantiere
{
    const char* sql;
    std::vector<std::pair<double SommeCantiere::*, const char*>> campi;
};

const StatementSommeCantiere kSommeCantiere[] = {
    {"SELECT IDCANTIERE AS IDS, SOMMAALCENTESIMO(" ZL_SQL_SALDO_RIGA_SAL ") AS SALDOS, SOMMAALCENTESIMO("
     ZL_SQL_IMPORTO_RIGA_SAL ") AS IMPSALS FROM SAL WHERE IDCANTIERE %1 GROUP BY IDCANTIERE",
     {{&SommeCantiere::saldo, "SALDOS"}, {&SommeCantiere::importo, "IMPSALS"}}},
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
    ConFunzioniConti(m_pDB);
    for (const StatementSommeCantiere& st : kSommeCantiere) {
        // The site first, then the sums in the statement's order.
        const int n = DbForEachRow(m_pDB, QString::fromLatin1(st.sql).arg(condizione), [&](CDaoRecordset& rs) {
            SommeCantiere& s = somme[QString::number(StrToInt(VariantToStr(rs.GetFieldValue(0), 2)))];
            int i = 1;
            for (const auto& c : st.campi)
                s.*(c.first) = NumeroLetto(rs.GetFieldValue(i++));
        });
        if (n < 0) return false;
    }
    return true;
}

bool CMainAppQueries::DBGetCantiereSomme(const QString& strId, SommeCantiere& somme, QString& strErrore)
{
    somme = SommeCantiere{};
    ConFunzioniConti(m_pDB);
    const QString condizione = QStringLiteral("= ") + SqlId(strId);
    for (const StatementSommeCantiere& st : kSommeCantiere) {
        try {
            CDaoRecordset rs(m_pDB);
            rs.Open(dbOpenDynaset, QString::fromLatin1(st.sql).arg(condizione), 0);
            for (; !rs.IsEOF(); rs.MoveNext())
                for (const auto& c : st.campi)
                    somme.*(c.first) = NumeroLetto(rs.GetFieldValue(QLatin1String(c.second)));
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
