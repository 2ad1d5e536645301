// Estimate queries and the queries of the other documents that no larger family covers:
// line order, purchase delivery notes, payment types, credit notes.
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"

QString CMainApp::DBGetCantiereMaterialeDaCaricare(const QString& strIdCant)
{
    const QString sql =
        QStringLiteral(
            "SELECT Sum(QUANTITA) AS QUANTITAS, ARTICOLI.PREZZOACQ AS PREZZOM, IDART, PREZZOM AS IMPORTOC ") +
        QStringLiteral("FROM ARTICOLI INNER JOIN PREVENTIVIEL ON ARTICOLI.ID = PREVENTIVIEL.IDART ") +
        QStringLiteral(
            "GROUP BY ARTICOLI.PREZZOACQ, PREVENTIVIEL.IDART, PREVENTIVIEL.IDCANT, PREVENTIVIEL.TIPO ") +
        QStringLiteral("HAVING TIPO = 1 AND IDCANT=") + strIdCant;
    QList<QStringList> rows;
    if (!DBReadRows(sql, {QStringLiteral("QUANTITAS"), QStringLiteral("IDART"), QStringLiteral("IMPORTOC")},
                    rows))
        return QStringLiteral("-1");
    double total = 0;
    for (const QStringList& r : rows) {
        // Already at the site: loaded plus initial stock (an error reads as its own result).
        const double presente = StrToDouble(DBGetMagazzinoQCaricoTot(strIdCant, r.at(1)));
        total += (StrToDouble(r.at(0)) - presente) * StrToDouble(r.at(2));
    }
    return FormatMoney(total);
}

QString CMainApp::DBGetPreventivoData(const QString& strId)
{
    return DBLookup(QStringLiteral("SELECT DATA FROM PREVENTIVI ") + QStringLiteral("WHERE ID=") + strId,
                    QStringLiteral("DATA"), QStringLiteral("00000"), QString());
}

BOOL CMainApp::DBGetPreventivoConf(const QString& strId)
{
    const DbRow row =
        DBReadRow(QStringLiteral("SELECT CONF FROM PREVENTIVI ") + QStringLiteral("WHERE ID=") + strId,
                  {QStringLiteral("CONF")});
    return row.status == DbRow::Found ? VariantToBool(row.raw.at(0)) : FALSE;
}

QString CMainApp::DBGetPreventivoIdCant(const QString& strId)
{
    return DBLookup(QStringLiteral("SELECT IDCANT FROM PREVENTIVI ") + QStringLiteral("WHERE ID=") + strId,
                    QStringLiteral("IDCANT"), QStringLiteral("0"), QString());
}

