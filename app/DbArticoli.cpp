// Article queries: fields, net cost, mark-ups, identities, the price update from the latest
// purchase, and the lines naming the latest use of an article.
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"

namespace {

QString SelectArticolo(const char* select, const QString& strId)
{
    return QLatin1String(select) + QStringLiteral("WHERE ID=") + strId;
}

} // namespace

QString CMainApp::DBGetArticoloCod(const QString& strId)
{
    return DBLookup(SelectArticolo("SELECT COD FROM ARTICOLI ", strId), QStringLiteral("COD"),
                    QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetArticoloNome(const QString& strId)
{
    return DBLookup(SelectArticolo("SELECT NOME FROM ARTICOLI ", strId), QStringLiteral("NOME"),
                    QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetArticoloCosto(const QString& strId)
{
    return DBLookup(
        SelectArticolo("SELECT [PREZZOACQ]-(([PREZZOACQ]*[SCOACQ])/100) AS COSTO FROM ARTICOLI ", strId),
        QStringLiteral("COSTO"), QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetArticoloBarcode(const QString& strId)
{
    return DBLookup(SelectArticolo("SELECT BARCODE FROM ARTICOLI ", strId), QStringLiteral("BARCODE"),
                    QStringLiteral("00000"), QString());
}

QString CMainApp::DBGetArticoloPrezzo1(const QString& strId)
{
    return DBLookup(SelectArticolo("SELECT PREZZO1 FROM ARTICOLI ", strId), QStringLiteral("PREZZO1"),
                    QStringLiteral("0"), QString());
}

QString CMainApp::DBGetArticoloPrezzo2(const QString& strId)
{
    return DBLookup(SelectArticolo("SELECT PREZZO2 FROM ARTICOLI ", strId), QStringLiteral("PREZZO2"),
                    QStringLiteral("0"), QString());
}

QString CMainApp::DBGetArticoloPrezzo3(const QString& strId)
{
    return DBLookup(SelectArticolo("SELECT PREZZO3 FROM ARTICOLI ", strId), QStringLiteral("PREZZO3"),
                    QStringLiteral("0"), QString());
}

QString CMainApp::DBGetArticoloIva(const QString& strId)
{
    return DBLookup(SelectArticolo("SELECT IVA FROM ARTICOLI ", strId), QStringLiteral("IVA"),
                    QStringLiteral("0"), QString());
}

QString CMainApp::DBGetArticoloMisura(const QString& strId)
{
    return DBLookup(SelectArticolo("SELECT MISURA FROM ARTICOLI ", strId), QStringLiteral("MISURA"),
                    QStringLiteral("0"), QString());
}

QString CMainApp::DBGetCategorAbrev(const QString& strId)
{
    return DBLookup(SelectArticolo("SELECT ABREV FROM CATEGOR ", strId), QStringLiteral("ABREV"),
                    QStringLiteral("0"), QString());
}

double CMainApp::DBGetArticoloRicarica(const QString& strField, const QString& strId)
{
    const DbRow row = DBReadRow(QStringLiteral("SELECT ") + strField + QStringLiteral(" FROM ARTICOLI ") +
                                    QStringLiteral("WHERE ID=") + strId,
                                {strField});
    return row.status == DbRow::Found ? StrToDouble(row.values.first()) : 0;
}

double CMainApp::DBGetArticoloRicarico(const QString& strId)
{
    return DBGetArticoloRicarica(QStringLiteral("RICARICO"), strId);
}

double CMainApp::DBGetArticoloRicarIng(const QString& strId)
{
    return DBGetArticoloRicarica(QStringLiteral("RICARING"), strId);
}

double CMainApp::DBGetArticoloRicarTre(const QString& strId)
{
    return DBGetArticoloRicarica(QStringLiteral("RICARTRE"), strId);
}

QString CMainApp::DBGetArticoloId(const QString& strCod)
{
    return DBLookup(QStringLiteral("SELECT ID FROM ARTICOLI ") + QStringLiteral("WHERE COD=") +
                        PrepareStrToDb(strCod, 0),
                    QStringLiteral("ID"), QString(), QString());
}

QString CMainApp::DBGetArticoloIdByNome(const QString& strNome)
{
    return DBLookup(QStringLiteral("SELECT ID FROM ARTICOLI ") + QStringLiteral("WHERE NOME=") +
                        PrepareStrToDb(strNome, 0),
                    QStringLiteral("ID"), QString(), QString());
}

QString CMainApp::DBUpdateArticoloPrezzi(const QString& strId)
{
    const double p = DBGetArticoloLastPrezzoAcq(strId);
    if (!(p > 0)) return QStringLiteral("0");
    const double s = DBGetArticoloLastScontoAcq(strId);
    if (s < 0) return QStringLiteral("0"); // the discount could not be read: nothing is written on a guess
    const double c = p - p * s / 100;
    const double m1 = DBGetArticoloRicarico(strId);
    const double m2 = DBGetArticoloRicarIng(strId);
    const double m3 = DBGetArticoloRicarTre(strId);
    const QString sql = QStringLiteral("UPDATE ARTICOLI SET") + QStringLiteral(" PREZZOACQ = ") +
                        PrepareStrToDb(FormatMoney(p), 1) + QStringLiteral(", SCOACQ = ") +
                        PrepareStrToDb(FormatMoney(s), 1) + QStringLiteral(", PREZZO1 = ") +
                        PrepareStrToDb(FormatMoney(c + c * m1 / 100), 1) + QStringLiteral(", PREZZO2 = ") +
                        PrepareStrToDb(FormatMoney(c + c * m2 / 100), 1) + QStringLiteral(", PREZZO3 = ") +
                        PrepareStrToDb(FormatMoney(c + c * m3 / 100), 1) + QStringLiteral(" WHERE ID = ") +
                        strId;
    return DBExecute(sql) == 0 ? QStringLiteral("0") : QStringLiteral("-1");
}

QString CMainApp::DBGetArticoloLastPreventivo(const QString& strId)
{
    return DBUsageLine(
        QStringLiteral("SELECT TOP 1 IDART, COD, DATA ") +
            QStringLiteral(
                "FROM PREVENTIVI INNER JOIN PREVENTIVIEL ON PREVENTIVI.ID = PREVENTIVIEL.IDPREV ") +
            QStringLiteral("WHERE TIPO=1 AND IDART =") + strId +
            QStringLiteral(" ORDER BY PREVENTIVI.COD DESC"),
        QStringLiteral("\tPreventivo N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}

QString CMainApp::DBGetArticoloLastFatturaV(const QString& strId)
{
    return DBUsageLine(
        QStringLiteral("SELECT TOP 1 COD, DATA ") +
            QStringLiteral("FROM FATTUREV INNER JOIN FATTUREVEL ON FATTUREV.ID = FATTUREVEL.IDFATTV ") +
            QStringLiteral("WHERE TIPO=1 AND IDARTSER =") + strId + QStringLiteral(" ORDER BY COD DESC"),
        QStringLiteral("\tFattura Vendita N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}

QString CMainApp::DBGetArticoloLastDDTVen(const QString& strId)
{
    return DBUsageLine(QStringLiteral("SELECT TOP 1 IDART, COD, DATA ") +
                           QStringLiteral("FROM DDTVEN INNER JOIN DDTVENEL ON DDTVEN.ID = DDTVENEL.IDDDTV ") +
                           QStringLiteral("WHERE IDART =") + strId + QStringLiteral(" ORDER BY COD DESC"),
                       QStringLiteral("\tDDT Vendita N\u00B0 "), QStringLiteral("COD"),
                       QStringLiteral("DATA"));
}

QString CMainApp::DBGetArticoloLastMagazzino(const QString& strId)
{
    return DBUsageLine(
        QStringLiteral("SELECT TOP 1 NOME, DATAA ") +
            QStringLiteral("FROM CANTIERI INNER JOIN MAGAZZINIC ON CANTIERI.ID = MAGAZZINIC.IDCANT ") +
            QStringLiteral("WHERE IDART =") + strId + QStringLiteral(" ORDER BY DATAA DESC"),
        QStringLiteral("\tMagazzino Cantiere:  "), QStringLiteral("NOME"), QStringLiteral("DATAA"));
}

QString CMainApp::DBGetArticoloLastDDTAcq(const QString& strId)
{
    return DBUsageLine(QStringLiteral("SELECT TOP 1 COD, DATA ") +
                           QStringLiteral("FROM DDTACQ INNER JOIN DDTACQEL ON DDTACQ.ID = DDTACQEL.IDDDT ") +
                           QStringLiteral("WHERE IDART =") + strId + QStringLiteral(" ORDER BY COD DESC"),
                       QStringLiteral("\tDDT Acquisto N\u00B0 "), QStringLiteral("COD"),
                       QStringLiteral("DATA"));
}
