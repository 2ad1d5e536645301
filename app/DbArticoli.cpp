// Article queries: fields, net cost, mark-ups, identities, the price update from the latest
// purchase, and the lines naming the latest use of an article.
#include "app/DbUtil.h"
#include "app/MainAppQueries.h"
#include "app/NumberText.h"

namespace {

// The select text must end with a blank, because WHERE is joined straight onto it. It also names
// the table, so this serves any table keyed by ID, as DBGetCategorAbrev does with CATEGOR.
QString SelectArticolo(const char* select, const QString& strId)
{
    return QLatin1String(select) + QStringLiteral("WHERE ID=") + SqlId(strId);
}

} // namespace

// The column is named twice, in the select and as the field DbLookupField reads; the two must be
// changed together.
QString CMainAppQueries::DBGetArticoloCod(const QString& strId)
{
    return DbLookupField(m_pDB, SelectArticolo("SELECT COD FROM ARTICOLI ", strId), QStringLiteral("COD"),
                    QStringLiteral("00000"), QString());
}

QString CMainAppQueries::DBGetArticoloNome(const QString& strId)
{
    return DbLookupField(m_pDB, SelectArticolo("SELECT NOME FROM ARTICOLI ", strId), QStringLiteral("NOME"),
                    QStringLiteral("00000"), QString());
}

// The database works out the net cost from the stored list price and discount: 200 with 10 % gives
// 200 - 2000 / 100 = 180. COSTO exists only as the alias in this select, so the field name read
// must match it. DBUpdateArticoloPrezzi uses the same formula for the cost it marks up.
QString CMainAppQueries::DBGetArticoloCosto(const QString& strId)
{
    return DbLookupField(m_pDB, 
        SelectArticolo("SELECT [PREZZOACQ]-(([PREZZOACQ]*[SCOACQ])/100) AS COSTO FROM ARTICOLI ", strId),
        QStringLiteral("COSTO"), QStringLiteral("00000"), QString());
}

QString CMainAppQueries::DBGetArticoloBarcode(const QString& strId)
{
    return DbLookupField(m_pDB, SelectArticolo("SELECT BARCODE FROM ARTICOLI ", strId), QStringLiteral("BARCODE"),
                    QStringLiteral("00000"), QString());
}

// Gives the price as stored, without reckoning it from the cost. A changed RICARICO therefore does
// not show here until PREZZO1 is written again, as DBUpdateArticoloPrezzi does.
QString CMainAppQueries::DBGetArticoloPrezzo1(const QString& strId)
{
    return DbLookupField(m_pDB, SelectArticolo("SELECT PREZZO1 FROM ARTICOLI ", strId), QStringLiteral("PREZZO1"),
                    QStringLiteral("0"), QString());
}

// Stored like PREZZO1, but DBUpdateArticoloPrezzi builds it with the RICARING mark-up.
QString CMainAppQueries::DBGetArticoloPrezzo2(const QString& strId)
{
    return DbLookupField(m_pDB, SelectArticolo("SELECT PREZZO2 FROM ARTICOLI ", strId), QStringLiteral("PREZZO2"),
                    QStringLiteral("0"), QString());
}

// Stored like PREZZO1, but DBUpdateArticoloPrezzi builds it with the RICARTRE mark-up.
QString CMainAppQueries::DBGetArticoloPrezzo3(const QString& strId)
{
    return DbLookupField(m_pDB, SelectArticolo("SELECT PREZZO3 FROM ARTICOLI ", strId), QStringLiteral("PREZZO3"),
                    QStringLiteral("0"), QString());
}

QString CMainAppQueries::DBGetArticoloIva(const QString& strId)
{
    return DbLookupField(m_pDB, SelectArticolo("SELECT IVA FROM ARTICOLI ", strId), QStringLiteral("IVA"),
                    QStringLiteral("0"), QString());
}

QString CMainAppQueries::DBGetArticoloMisura(const QString& strId)
{
    return DbLookupField(m_pDB, SelectArticolo("SELECT MISURA FROM ARTICOLI ", strId), QStringLiteral("MISURA"),
                    QStringLiteral("0"), QString());
}

// The id is that of a CATEGOR row, not of an article, although the query goes through
// SelectArticolo.
QString CMainAppQueries::DBGetCategorAbrev(const QString& strId)
{
    return DbLookupField(m_pDB, SelectArticolo("SELECT ABREV FROM CATEGOR ", strId), QStringLiteral("ABREV"),
                    QStringLiteral("0"), QString());
}

// strField goes into the SQL as a bare column name, unquoted, so it must be a column of ARTICOLI
// fixed in the code, as in the three callers below, and not text from a user.
double CMainAppQueries::DBGetArticoloRicarica(const QString& strField, const QString& strId)
{
    const DbRow row = DbReadRow(m_pDB, QStringLiteral("SELECT ") + strField + QStringLiteral(" FROM ARTICOLI ") +
                                    QStringLiteral("WHERE ID=") + SqlId(strId),
                                {strField});
    // A row that is not found gives 0, which the caller cannot tell from a stored mark-up of 0.
    return row.status == DbRow::Found ? StrToDouble(row.values.first()) : 0;
}