QString CMainApp::DBGetPreventivoElNome(const QString& strId)
{
    return DBLookup(QStringLiteral("SELECT NOME FROM PREVENTIVIEL ") + QStringLiteral("WHERE ID=") + strId,
                    QStringLiteral("NOME"), QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetCantiereScontoPreventivi(const QString& strIdCant)
{
    return DBLookup(QStringLiteral("SELECT Sum(SCONTOU) As SCONTOS ") + QStringLiteral("FROM PREVENTIVI ") +
                        QStringLiteral("WHERE CONF=True ") + QStringLiteral("AND IDCANT=") + strIdCant,
                    QStringLiteral("SCONTOS"), QStringLiteral("00000"), QString());
}

int CMainApp::DBUpdatePreventivoElOrdinam(const QString& strId, const QString& strOrdinam)
{
    return DBExecute(QStringLiteral("UPDATE PREVENTIVIEL SET ") + QStringLiteral(" ORDINAM = ") +
                     PrepareStrToDb(strOrdinam, 1) + QStringLiteral(" WHERE ID = ") + strId);
}

int CMainApp::DBUpdateSALOrdinam(const QString& strId, const QString& strOrdinam)
{
    return DBExecute(QStringLiteral("UPDATE SAL SET ") + QStringLiteral(" ORDINAM = ") +
                     PrepareStrToDb(strOrdinam, 1) + QStringLiteral(" WHERE ID = ") + strId);
}

int CMainApp::DBUpdateDDTVenElOrdinam(const QString& strId, const QString& strOrdinam)
{
    return DBExecute(QStringLiteral("UPDATE DDTVENEL SET ") + QStringLiteral(" ORDINAM = ") +
                     PrepareStrToDb(strOrdinam, 1) + QStringLiteral(" WHERE ID = ") + strId);
}

QString CMainApp::DBGetCantiereImponibileFattAcqS(const QString& strIdCant)
{
    return DBLookup(QStringLiteral("SELECT Sum(IMPONIBILE) AS IMPONIBILES ") +
                        QStringLiteral("FROM FATTACQS ") + QStringLiteral("WHERE IDCANT=") + strIdCant,
                    QStringLiteral("IMPONIBILES"), QStringLiteral("00000"), QString());
}

bool CMainApp::DBUpdateDDTAcqIdFattura(const QString& strIdDdt, const QString& strIdFattura)
{
    return DBExecute(QStringLiteral("UPDATE DDTACQ SET ") + QStringLiteral("IDFATTURA = ") +
                     PrepareStrToDb(strIdFattura, 1) + QStringLiteral(" WHERE ID = ") +
                     PrepareStrToDb(strIdDdt, 1)) == 0;
}

double CMainApp::DBGetArticoloLastPrezzoAcq(const QString& strIdArt)
{
    const DbRow row =
        DBReadRow(QStringLiteral("SELECT TOP 1 DDTACQEL.PREZZO ") +
                      QStringLiteral("FROM DDTACQ INNER JOIN DDTACQEL ON DDTACQ.ID = DDTACQEL.IDDDT ") +
                      QStringLiteral("WHERE DDTACQEL.IDART =") + strIdArt +
                      QStringLiteral(" ORDER BY DDTACQ.DATA DESC"),
                  {QStringLiteral("PREZZO")});
    return row.status == DbRow::Found ? StrToDouble(row.values.first()) : -1;
}

double CMainApp::DBGetArticoloLastScontoAcq(const QString& strIdArt)
{
    const DbRow row =
        DBReadRow(QStringLiteral("SELECT TOP 1 DDTACQEL.SCONTO ") +
                      QStringLiteral("FROM DDTACQ INNER JOIN DDTACQEL ON DDTACQ.ID = DDTACQEL.IDDDT ") +
                      QStringLiteral("WHERE DDTACQEL.IDART =") + strIdArt +
                      QStringLiteral(" ORDER BY DDTACQ.DATA DESC"),
                  {QStringLiteral("SCONTO")});
    return row.status == DbRow::Found ? StrToDouble(row.values.first()) : -1;
}

int CMainApp::DBFindDDTAcqEl(const QString& strIdDdt, const QString& strTesto)
{
    // The line's identity; 0 without a match, -1 after the warning box.
    return StrToInt(
        DBLookup(QStringLiteral("SELECT DDTACQEL.NOMEART, DDTACQEL.ID ") +
                     QStringLiteral("FROM DDTACQ INNER JOIN DDTACQEL ON DDTACQ.ID = DDTACQEL.IDDDT ") +
                     QStringLiteral("WHERE DDTACQEL.NOMEART Like ") +
                     PrepareStrToDb(QLatin1Char('*') + strTesto + QLatin1Char('*'), 0) +
                     QStringLiteral(" AND DDTACQ.ID=") + strIdDdt,
                 QStringLiteral("DDTACQEL.ID"), QStringLiteral("0"), QStringLiteral("-1")));
}

int CMainApp::DBFindDDTVenEl(const QString& strIdDdt, const QString& strTesto)
{
    // The line's identity; 0 without a match, -1 after the warning box.
    return StrToInt(DBLookup(
        QStringLiteral("SELECT DDTVENEL.ID ") +
            QStringLiteral(
                "FROM ARTICOLI INNER JOIN (DDTVEN INNER JOIN DDTVENEL ON DDTVEN.ID = DDTVENEL.IDDDTV) ON "
                "ARTICOLI.ID = DDTVENEL.IDART ") +
            QStringLiteral("WHERE ARTICOLI.NOME Like ") +
            PrepareStrToDb(QLatin1Char('*') + strTesto + QLatin1Char('*'), 0) +
            QStringLiteral(" AND DDTVEN.ID=") + strIdDdt,
        QStringLiteral("DDTVENEL.ID"), QStringLiteral("0"), QStringLiteral("-1")));
}

QString CMainApp::DBGetTipoPagNome(const QString& strId)
{
    return DBLookup(QStringLiteral("SELECT NOME FROM TIPOPAG ") + QStringLiteral("WHERE ID=") + strId,
                    QStringLiteral("NOME"), QString(), QString());
}

QString CMainApp::DBGetNotaAccrClienteNome(const QString& strId)
{
    if (strId == QLatin1String("0")) return QStringLiteral("Non presente nel DB");
    return DBLookupOrError(
        QStringLiteral("SELECT CLIENTI.NOME FROM (NOTEACCR INNER JOIN FATTUREV ON NOTEACCR.IDFATT = "
                       "FATTUREV.ID) INNER JOIN CLIENTI ON FATTUREV.IDCL = CLIENTI.ID ") +
            QStringLiteral("WHERE (NOTEACCR.ID) = ") + strId,
        QStringLiteral("NOME"), QStringLiteral("Non presente nel DB"));
}
