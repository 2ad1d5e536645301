// Site stock: MAGAZZINIC is never moved by increments; each recompute sums every document
// of the pair again, then the on-hand quantity follows from the row as stored.
#include "app/DbUtil.h"
#include "app/MainAppQueries.h"
#include "app/NumberText.h"
#include "app/SommeMagazzino.h"

// Keeps the loaded, unloaded and on-hand quantities of each site and article pair, and values a
// site's stock and documents. A recompute goes from DBUpdateMagazzinoQCarico or
// DBUpdateMagazzinoQScarico to DBUpdateMagazzinoQuantita, which sums the documents through
// SommaDue and writes the row, adding it if it is missing. The on-hand figure is always initial
// plus loaded minus unloaded. Unloads first pass their site through this function, which turns an
// empty, 0 or 1 site into "1"; loads use the site as given. The bulk updates read a list of pairs
// and run the same recompute on each.
QString StockSite(const QString& strIdCant)
{
    const QString s = strIdCant.trimmed();
    // "", " 0 " and "1" all give "1", while " 12 " gives "12". A text that is not all digits is
    // only trimmed.
    if (s.isEmpty() || (IsDigits(s) && s.toLongLong() < 2)) return QStringLiteral("1");
    return s;
}

namespace {

// With dal empty and a numeric anno, documents up to and including 31 December of anno count:
// the bound is 1 January of the next year, so a date that carries a time is counted too.
QString YearBound(const QString& strDal, const QString& strAnno)
{
    // A non-empty strDal, an empty year or a year that is not a number gives no bound, and then
    // documents of every date count.
    if (!strDal.isEmpty() || strAnno.isEmpty() || !IsNumber(strAnno)) return QString();
    // For 2023 this is #2024/01/01#, to be used with "<": a document of 31 December 2023 at 18:30
    // is in, one of 1 January 2024 is out.
    return QStringLiteral("#%1/01/01#").arg(StrToInt(strAnno) + 1);
}

// A quantity in database form with every decimal the row's values can carry (they are read
// with at most six), without an exponent and without trailing zeros.
QString DbQuantity(double x)
{
    // 2.5 becomes "2.500000" and then "2.5"; 100 becomes "100.000000", loses its zeros up to the
    // point and then the point itself. The point is always there with six decimals, so the zeros
    // of the whole part are never cut.
    QString t = QString::number(x, 'f', 6);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    // A tiny negative remainder such as -0.0000001 prints as "-0.000000" and is cut to "-0", which
    // is stored as a plain 0.
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t;
}

} // namespace

QString CMainAppQueries::DBGetMagazzinoQGiace(const QString& strIdCant, const QString& strIdArt)
{
    QString sql;
    // Site "0" asks for the article's stock over all sites together. Both statements name their
    // column SQGIACE, so one lookup serves both.
    if (strIdCant == QLatin1String("0"))
        sql = QStringLiteral("SELECT Sum(QGIACE) AS SQGIACE ") + QStringLiteral("FROM MAGAZZINIC ") +
              QStringLiteral("WHERE [IDART] = ") + SqlId(strIdArt);
    else
        sql = QStringLiteral("SELECT QGIACE AS SQGIACE ") + QStringLiteral("FROM MAGAZZINIC ") +
              QStringLiteral("WHERE [IDART] = ") + SqlId(strIdArt) + QStringLiteral(" AND [IDCANT] = ") + SqlId(strIdCant);
    return DbLookupField(m_pDB, sql, QStringLiteral("SQGIACE"), QStringLiteral("0"), QStringLiteral("-1"));
}

bool CMainAppQueries::DBExistMagazzino(const QString& strIdCant, const QString& strIdArt)
{
    const QString sql = QStringLiteral("SELECT QGIACE AS SQGIACE ") + QStringLiteral("FROM MAGAZZINIC ") +
                        QStringLiteral("WHERE [IDART] = ") + SqlId(strIdArt) + QStringLiteral(" AND [IDCANT] = ") +
                        SqlId(strIdCant);
    // Tells whether the pair has a stock row, whatever its quantity. A failed read also gives
    // false, so false does not prove that the row is missing.
    return DbReadRow(m_pDB, sql, {QStringLiteral("SQGIACE")}).status == DbRow::Found;
}

