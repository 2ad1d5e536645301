#include "TotaliFatturaAcquisto.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "documents/SalvataggioDocumento.h"

bool AliquoteNote(const QString& condizione, ImportiDocumento& d, QString* pErrore)
{
    d.aliquote.clear();
    d.imponibili.clear();
    try {
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset,
                QStringLiteral("SELECT IVA, Sum(IMPORTO) AS SIMP FROM DDTACQEL WHERE IDDDT ") + condizione +
                    QStringLiteral(" GROUP BY IVA"),
                0);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            d.aliquote.push_back(NumeroLetto(rs.GetFieldValue(QStringLiteral("IVA"))));
            d.imponibili.push_back(NumeroLetto(rs.GetFieldValue(QStringLiteral("SIMP"))));
        }
        rs.Close();
    } catch (const CDaoException& e) {
        if (pErrore) *pErrore = e.m_strDescription;
        ShowDbWarning(e);
        return false;
    }
    return true;
}

void AggiornaFatturaAcquisto(const QString& strIdFattura)
{
    const QString id = SqlId(strIdFattura);
    const QString cosa = QStringLiteral("Totali della fattura d'acquisto %1.").arg(id);
    auto leggi = [&](const QString& sql, const QStringList& campi) {
        const DbRow row = DbReadRow(theApp.m_pDB, sql, campi);
        if (row.status == DbRow::Failed) throw SalvataggioDocumento::Errore{cosa + QLatin1Char('\n') + row.error};
        QList<double> v;
        for (int i = 0; i < campi.size(); ++i) {
            const QString s = row.status == DbRow::Found ? row.values.value(i) : QString();
            v << (IsNumber(s) ? StrToDouble(s) : 0);
        }
        return v;
    };
    const QList<double> note =
        leggi(QStringLiteral("SELECT Sum(IMPONIBILE) AS SIMP, Sum(IVA) AS SIVA FROM DDTACQ WHERE IDFATTURA = ") + id,
              {QStringLiteral("SIMP"), QStringLiteral("SIVA")});
    const QList<double> sconto =
        leggi(QStringLiteral("SELECT SCONTOU FROM FATTUREACQ WHERE ID = ") + id, {QStringLiteral("SCONTOU")});
    ImportiDocumento d;
    d.dSconto = sconto.at(0);
    QString errore;
    if (d.dSconto != 0 &&
        !AliquoteNote(QStringLiteral("IN (SELECT ID FROM DDTACQ WHERE IDFATTURA = ") + id + QLatin1Char(')'), d, &errore))
        throw SalvataggioDocumento::Errore{cosa + QLatin1Char('\n') + errore};
    const TotaliDocumento t = TotaliFatturaAcquisto(note.at(0), note.at(1), d);
    SalvataggioDocumento::Esegui(QStringLiteral("UPDATE FATTUREACQ SET IMPONIBILE = ") +
                                     PrepareStrToDb(FormatMoney(t.dImponibile), 1) + QStringLiteral(", IVA = ") +
                                     PrepareStrToDb(FormatMoney(t.dIva), 1) + QStringLiteral(", TOTALE = ") +
                                     PrepareStrToDb(FormatMoney(t.dTotale), 1) + QStringLiteral(" WHERE ID = ") + id,
                                 cosa);
}
