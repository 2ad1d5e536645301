// Estimate queries and the queries of the other documents that no larger family covers:
// line order, purchase delivery notes, payment types, credit notes.
#include "app/ConteggiDocumento.h"
#include "app/DbUtil.h"
#include "app/MainAppQueries.h"
#include "app/NumberText.h"
#include "app/RegoleFatturazione.h"

// Sums, article by article, the cost of what the site's estimate lines of TIPO 1 ask for beyond
// what is already there. With 10 asked and 4 present, 6 is the quantity handed to CostoRiga. A
// failed read of the lines gives "-1", which callers must tell from an amount.
QString CMainAppQueries::DBGetCantiereMaterialeDaCaricare(const QString& strIdCant)
{
    // TIPO and IDCANT are tested in HAVING, after grouping, so both have to stay in the GROUP BY
    // list. Grouping by IDART folds several estimate lines of one article into one row, so its
    // stock is subtracted once and not once per line.
    const QString sql =
        QStringLiteral(
            "SELECT Sum(QUANTITA) AS QUANTITAS, ARTICOLI.PREZZOACQ AS PREZZOM, ARTICOLI.SCOACQ AS SCONTOM, IDART ") +
        QStringLiteral("FROM ARTICOLI INNER JOIN PREVENTIVIEL ON ARTICOLI.ID = PREVENTIVIEL.IDART ") +
        QStringLiteral("GROUP BY ARTICOLI.PREZZOACQ, ARTICOLI.SCOACQ, PREVENTIVIEL.IDART, PREVENTIVIEL.IDCANT, "
                       "PREVENTIVIEL.TIPO ") +
        QStringLiteral("HAVING TIPO = 1 AND IDCANT=") + SqlId(strIdCant);
    QList<QStringList> rows;
    // The order of this list, not that of the SELECT, fixes the indexes used below: 0 quantity, 1
    // article, 2 price, 3 discount.
    if (!DbReadRows(m_pDB, sql,
                    {QStringLiteral("QUANTITAS"), QStringLiteral("IDART"), QStringLiteral("PREZZOM"),
                     QStringLiteral("SCONTOM")},
                    rows))
        return QStringLiteral("-1");
    // The total is rounded at each step by SommaAlCentesimo, so it is a sum of rounded lines. No
    // matching lines leave it at 0.
    double total = 0;
    for (const QStringList& r : rows) {
        // Already at the site: loaded plus initial stock (an error reads as its own result).
        const double presente = StrToDouble(DBGetMagazzinoQCaricoTot(strIdCant, r.at(1)));
        // Bought at the article's purchase price less its purchase discount.
        total = SommaAlCentesimo(total, CostoRiga(StrToDouble(r.at(2)), StrToDouble(r.at(3)),
                                                  StrToDouble(r.at(0)) - presente));
    }
    return FormatMoney(total);
}

// Three outcomes: the date as list text, "00000" when the estimate does not exist, empty after an
// error. A NULL date is empty too, so empty alone does not prove a failure.
QString CMainAppQueries::DBGetPreventivoData(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT DATA FROM PREVENTIVI ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                    QStringLiteral("DATA"), QStringLiteral("00000"), QString());
}

BOOL CMainAppQueries::DBGetPreventivoConf(const QString& strId)
{
    // The raw value is read here, not its text, because VariantToBool decides on the variant's
    // type. A missing estimate and a failed read both count as not confirmed.
    const DbRow row =
        DbReadRow(m_pDB, QStringLiteral("SELECT CONF FROM PREVENTIVI ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                  {QStringLiteral("CONF")});
    return row.status == DbRow::Found ? VariantToBool(row.raw.at(0)) : FALSE;
}

// "0" stands for a missing estimate and still passes SqlId in a later query; the empty text left
// by an error makes SqlId throw.
QString CMainAppQueries::DBGetPreventivoIdCant(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT IDCANT FROM PREVENTIVI ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                    QStringLiteral("IDCANT"), QStringLiteral("0"), QString());
}

QString CMainAppQueries::DBGetPreventivoElNome(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT NOME FROM PREVENTIVIEL ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                    QStringLiteral("NOME"), QStringLiteral("00000"), QString());
}