QString CMainAppQueries::DBGetMagazzinoQCaricoTot(const QString& strIdCant, const QString& strIdArt)
{
    // The initial quantity counts as loaded here, so this figure is higher than QCARICO alone by
    // QINIZ.
    const QString sql = QStringLiteral("SELECT QINIZ, QCARICO, ([QCARICO]+[QINIZ]) AS QCARICOT ") +
                        QStringLiteral("FROM MAGAZZINIC ") + QStringLiteral("WHERE IDCANT=") + SqlId(strIdCant) +
                        QStringLiteral(" AND IDART=") + SqlId(strIdArt);
    return DbLookupField(m_pDB, sql, QStringLiteral("QCARICOT"), QStringLiteral("0"), QStringLiteral("-1"));
}

QString CMainAppQueries::DBGetMagazzinoValore(const QString& strIdCant)
{
    // Each article at the cent, as the stock window shows and adds them.
    ConFunzioniConti(m_pDB);
    const QString sql =
        QStringLiteral("SELECT Sum(COSTORIGA([PREZZOACQ], [SCOACQ], [QGIACE])) AS SIMPORTO ") +
        QStringLiteral("FROM ARTICOLI INNER JOIN MAGAZZINIC ON [ARTICOLI].[ID]=[MAGAZZINIC].[IDART] ") +
        QStringLiteral("WHERE IDCANT=") + SqlId(strIdCant);
    return DbLookupField(m_pDB, sql, QStringLiteral("SIMPORTO"), QStringLiteral("0"), QStringLiteral("-1"));
}

QString CMainAppQueries::DBGetDDTVenImportoDaCantiere(const QString& strIdCant)
{
    // Sums the delivery note lines that leave this site (IDCANTDA). DBGetMagazzinoCostoDoc works
    // from the other end and sums the lines that arrive at it (IDCANTA).
    const QString sql = QStringLiteral("SELECT Sum([DDTVENEL].[IMPORTO]) AS SIMPORTO ") +
                        QStringLiteral("FROM DDTVENEL ") + QStringLiteral("WHERE IDCANTDA=") + SqlId(strIdCant);
    return DbLookupField(m_pDB, sql, QStringLiteral("SIMPORTO"), QStringLiteral("0"), QStringLiteral("-1"));
}

namespace {

// The two sums of one side of a pair read by one statement, added in their order as separate
// reads would add them.
bool SommaDue(CDaoDatabase* pDB, const QString& primo, const QString& secondo, double& total)
{
    QList<QStringList> rows;
    // Each text is put in brackets as a value of its own, so each must be a SELECT giving one
    // column and at most one row.
    if (!DbReadRows(pDB, QStringLiteral("SELECT (") + primo + QStringLiteral(") AS SQ1, (") + secondo +
                             QStringLiteral(") AS SQ2"),
                    {QStringLiteral("SQ1"), QStringLiteral("SQ2")}, rows))
        return false;
    for (const QStringList& r : rows) {
        // The sums are added to what total already holds, so callers set it to 0 first. After a
        // failed read it is left as it was.
        total += StrToDouble(r.at(0));
        total += StrToDouble(r.at(1));
    }
    return true;
}

} // namespace

bool CMainAppQueries::DBSumCarichi(const QString& strIdCant, const QString& strIdArt, const QString& strDal,
                            const QString& strAnno, double& total)
{
    const QString b = YearBound(strDal, strAnno);
    // The bound is added at the very end of each sum, so those statements must end inside a WHERE
    // where a further AND is valid and DATA names a single column.
    const QString bound = b.isEmpty() ? QString() : QStringLiteral(" AND DATA <") + b;
    total = 0;
    // Each sum reads only the pair's lines, through the (site, article) index of its lines.
    const QString acquisti = QStringLiteral(ZL_SQL_CARICHI_ACQUISTI).arg(SqlId(strIdCant), SqlId(strIdArt)) + bound;
    const QString vendite = QStringLiteral(ZL_SQL_CARICHI_VENDITE).arg(SqlId(strIdCant), SqlId(strIdArt)) + bound;
    // Loads are purchases plus what sales documents bring to the site. False means the read failed
    // and total, still 0, is not a result.
    return SommaDue(m_pDB, acquisti, vendite, total);
}

