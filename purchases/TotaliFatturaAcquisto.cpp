#include "TotaliFatturaAcquisto.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "estimates/EditorDocumento.h"

TotaliFatturaAcq TotaliFatturaAcquisto(double dImponibileNote, double dIvaNote, double dScontoU, double dAliquota)
{
    TotaliFatturaAcq t;
    t.dImponibile = dImponibileNote;
    t.dIva = dIvaNote;
    if (dScontoU != 0) {
        t.dImponibile -= dScontoU;
        t.dIva -= RoundDouble(dScontoU * dAliquota / 100.0, 2);
    }
    t.dImponibile = RoundDouble(t.dImponibile, 2);
    t.dIva = RoundDouble(t.dIva, 2);
    t.dTotale = RoundDouble(t.dImponibile + t.dIva, 2);
    return t;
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
    const QList<double> aliquota =
        leggi(QStringLiteral("SELECT TOP 1 DDTACQEL.IVA AS IVA FROM DDTACQ INNER JOIN DDTACQEL ON DDTACQ.ID = "
                             "DDTACQEL.IDDDT WHERE DDTACQ.IDFATTURA = ") +
                  id + QStringLiteral(" ORDER BY DDTACQ.ID, DDTACQEL.ID"),
              {QStringLiteral("IVA")});
    const TotaliFatturaAcq t = TotaliFatturaAcquisto(note.at(0), note.at(1), sconto.at(0), aliquota.at(0));
    SalvataggioDocumento::Esegui(QStringLiteral("UPDATE FATTUREACQ SET IMPONIBILE = ") +
                                     PrepareStrToDb(FormatMoney(t.dImponibile), 1) + QStringLiteral(", IVA = ") +
                                     PrepareStrToDb(FormatMoney(t.dIva), 1) + QStringLiteral(", TOTALE = ") +
                                     PrepareStrToDb(FormatMoney(t.dTotale), 1) + QStringLiteral(" WHERE ID = ") + id,
                                 cosa);
}