// Adds up SCONTOU over the confirmed estimates of a site. A Sum without GROUP BY yields one row
// even when nothing matches, so a site with no confirmed estimate reads as a NULL sum, an empty
// text, and not as "00000".
QString CMainAppQueries::DBGetCantiereScontoPreventivi(const QString& strIdCant, const QString& strIdEscluso)
{
    // The exclusion is optional: text that IsDigits refuses adds no condition, where SqlId alone
    // would throw. " 12 " becomes " AND ID <> 12".
    const QString escluso =
        IsDigits(strIdEscluso.trimmed()) ? QStringLiteral(" AND ID <> ") + SqlId(strIdEscluso) : QString();
    return DbLookupField(m_pDB, QStringLiteral("SELECT Sum(SCONTOU) As SCONTOS ") + QStringLiteral("FROM PREVENTIVI ") +
                        QStringLiteral("WHERE CONF=True ") + QStringLiteral("AND IDCANT=") + SqlId(strIdCant) + escluso,
                    QStringLiteral("SCONTOS"), QStringLiteral("00000"), QString());
}

// Returns 0 when the statement ran and -1 after the warning box; an id that matches no line still
// gives 0. An empty strOrdinam is written as 0. A malformed id throws from SqlId while the text is
// being built, before DbExecute can catch it.
int CMainAppQueries::DBUpdatePreventivoElOrdinam(const QString& strId, const QString& strOrdinam)
{
    return DbExecute(m_pDB, QStringLiteral("UPDATE PREVENTIVIEL SET ") + QStringLiteral(" ORDINAM = ") +
                     PrepareStrToDb(strOrdinam, 1) + QStringLiteral(" WHERE ID = ") + SqlId(strId));
}

// Same contract as DBUpdatePreventivoElOrdinam, on the rows of SAL: 0 on success, -1 after a box,
// empty position stored as 0.
int CMainAppQueries::DBUpdateSALOrdinam(const QString& strId, const QString& strOrdinam)
{
    return DbExecute(m_pDB, QStringLiteral("UPDATE SAL SET ") + QStringLiteral(" ORDINAM = ") +
                     PrepareStrToDb(strOrdinam, 1) + QStringLiteral(" WHERE ID = ") + SqlId(strId));
}

// Same contract again for the lines of a sales delivery note. PrepareStrToDb puts a position such
// as "007" in the statement as 7.
int CMainAppQueries::DBUpdateDDTVenElOrdinam(const QString& strId, const QString& strOrdinam)
{
    return DbExecute(m_pDB, QStringLiteral("UPDATE DDTVENEL SET ") + QStringLiteral(" ORDINAM = ") +
                     PrepareStrToDb(strOrdinam, 1) + QStringLiteral(" WHERE ID = ") + SqlId(strId));
}

// As with the discounts above, the bare Sum gives one row in any case, so a site without such
// invoices yields an empty text.
QString CMainAppQueries::DBGetCantiereImponibileFattAcqS(const QString& strIdCant)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT Sum(IMPONIBILE) AS IMPONIBILES ") +
                        QStringLiteral("FROM FATTACQS ") + QStringLiteral("WHERE IDCANT=") + SqlId(strIdCant),
                    QStringLiteral("IMPONIBILES"), QStringLiteral("00000"), QString());
}

// Turns the 0 or -1 of DbExecute into true or false. Both ids go through SqlId, so the link can be
// set to a number, 0 included, but not to NULL.
bool CMainAppQueries::DBUpdateDDTAcqIdFattura(const QString& strIdDdt, const QString& strIdFattura)
{
    return DbExecute(m_pDB, QStringLiteral("UPDATE DDTACQ SET ") + QStringLiteral("IDFATTURA = ") +
                     SqlId(strIdFattura) + QStringLiteral(" WHERE ID = ") +
                     SqlId(strIdDdt)) == 0;
}

// Takes the price from the line whose delivery note has the latest date. -1 means either no
// purchase or a failed read, so callers have to test for it before using the result as a price.
double CMainAppQueries::DBGetArticoloLastPrezzoAcq(const QString& strIdArt)
{
    // Nothing orders lines of equal date, so which of two purchases made on one day comes first is
    // left to the engine.
    const DbRow row =
        DbReadRow(m_pDB, QStringLiteral("SELECT TOP 1 DDTACQEL.PREZZO ") +
                      QStringLiteral("FROM DDTACQ INNER JOIN DDTACQEL ON DDTACQ.ID = DDTACQEL.IDDDT ") +
                      QStringLiteral("WHERE DDTACQEL.IDART =") + SqlId(strIdArt) +
                      QStringLiteral(" ORDER BY DDTACQ.DATA DESC"),
                  {QStringLiteral("PREZZO")});
    return row.status == DbRow::Found ? StrToDouble(row.values.first()) : -1;
}