// The counterpart of DBSumCarichi for what leaves the site: delivery notes and invoices, under the
// same year bound and the same rule for a false result.
bool CMainAppQueries::DBSumScarichi(const QString& strIdCant, const QString& strIdArt, const QString& strDal,
                             const QString& strAnno, double& total)
{
    const QString b = YearBound(strDal, strAnno);
    const QString bound = b.isEmpty() ? QString() : QStringLiteral(" AND DATA <") + b;
    total = 0;
    const QString ddt = QStringLiteral(ZL_SQL_SCARICHI_DDT).arg(SqlId(strIdCant), SqlId(strIdArt)) + bound;
    const QString fatture = QStringLiteral(ZL_SQL_SCARICHI_FATTURE).arg(SqlId(strIdCant), SqlId(strIdArt)) + bound;
    return SommaDue(m_pDB, ddt, fatture, total);
}

double CMainAppQueries::DBGetMagazzinoCarichi(const QString& strIdCant, const QString& strIdArt,
                                       const QString& strDal, const QString& strAnno)
{
    double x = 0;
    // Here -1 stands for a failed read. DBUpdateMagazzinoQuantita calls the form that returns a
    // bool instead, so it never has to tell a quantity from an error value.
    return DBSumCarichi(strIdCant, strIdArt, strDal, strAnno, x) ? x : -1;
}

double CMainAppQueries::DBGetMagazzinoScarichi(const QString& strIdCant, const QString& strIdArt,
                                        const QString& strDal, const QString& strAnno)
{
    double x = 0;
    return DBSumScarichi(strIdCant, strIdArt, strDal, strAnno, x) ? x : -1;
}

// Cost of what reached a site: delivery notes sent to it, purchases, and its initial stock at
// cost. If pImportoAcquisti is given, it replaces the purchase query and no year bound is applied
// to it, so it must already cover the same period. A failure in any read gives "-1", not a partial
// sum.
QString CMainAppQueries::DBGetMagazzinoCostoDoc(const QString& strIdCant, const QString& strDal,
                                         const QString& strAnno, const double* pImportoAcquisti)
{
    // One sum of each kind of note; a year bound keeps the notes dated before it.
    const QString b = YearBound(strDal, strAnno);
    // The table name goes before DATA to say whose date is meant in the join. With year 2023,
    // prima("DDTVEN") gives " AND DDTVEN.DATA <#2024/01/01#"; without a bound it gives nothing.
    const auto prima = [&b](const char* tabella) {
        return b.isEmpty() ? QString() : QStringLiteral(" AND %1.DATA <").arg(QLatin1String(tabella)) + b;
    };
    double a = 0;
    const QString vendite =
        QStringLiteral("SELECT Sum(IMPORTO) AS SIMPORTO ") +
        QStringLiteral("FROM DDTVEN INNER JOIN DDTVENEL ON DDTVEN.ID = DDTVENEL.IDDDTV ") +
        QStringLiteral("WHERE DDTVENEL.IDCANTA=") + SqlId(strIdCant) + QStringLiteral(" AND ") +
        QStringLiteral(ZL_SQL_DDT_VERSO) + prima("DDTVEN");
    if (!DbSumRows(m_pDB, vendite, QStringLiteral("SIMPORTO"), a)) return QStringLiteral("-1");
    double b2 = pImportoAcquisti ? *pImportoAcquisti : 0;
    const QString acquisti =
        QStringLiteral("SELECT Sum([DDTACQEL].[IMPORTO]) AS SIMPORTO ") +
        QStringLiteral("FROM DDTACQ INNER JOIN DDTACQEL ON DDTACQ.ID = DDTACQEL.IDDDT ") +
        QStringLiteral("WHERE IDCANTIERE=") + SqlId(strIdCant) + prima("DDTACQ");
    // The pointer is tested first, so an amount given by the caller, even 0, keeps the query from
    // running.
    if (!pImportoAcquisti && !DbSumRows(m_pDB, acquisti, QStringLiteral("SIMPORTO"), b2)) return QStringLiteral("-1");
    // Must stay ahead of the query that uses COSTORIGA, as in DBGetMagazzinoValore.
    ConFunzioniConti(m_pDB);
    // The initial stock has no date, so the year bound does not touch it: it counts in full for
    // any year.
    const QString iniziale =
        QStringLiteral("SELECT Sum(COSTORIGA([PREZZOACQ], [SCOACQ], [QINIZ])) AS SIMPORTO ") +
        QStringLiteral("FROM ARTICOLI INNER JOIN MAGAZZINIC ON ARTICOLI.ID = MAGAZZINIC.IDART ") +
        QStringLiteral("WHERE IDCANT=") + SqlId(strIdCant);
    const DbRow row = DbReadRow(m_pDB, iniziale, {QStringLiteral("SIMPORTO")});
    if (row.status == DbRow::Failed) return QStringLiteral("-1");
    if (row.status == DbRow::Found) b2 += StrToDouble(row.values.first());
    return FormatMoney(a + b2);
}

