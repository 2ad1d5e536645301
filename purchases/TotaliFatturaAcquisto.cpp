/*
 * Rebuilds a purchase invoice's money sums from the delivery notes stored in the database. One
 * function turns a set of notes into VAT rows, working out each note with its own discount and
 * expenses. The other feeds it the notes claimed by one invoice, applies the invoice's own
 * discount and writes the three sums back. Failures on that path travel as exceptions, so the
 * caller must own the transaction and roll it back.
 */
#include "TotaliFatturaAcquisto.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "documents/SalvataggioDocumento.h"

#include <map>

// The condition is appended to two different columns, DDTACQ.ID and DDTACQEL.IDDDT, so it must
// begin with an operator and name no column. Rows are added only after both reads succeed, so a
// failure leaves the list empty.
bool RigheIvaNote(const QString& condizione, std::vector<ImponibileIva>& righe, QString* pErrore)
{
    righe.clear();
    std::map<qlonglong, ImportiDocumento> note;
    try {
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT ID, SCONTOU, SPESE FROM DDTACQ WHERE ID ") + condizione, 0);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            ImportiDocumento& d = note[qlonglong(NumeroLetto(rs.GetFieldValue(QStringLiteral("ID"))))];
            d.dSconto = NumeroLetto(rs.GetFieldValue(QStringLiteral("SCONTOU")));
            d.dSpese = NumeroLetto(rs.GetFieldValue(QStringLiteral("SPESE")));
        }
        rs.Close();
        // One row per note and rate: lines of 100 and 50 at 22 and one of 30 at 10 give the pairs
        // (22, 150) and (10, 30).
        rs.Open(dbOpenDynaset,
                QStringLiteral("SELECT IDDDT, IVA, Sum(IMPORTO) AS SIMP FROM DDTACQEL WHERE IDDDT ") + condizione +
                    QStringLiteral(" GROUP BY IDDDT, IVA"),
                0);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const auto it = note.find(qlonglong(NumeroLetto(rs.GetFieldValue(QStringLiteral("IDDDT")))));
            // Inserting here instead would invent a note with no discount or expenses.
            if (it == note.end()) continue;
            it->second.aliquote.push_back(NumeroLetto(rs.GetFieldValue(QStringLiteral("IVA"))));
            it->second.imponibili.push_back(NumeroLetto(rs.GetFieldValue(QStringLiteral("SIMP"))));
        }
        rs.Close();
    } catch (const CDaoException& e) {
        // A caller that takes the text tells it in its own message: one message, not two.
        if (pErrore)
            *pErrore = e.m_strDescription;
        else
            ShowDbWarning(e);
        return false;
    }
    // Rows are appended without merging, so two notes with the same rate keep separate rows.
    for (const auto& [id, d] : note) {
        const TotaliDocumento t = CalcolaTotali(d, kTotaliDdtAcquisto);
        righe.insert(righe.end(), t.righe.begin(), t.righe.end());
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
        // A missing record or a non-numeric field counts as 0; only a failed read throws.
        for (int i = 0; i < campi.size(); ++i) {
            const QString s = row.status == DbRow::Found ? row.values.value(i) : QString();
            v << (IsNumber(s) ? StrToDouble(s) : 0);
        }
        return v;
    };
    const QList<double> sconto =
        leggi(QStringLiteral("SELECT SCONTOU FROM FATTUREACQ WHERE ID = ") + id, {QStringLiteral("SCONTOU")});
    std::vector<ImponibileIva> righe;
    QString errore;
    // Taking the error text keeps the warning box closed and lets the exception carry it.
    if (!RigheIvaNote(QStringLiteral("IN (SELECT ID FROM DDTACQ WHERE IDFATTURA = ") + id + QLatin1Char(')'), righe, &errore))
        throw SalvataggioDocumento::Errore{cosa + QLatin1Char('\n') + errore};
    const TotaliDocumento t = TotaliFatturaAcquisto(righe, sconto.at(0));
    SalvataggioDocumento::Esegui(QStringLiteral("UPDATE FATTUREACQ SET IMPONIBILE = ") +
                                     PrepareStrToDb(FormatMoney(t.dImponibile), 1) + QStringLiteral(", IVA = ") +
                                     PrepareStrToDb(FormatMoney(t.dIva), 1) + QStringLiteral(", TOTALE = ") +
                                     PrepareStrToDb(FormatMoney(t.dTotale), 1) + QStringLiteral(" WHERE ID = ") + id,
                                 cosa);
}