double CMainAppQueries::DBGetArticoloRicarico(const QString& strId)
{
    return DBGetArticoloRicarica(QStringLiteral("RICARICO"), strId);
}

double CMainAppQueries::DBGetArticoloRicarIng(const QString& strId)
{
    return DBGetArticoloRicarica(QStringLiteral("RICARING"), strId);
}

double CMainAppQueries::DBGetArticoloRicarTre(const QString& strId)
{
    return DBGetArticoloRicarica(QStringLiteral("RICARTRE"), strId);
}

// Goes the other way from DBGetArticoloCod, from code to ID. The code is text and passes through
// PrepareStrToDb with 0, where the amounts in DBUpdateArticoloPrezzi pass with 1.
QString CMainAppQueries::DBGetArticoloId(const QString& strCod)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT ID FROM ARTICOLI ") + QStringLiteral("WHERE COD=") +
                        PrepareStrToDb(strCod, 0),
                    QStringLiteral("ID"), QString(), QString());
}

// The query sets no order, so it relies on the name belonging to one article: between equal names
// it makes no choice of its own.
QString CMainAppQueries::DBGetArticoloIdByNome(const QString& strNome)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT ID FROM ARTICOLI ") + QStringLiteral("WHERE NOME=") +
                        PrepareStrToDb(strNome, 0),
                    QStringLiteral("ID"), QString(), QString());
}

// Rewrites the article's purchase price, discount and three sale prices from its purchase line
// with the newest note date. Gives "0" and leaves the article as it was when no line is found, the
// price is not above zero or the discount is negative. After the update, a DbExecute result of 0
// also gives "0" and any other result "-1".
QString CMainAppQueries::DBUpdateArticoloPrezzi(const QString& strId)
{
    // The latest purchase line's price and discount read together (one look through the article's
    // lines, and both from the same line), then the three mark-ups in one read.
    const DbRow ultima =
        DbReadRow(m_pDB, QStringLiteral("SELECT TOP 1 DDTACQEL.PREZZO, DDTACQEL.SCONTO ") +
                             QStringLiteral("FROM DDTACQ INNER JOIN DDTACQEL ON DDTACQ.ID = DDTACQEL.IDDDT ") +
                             QStringLiteral("WHERE DDTACQEL.IDART =") + SqlId(strId) +
                             QStringLiteral(" ORDER BY DDTACQ.DATA DESC"),
                  {QStringLiteral("PREZZO"), QStringLiteral("SCONTO")});
    if (ultima.status != DbRow::Found) return QStringLiteral("0");
    const double p = StrToDouble(ultima.values[0]);
    // Written as a negated comparison so that a NaN is turned away along with zero and negative
    // prices.
    if (!(p > 0)) return QStringLiteral("0");
    const double s = StrToDouble(ultima.values[1]);
    if (s < 0) return QStringLiteral("0"); // a negative discount is not a price to build on
    // A price of 80 with 25 % discount gives a cost of 60; a mark-up of 30 % then makes the sale
    // price 60 + 60 * 30 / 100 = 78.
    const double c = p - p * s / 100;
    const DbRow ricarichi = DbReadRow(m_pDB,
                                      QStringLiteral("SELECT RICARICO, RICARING, RICARTRE FROM ARTICOLI WHERE ID=") +
                                          SqlId(strId),
                                      {QStringLiteral("RICARICO"), QStringLiteral("RICARING"), QStringLiteral("RICARTRE")});
    // The index follows the order of the field list above: 0 is RICARICO, 1 RICARING, 2 RICARTRE.
    // If the article's row is not read, all three count as 0 and the sale prices equal the cost.
    const auto ricarica = [&](int i) { return ricarichi.status == DbRow::Found ? StrToDouble(ricarichi.values[i]) : 0; };
    const double m1 = ricarica(0), m2 = ricarica(1), m3 = ricarica(2);
    // PREZZOACQ takes the price before discount, not the cost: DBGetArticoloCosto takes SCOACQ off
    // it again, and storing the cost would discount it twice. The cost stays unformatted until
    // each sale price is finished, so FormatMoney is applied once per amount and not to a value
    // the mark-ups still build on.
    const QString sql = QStringLiteral("UPDATE ARTICOLI SET") + QStringLiteral(" PREZZOACQ = ") +
                        PrepareStrToDb(FormatMoney(p), 1) + QStringLiteral(", SCOACQ = ") +
                        PrepareStrToDb(FormatMoney(s), 1) + QStringLiteral(", PREZZO1 = ") +
                        PrepareStrToDb(FormatMoney(c + c * m1 / 100), 1) + QStringLiteral(", PREZZO2 = ") +
                        PrepareStrToDb(FormatMoney(c + c * m2 / 100), 1) + QStringLiteral(", PREZZO3 = ") +
                        PrepareStrToDb(FormatMoney(c + c * m3 / 100), 1) + QStringLiteral(" WHERE ID = ") +
                        SqlId(strId);
    // All five columns go in one statement, so the prices cannot be stored without the purchase
    // price and discount they come from.
    return DbExecute(m_pDB, sql) == 0 ? QStringLiteral("0") : QStringLiteral("-1");
}