int CMainAppQueries::DBInsertMagazzino(const QString& strIdCant, const QString& strIdArt)
{
    // Only the two keys are written. The quantities are left to the table, which is why the update
    // that follows an insert reads them through IFNULL.
    return DbExecute(m_pDB, QStringLiteral("INSERT INTO MAGAZZINIC ( IDCANT, IDART) ") + QStringLiteral("VALUES (") +
                     PrepareStrToDb(strIdCant, 1) + QStringLiteral(" ,") + PrepareStrToDb(strIdArt, 1) +
                     QStringLiteral(" )"));
}

int CMainAppQueries::DBDeleteMagazzino(const QString& strIdCant, const QString& strIdArt)
{
    return DbExecute(m_pDB, QStringLiteral("DELETE FROM MAGAZZINIC WHERE IDCANT=") + SqlId(strIdCant) +
                     QStringLiteral(" AND IDART=") + SqlId(strIdArt));
}

bool CMainAppQueries::DBMagazzinoSitoValido(const QString& strIdCant)
{
    // Site 1 is accepted without a look in CANTIERI; any other site must have a row there.
    if (strIdCant == QLatin1String("1")) return true;
    const DbRow row =
        DbReadRow(m_pDB, QStringLiteral("SELECT ID FROM CANTIERI WHERE ID=") + SqlId(strIdCant), {QStringLiteral("ID")});
    // After an error the recompute goes on, as after any other error inside it.
    return row.status != DbRow::NotFound;
}