// The discount that belongs to DBGetArticoloLastPrezzoAcq. Join, filter and order must stay the
// same in both methods, or price and discount could come from different purchases. -1 again covers
// no purchase and failure.
double CMainAppQueries::DBGetArticoloLastScontoAcq(const QString& strIdArt)
{
    const DbRow row =
        DbReadRow(m_pDB, QStringLiteral("SELECT TOP 1 DDTACQEL.SCONTO ") +
                      QStringLiteral("FROM DDTACQ INNER JOIN DDTACQEL ON DDTACQ.ID = DDTACQEL.IDDDT ") +
                      QStringLiteral("WHERE DDTACQEL.IDART =") + SqlId(strIdArt) +
                      QStringLiteral(" ORDER BY DDTACQ.DATA DESC"),
                  {QStringLiteral("SCONTO")});
    return row.status == DbRow::Found ? StrToDouble(row.values.first()) : -1;
}

// Looks for the text anywhere in the line's NOMEART, within one delivery note. The asterisks are
// the Like wildcards, and PrepareStrToDb doubles quotes: dell'arco is sent as '*dell''arco*'. With
// several matches the first row returned wins, in no set order.
int CMainAppQueries::DBFindDDTAcqEl(const QString& strIdDdt, const QString& strTesto)
{
    // The line's identity; 0 without a match, -1 after the warning box.
    return StrToInt(
        DbLookupField(m_pDB, QStringLiteral("SELECT DDTACQEL.NOMEART, DDTACQEL.ID ") +
                     QStringLiteral("FROM DDTACQ INNER JOIN DDTACQEL ON DDTACQ.ID = DDTACQEL.IDDDT ") +
                     QStringLiteral("WHERE DDTACQEL.NOMEART Like ") +
                     PrepareStrToDb(QLatin1Char('*') + strTesto + QLatin1Char('*'), 0) +
                     QStringLiteral(" AND DDTACQ.ID=") + SqlId(strIdDdt),
                 QStringLiteral("DDTACQEL.ID"), QStringLiteral("0"), QStringLiteral("-1")));
}

// Unlike the purchase side, the text is compared with ARTICOLI.NOME, reached through IDART. The
// inner join means that a line whose IDART has no article is never found.
int CMainAppQueries::DBFindDDTVenEl(const QString& strIdDdt, const QString& strTesto)
{
    // The line's identity; 0 without a match, -1 after the warning box.
    return StrToInt(DbLookupField(m_pDB, 
        QStringLiteral("SELECT DDTVENEL.ID ") +
            QStringLiteral(
                "FROM ARTICOLI INNER JOIN (DDTVEN INNER JOIN DDTVENEL ON DDTVEN.ID = DDTVENEL.IDDDTV) ON "
                "ARTICOLI.ID = DDTVENEL.IDART ") +
            QStringLiteral("WHERE ARTICOLI.NOME Like ") +
            PrepareStrToDb(QLatin1Char('*') + strTesto + QLatin1Char('*'), 0) +
            QStringLiteral(" AND DDTVEN.ID=") + SqlId(strIdDdt),
        QStringLiteral("DDTVENEL.ID"), QStringLiteral("0"), QStringLiteral("-1")));
}

// A missing payment type, a blank name and a failed read all give an empty text; only the warning
// box sets the failure apart.
QString CMainAppQueries::DBGetTipoPagNome(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT NOME FROM TIPOPAG ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                    QStringLiteral("NOME"), QString(), QString());
}

// The customer is reached through the note's invoice, so a note whose invoice or customer row is
// gone also reads "Non presente nel DB". After an error the text returned is the error's
// description, in the place of a name.
QString CMainAppQueries::DBGetNotaAccrClienteNome(const QString& strId)
{
    // Id "0" is answered without a query. The comparison is exact, so "00" still goes to the
    // database.
    if (strId == QLatin1String("0")) return QStringLiteral("Non presente nel DB");
    return DbLookupOrError(m_pDB, 
        QStringLiteral("SELECT CLIENTI.NOME FROM (NOTEACCR INNER JOIN FATTUREV ON NOTEACCR.IDFATT = "
                       "FATTUREV.ID) INNER JOIN CLIENTI ON FATTUREV.IDCL = CLIENTI.ID ") +
            QStringLiteral("WHERE (NOTEACCR.ID) = ") + SqlId(strId),
        QStringLiteral("NOME"), QStringLiteral("Non presente nel DB"));
}
