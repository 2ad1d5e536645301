// Service queries: fields of a service and of its category, delete guards. After a database
// error every one of them gives an empty text.
#include "app/DbUtil.h"
#include "app/MainAppQueries.h"

// "00000" marks an id without a service, while an empty text means an error or a blank code.
QString CMainAppQueries::DBGetServizioCod(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT COD FROM SERVIZI ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                    QStringLiteral("COD"), QStringLiteral("00000"), QString());
}

// Same three outcomes as the code. Trailing spaces of the stored name are dropped on the way by
// VariantToStr.
QString CMainAppQueries::DBGetServizioNome(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT NOME FROM SERVIZI ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                    QStringLiteral("NOME"), QStringLiteral("00000"), QString());
}

// A missing service costs "0", so the result still reads as a number; after an error the text is
// empty.
QString CMainAppQueries::DBGetServizioCosto(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT COSTO FROM SERVIZI ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                    QStringLiteral("COSTO"), QStringLiteral("0"), QString());
}

// A service without a barcode gives an empty text, just as an error does; "00000" is kept for an
// unknown id.
QString CMainAppQueries::DBGetServizioBarcode(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT BARCODE FROM SERVIZI ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                    QStringLiteral("BARCODE"), QStringLiteral("00000"), QString());
}

// The reverse lookup. The code is text, so it is quoted and not passed through SqlId. An unknown
// code gives "00000", which SqlId later turns into 0, whereas the empty text after an error makes
// SqlId throw.
QString CMainAppQueries::DBGetServizioId(const QString& strCod)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT ID FROM SERVIZI ") + QStringLiteral("WHERE COD=") +
                        PrepareStrToDb(strCod, 0),
                    QStringLiteral("ID"), QStringLiteral("00000"), QString());
}

// Unknown category gives "00000"; the abbreviation below uses "0" for the same case, so the two
// cannot be tested against one constant.
QString CMainAppQueries::DBGetCatServiziNome(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT NOME FROM CATSERVIZI ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                    QStringLiteral("NOME"), QStringLiteral("00000"), QString());
}

// "0" here means that the category was not found, not that its abbreviation is blank; a blank one
// comes back empty.
QString CMainAppQueries::DBGetCatServiziAbrev(const QString& strId)
{
    return DbLookupField(m_pDB, QStringLiteral("SELECT ABREV FROM CATSERVIZI ") + QStringLiteral("WHERE ID=") + SqlId(strId),
                    QStringLiteral("ABREV"), QStringLiteral("0"), QString());
}

// TIPO=2 picks the service lines: IDART holds article ids on lines of TIPO 1, and the same number
// may occur in both. The last estimate is the one with the highest COD, whatever its date.
QString CMainAppQueries::DBGetServizioLastPreventivo(const QString& strId)
{
    return DbUsageLine(m_pDB, 
        QStringLiteral("SELECT TOP 1 IDART, COD, DATA ") +
            QStringLiteral(
                "FROM PREVENTIVI INNER JOIN PREVENTIVIEL ON PREVENTIVI.ID = PREVENTIVIEL.IDPREV ") +
            QStringLiteral("WHERE TIPO=2 AND IDART =") + SqlId(strId) +
            QStringLiteral(" ORDER BY PREVENTIVI.COD DESC"),
        QStringLiteral("\tPreventivo N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}

// IDARTSER is likewise shared between kinds of line, hence the TIPO=2 test. The order is by COD
// again, so the date shown is that of the highest number.
QString CMainAppQueries::DBGetServizioLastFatturaV(const QString& strId)
{
    return DbUsageLine(m_pDB, 
        QStringLiteral("SELECT TOP 1 COD, DATA ") +
            QStringLiteral("FROM FATTUREV INNER JOIN FATTUREVEL ON FATTUREV.ID = FATTUREVEL.IDFATTV ") +
            QStringLiteral("WHERE TIPO=2 AND IDARTSER =") + SqlId(strId) + QStringLiteral(" ORDER BY COD DESC"),
        QStringLiteral("\tFattura Vendita N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}

// The same search on the FATTUREVP tables. Their line table also links through IDFATTV, so a
// change to the sales invoice query usually has its twin here.
QString CMainAppQueries::DBGetServizioLastFatturaVProv(const QString& strId)
{
    return DbUsageLine(
        m_pDB,
        QStringLiteral("SELECT TOP 1 COD, DATA ") +
            QStringLiteral("FROM FATTUREVP INNER JOIN FATTUREVPEL ON FATTUREVP.ID = FATTUREVPEL.IDFATTV ") +
            QStringLiteral("WHERE TIPO=2 AND IDARTSER =") + SqlId(strId) +
            QStringLiteral(" ORDER BY COD DESC"),
        QStringLiteral("\tFattura Provvigionale N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}

// IDSER needs no TIPO test. The site's name takes the place of the number, and the newest DATAA
// decides, giving a text like "\tCantiere Rossi - Del: 05/03/24;\n".
QString CMainAppQueries::DBGetServizioLastSAL(const QString& strId)
{
    return DbUsageLine(m_pDB, QStringLiteral("SELECT TOP 1 NOME, DATAA ") +
                           QStringLiteral("FROM CANTIERI INNER JOIN SAL ON CANTIERI.ID = SAL.IDCANTIERE ") +
                           QStringLiteral("WHERE IDSER =") + SqlId(strId) + QStringLiteral(" ORDER BY DATAA DESC"),
                       QStringLiteral("\tCantiere "), QStringLiteral("NOME"), QStringLiteral("DATAA"));
}

// Lines are tied to services by IDSER, so no TIPO test here either; the highest COD is reported.
QString CMainAppQueries::DBGetServizioLastFattAcqS(const QString& strId)
{
    return DbUsageLine(m_pDB, 
        QStringLiteral("SELECT TOP 1 COD, DATA ") +
            QStringLiteral("FROM FATTACQS INNER JOIN FATTACQSEL ON FATTACQS.ID = FATTACQSEL.IDFATTAS ") +
            QStringLiteral("WHERE IDSER =") + SqlId(strId) + QStringLiteral(" ORDER BY COD DESC"),
        QStringLiteral("\tFattura Acquisto Servizi N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}