// Recomputes one side of a pair, loads or unloads, from its documents and writes it together with
// the new on-hand quantity. Returns 0 when done, also when the site is not one that keeps stock,
// and -1 after a failure.
int CMainAppQueries::DBUpdateMagazzinoQuantita(const QString& strIdCant, const QString& strIdArt, bool bCarico)
{
    double x = 0;
    const bool ok = bCarico ? DBSumCarichi(strIdCant, strIdArt, QString(), QString(), x)
                            : DBSumScarichi(strIdCant, strIdArt, QString(), QString(), x);
    if (!ok) return -1; // the row keeps its quantities: a failed sum is not stock
    // The quantity and the on-hand quantity that follows from the row in one statement; every
    // decimal of the lines' quantities kept (0,125 moves the stock by 0,125).
    const QString q = PrepareStrToDb(DbQuantity(x), 1);
    // The new sum is written out in both places because the right-hand sides of an UPDATE see the
    // row as it was: naming QCARICO in the formula would use the old load. With QINIZ 10, QSCARICO
    // 3 and a new load of 5.5, QCARICO becomes 5.5 and QGIACE 12.5. Rounding to six decimals drops
    // the residue of binary arithmetic.
    const QString sql = QStringLiteral("UPDATE MAGAZZINIC SET ") +
                        (bCarico ? QStringLiteral("QCARICO = ") + q + QStringLiteral(", QGIACE = ROUND(IFNULL(QINIZ, 0) + ") +
                                       q + QStringLiteral(" - IFNULL(QSCARICO, 0), 6)")
                                 : QStringLiteral("QSCARICO = ") + q + QStringLiteral(", QGIACE = ROUND(IFNULL(QINIZ, 0) + ") +
                                       QStringLiteral("IFNULL(QCARICO, 0) - ") + q + QStringLiteral(", 6)")) +
                        QStringLiteral(" WHERE IDCANT = ") + SqlId(strIdCant) + QStringLiteral(" AND IDART = ") +
                        SqlId(strIdArt);
    // Gives the number of rows changed, or -1 after showing the error. It is kept as a lambda
    // because the same statement may have to run twice, before and after the row is added.
    auto esegui = [&]() -> long {
        try {
            CDaoQueryDef qd(m_pDB);
            qd.Create(QString(), sql);
            // With dbFailOnError a failed update raises an exception, so the catch sees it and it
            // is not taken for an update of no rows.
            qd.Execute(dbFailOnError);
            const long n = qd.GetRecordsAffected();
            qd.Close();
            return n;
        } catch (const CDaoException& e) {
            ShowDbWarning(e);
            return -1;
        }
    };
    const long n = esegui();
    if (n < 0) return -1;
    // The usual case: the row was there and is now up to date. Only a count of 0 goes on to add
    // it.
    if (n > 0) return 0;
    // No row yet. A return or repair note names a supplier where a site would be: no stock row for it.
    if (!DBMagazzinoSitoValido(strIdCant)) return 0;
    if (DBInsertMagazzino(strIdCant, strIdArt) != 0) return -1;
    // The second run fills in the row just added; without it the new row would hold its keys but
    // not the sum.
    return esegui() < 0 ? -1 : 0;
}

int CMainAppQueries::DBUpdateMagazzinoQCarico(const QString& strIdCant, const QString& strIdArt)
{
    return DBUpdateMagazzinoQuantita(strIdCant, strIdArt, true);
}

int CMainAppQueries::DBUpdateMagazzinoQScarico(const QString& strIdCant, const QString& strIdArt)
{
    // The site is mapped here, so an unload from an empty or 0 site is taken from site 1.
    // DBUpdateMagazzinoQCarico does no such mapping.
    return DBUpdateMagazzinoQuantita(StockSite(strIdCant), strIdArt, false);
}

// Works out the on-hand quantity from the three stored quantities, without summing the documents
// again. It is right only if QCARICO and QSCARICO are already up to date.
int CMainAppQueries::DBUpdateMagazzinoQGiace(const QString& strIdCant, const QString& strIdArt)
{
    const QString where = QStringLiteral(" WHERE IDCANT = ") + SqlId(strIdCant) +
                          QStringLiteral(" AND IDART = ") + SqlId(strIdArt);
    const DbRow row = DbReadRow(m_pDB, 
        QStringLiteral("SELECT QINIZ, QCARICO, QSCARICO ") + QStringLiteral("FROM MAGAZZINIC") + where,
        {QStringLiteral("QINIZ"), QStringLiteral("QCARICO"), QStringLiteral("QSCARICO")});
    if (row.status == DbRow::Failed) return -1;
    double g = 0;
    // With 2 initial, 10 loaded and 4.5 unloaded the result is 7.5. Without a row g stays 0, and
    // the UPDATE below, which has the same WHERE, finds nothing to change.
    if (row.status == DbRow::Found)
        g = StrToDouble(row.values.at(0)) + StrToDouble(row.values.at(1)) - StrToDouble(row.values.at(2));
    return DbExecute(m_pDB, QStringLiteral("UPDATE MAGAZZINIC SET ") + QStringLiteral("QGIACE = ") +
                     PrepareStrToDb(DbQuantity(g), 1) + where);
}