// Here the latest estimate is the one with the highest COD, not the newest DATA. The two field
// names handed to DbUsageLine must be among the selected columns.
QString CMainAppQueries::DBGetArticoloLastPreventivo(const QString& strId)
{
    return DbUsageLine(m_pDB, 
        QStringLiteral("SELECT TOP 1 IDART, COD, DATA ") +
            QStringLiteral(
                "FROM PREVENTIVI INNER JOIN PREVENTIVIEL ON PREVENTIVI.ID = PREVENTIVIEL.IDPREV ") +
            QStringLiteral("WHERE TIPO=1 AND IDART =") + SqlId(strId) +
            QStringLiteral(" ORDER BY PREVENTIVI.COD DESC"),
        QStringLiteral("\tPreventivo N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}

// The id is matched against IDARTSER, and the TIPO=1 condition belongs with it: a row of another
// TIPO holding the same number is passed over.
QString CMainAppQueries::DBGetArticoloLastFatturaV(const QString& strId)
{
    return DbUsageLine(m_pDB, 
        QStringLiteral("SELECT TOP 1 COD, DATA ") +
            QStringLiteral("FROM FATTUREV INNER JOIN FATTUREVEL ON FATTUREV.ID = FATTUREVEL.IDFATTV ") +
            QStringLiteral("WHERE TIPO=1 AND IDARTSER =") + SqlId(strId) + QStringLiteral(" ORDER BY COD DESC"),
        QStringLiteral("\tFattura Vendita N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}

// Same search as DBGetArticoloLastFatturaV, with the same TIPO=1 condition, on the FATTUREVP
// tables; a change to one usually concerns both.
QString CMainAppQueries::DBGetArticoloLastFatturaVProv(const QString& strId)
{
    return DbUsageLine(
        m_pDB,
        QStringLiteral("SELECT TOP 1 COD, DATA ") +
            QStringLiteral("FROM FATTUREVP INNER JOIN FATTUREVPEL ON FATTUREVP.ID = FATTUREVPEL.IDFATTV ") +
            QStringLiteral("WHERE TIPO=1 AND IDARTSER =") + SqlId(strId) +
            QStringLiteral(" ORDER BY COD DESC"),
        QStringLiteral("\tFattura Provvigionale N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}

// Unlike the estimate and invoice searches, this one sets no TIPO condition: every line with the
// article's id counts.
QString CMainAppQueries::DBGetArticoloLastDDTVen(const QString& strId)
{
    return DbUsageLine(m_pDB, QStringLiteral("SELECT TOP 1 IDART, COD, DATA ") +
                           QStringLiteral("FROM DDTVEN INNER JOIN DDTVENEL ON DDTVEN.ID = DDTVENEL.IDDDTV ") +
                           QStringLiteral("WHERE IDART =") + SqlId(strId) + QStringLiteral(" ORDER BY COD DESC"),
                       QStringLiteral("\tDDT Vendita N\u00B0 "), QStringLiteral("COD"),
                       QStringLiteral("DATA"));
}

// The row is chosen by the newest DATAA, and the site's NOME stands where the other searches put a
// document number.
QString CMainAppQueries::DBGetArticoloLastMagazzino(const QString& strId)
{
    return DbUsageLine(m_pDB, 
        QStringLiteral("SELECT TOP 1 NOME, DATAA ") +
            QStringLiteral("FROM CANTIERI INNER JOIN MAGAZZINIC ON CANTIERI.ID = MAGAZZINIC.IDCANT ") +
            QStringLiteral("WHERE IDART =") + SqlId(strId) + QStringLiteral(" ORDER BY DATAA DESC"),
        QStringLiteral("\tMagazzino Cantiere:  "), QStringLiteral("NOME"), QStringLiteral("DATAA"));
}

// Chosen by highest COD, while DBUpdateArticoloPrezzi goes by newest DATA, so the two can point to
// different notes: with note 12 of 3 March and note 11 of 5 March, this names 12 and the prices
// come from 11.
QString CMainAppQueries::DBGetArticoloLastDDTAcq(const QString& strId)
{
    return DbUsageLine(m_pDB, QStringLiteral("SELECT TOP 1 COD, DATA ") +
                           QStringLiteral("FROM DDTACQ INNER JOIN DDTACQEL ON DDTACQ.ID = DDTACQEL.IDDDT ") +
                           QStringLiteral("WHERE IDART =") + SqlId(strId) + QStringLiteral(" ORDER BY COD DESC"),
                       QStringLiteral("\tDDT Acquisto N\u00B0 "), QStringLiteral("COD"),
                       QStringLiteral("DATA"));
}
