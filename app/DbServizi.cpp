// Service queries: fields of a service and of its category, delete guards. After a database
// error every one of them gives an empty text.
#include "app/DbUtil.h"
#include "app/MainApp.h"

QString CMainApp::DBGetServizioCod(const QString& strId)
{
    return DBLookup(QStringLiteral("SELECT COD FROM SERVIZI ") + QStringLiteral("WHERE ID=") + strId,
                    QStringLiteral("COD"), QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetServizioNome(const QString& strId)
{
    return DBLookup(QStringLiteral("SELECT NOME FROM SERVIZI ") + QStringLiteral("WHERE ID=") + strId,
                    QStringLiteral("NOME"), QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetServizioCosto(const QString& strId)
{
    return DBLookup(QStringLiteral("SELECT COSTO FROM SERVIZI ") + QStringLiteral("WHERE ID=") + strId,
                    QStringLiteral("COSTO"), QStringLiteral("0"), QString());
}

QString CMainApp::DBGetServizioBarcode(const QString& strId)
{
    return DBLookup(QStringLiteral("SELECT BARCODE FROM SERVIZI ") + QStringLiteral("WHERE ID=") + strId,
                    QStringLiteral("BARCODE"), QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetServizioId(const QString& strCod)
{
    return DBLookup(QStringLiteral("SELECT ID FROM SERVIZI ") + QStringLiteral("WHERE COD=") +
                        PrepareStrToDb(strCod, 0),
                    QStringLiteral("ID"), QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetCatServiziNome(const QString& strId)
{
    return DBLookup(QStringLiteral("SELECT NOME FROM CATSERVIZI ") + QStringLiteral("WHERE ID=") + strId,
                    QStringLiteral("NOME"), QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetCatServiziAbrev(const QString& strId)
{
    return DBLookup(QStringLiteral("SELECT ABREV FROM CATSERVIZI ") + QStringLiteral("WHERE ID=") + strId,
                    QStringLiteral("ABREV"), QStringLiteral("0"), QString());
}

QString CMainApp::DBGetServizioLastPreventivo(const QString& strId)
{
    return DBUsageLine(
        QStringLiteral("SELECT TOP 1 IDART, COD, DATA ") +
            QStringLiteral(
                "FROM PREVENTIVI INNER JOIN PREVENTIVIEL ON PREVENTIVI.ID = PREVENTIVIEL.IDPREV ") +
            QStringLiteral("WHERE TIPO=2 AND IDART =") + strId +
            QStringLiteral(" ORDER BY PREVENTIVI.COD DESC"),
        QStringLiteral("\tPreventivo N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}

QString CMainApp::DBGetServizioLastFatturaV(const QString& strId)
{
    return DBUsageLine(
        QStringLiteral("SELECT TOP 1 COD, DATA ") +
            QStringLiteral("FROM FATTUREV INNER JOIN FATTUREVEL ON FATTUREV.ID = FATTUREVEL.IDFATTV ") +
            QStringLiteral("WHERE TIPO=2 AND IDARTSER =") + strId + QStringLiteral(" ORDER BY COD DESC"),
        QStringLiteral("\tFattura Vendita N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}

QString CMainApp::DBGetServizioLastSAL(const QString& strId)
{
    return DBUsageLine(QStringLiteral("SELECT TOP 1 NOME, DATAA ") +
                           QStringLiteral("FROM CANTIERI INNER JOIN SAL ON CANTIERI.ID = SAL.IDCANTIERE ") +
                           QStringLiteral("WHERE IDSER =") + strId + QStringLiteral(" ORDER BY DATAA DESC"),
                       QStringLiteral("\tCantiere "), QStringLiteral("NOME"), QStringLiteral("DATAA"));
}

QString CMainApp::DBGetServizioLastFattAcqS(const QString& strId)
{
    return DBUsageLine(
        QStringLiteral("SELECT TOP 1 COD, DATA ") +
            QStringLiteral("FROM FATTACQS INNER JOIN FATTACQSEL ON FATTACQS.ID = FATTACQSEL.IDFATTAS ") +
            QStringLiteral("WHERE IDSER =") + strId + QStringLiteral(" ORDER BY COD DESC"),
        QStringLiteral("\tFattura Acquisto Servizi N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}