// The pairs are read first and recomputed afterwards, so that no recompute writes the table
// under an open cursor. A null site means every row names its own.
int CMainAppQueries::DBUpdateMagazzinoLoop(const QString& sql, const QString& strIdCant, bool bCarico)
{
    // The test is for a null QString, not an empty one: QString() asks for every site, while ""
    // would be taken as the site itself.
    const bool bTutti = strIdCant.isNull();
    QList<QStringList> rows;
    QStringList fields{QStringLiteral("IDART")};
    if (bTutti) fields << QStringLiteral("IDCANT");
    // The order of fields fixes the places in each row: IDART at 0 and, when asked for, IDCANT at
    // 1. The sql passed in must select those columns.
    const bool ok = DbReadRows(m_pDB, sql, fields, rows);
    for (const QStringList& r : rows) {
        const QString site = bTutti ? r.at(1) : strIdCant;
        if (bCarico)
            DBUpdateMagazzinoQCarico(site, r.at(0));
        else
            DBUpdateMagazzinoQScarico(site, r.at(0));
    }
    // The result speaks only of reading the list. A pair that fails does not stop the loop or
    // change the result, unlike in DBUpdateMagazzinoCarichiCoppie.
    return ok ? 0 : -1;
}

int CMainAppQueries::DBUpdateMagazzinoCarichiTutti()
{
    return DBUpdateMagazzinoLoop(QStringLiteral("SELECT IDART,IDCANT FROM MAGAZZINIC"), QString(), true);
}

bool CMainAppQueries::DBGetMagazzinoCoppieDdtAcquisto(const QString& strIdDdt, QList<QStringList>& coppie)
{
    // Lists the pairs that a purchase note touches and that already have a stock row. It works
    // through the note's lines, so it must run while they are still in DDTACQEL; once they are
    // deleted the list comes back empty.
    return DbReadRows(m_pDB,
                      QStringLiteral("SELECT DISTINCTROW MAGAZZINIC.IDART, MAGAZZINIC.IDCANT ") +
                          QStringLiteral("FROM DDTACQEL, MAGAZZINIC ") +
                          QStringLiteral("WHERE MAGAZZINIC.IDCANT = DDTACQEL.IDCANTIERE AND MAGAZZINIC.IDART = "
                                         "DDTACQEL.IDART AND DDTACQEL.IDDDT = ") +
                          SqlId(strIdDdt),
                      {QStringLiteral("IDART"), QStringLiteral("IDCANT")}, coppie);
}

int CMainAppQueries::DBUpdateMagazzinoCarichiCoppie(const QList<QStringList>& coppie)
{
    // Each entry is article, then site, as DBGetMagazzinoCoppieDdtAcquisto fills it, hence the
    // swapped indexes. The first failure ends the loop, and the pairs before it keep their new
    // quantities.
    for (const QStringList& c : coppie)
        if (DBUpdateMagazzinoQCarico(c.at(1), c.at(0)) != 0) return -1;
    return 0;
}

int CMainAppQueries::DBUpdateMagazzinoCarichiCantiere(const QString& strIdCant)
{
    // Recomputes the articles that already have a row at this site; an article without one is not
    // added from here.
    return DBUpdateMagazzinoLoop(QStringLiteral("SELECT IDART FROM MAGAZZINIC ") +
                                     QStringLiteral(" WHERE IDCANT = ") + SqlId(strIdCant),
                                 strIdCant, true);
}

int CMainAppQueries::DBUpdateMagazzinoScarichiTutti()
{
    return DBUpdateMagazzinoLoop(QStringLiteral("SELECT IDART,IDCANT  FROM MAGAZZINIC"), QString(), false);
}

int CMainAppQueries::DBUpdateMagazzinoScarichiCantiere(const QString& strIdCant)
{
    // The mapped site is used both to list the rows and to recompute them; with the raw "0" the
    // list would be that of another site. DBUpdateMagazzinoQScarico maps it once more, which
    // changes nothing on a site already mapped.
    const QString site = StockSite(strIdCant);
    return DBUpdateMagazzinoLoop(QStringLiteral("SELECT IDART  FROM MAGAZZINIC ") +
                                     QStringLiteral(" WHERE IDCANT = ") + SqlId(site),
                                 site, false);
}
