// The sales invoice's lines that credit notes name: such a line stays on the invoice, with at
// least the quantity credited, so that every note keeps naming what it gave back.
#include "DlgFatturaVen.h"

#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/Quantita.h"
#include "platform/shell/Citazione.h"
#include "platform/shell/Desktop.h"

// Tells whether credit notes forbid deleting a line or lowering its quantity, and returns true
// once it has shown the refusal. A negative dQuantita means deletion; zero or more is the new
// quantity wanted. The credited total is read from the database at each call, while the name in
// the message comes from the grid row.
bool DlgFatturaVen::RifiutaRiga(int r, double dQuantita)
{
    const QString strIDRiga = m_pGriglia->GetItemText(r, COL_ID).trimmed();
    // An invoice with no loaded ID, or a row whose ID is empty or 0, has no stored line a note
    // could name.
    if (m_strIDCarica.isEmpty() || StrToInt(strIDRiga) <= 0) return false;
    double dAccreditata = 0;
    QStringList note;
    DbForEachRow(theApp.m_pDB,
                 QStringLiteral("SELECT NOTEACCR.COD, NOTEACCR.DATA, NOTEACCREL.QUANTITA FROM NOTEACCREL INNER JOIN "
                                "NOTEACCR ON NOTEACCREL.IDNOTAACC = NOTEACCR.ID WHERE NOTEACCREL.IDELFATT = ") +
                     SqlId(strIDRiga) + QStringLiteral(" ORDER BY NOTEACCR.ID"),
                 [&](CDaoRecordset& rs) {
                     dAccreditata += StrToDouble(DbField(rs, QStringLiteral("QUANTITA"), 4));
                     const COleDateTime d = VariantToDate(rs.GetFieldValue(QStringLiteral("DATA")));
                     QString nota = DbField(rs, QStringLiteral("COD"));
                     if (d.GetStatus() == COleDateTime::valid) nota += QStringLiteral(" del ") + d.Format(QStringLiteral("%d/%m/%y"));
                     // A note that credits the line twice adds both quantities but is listed once.
                     if (!note.contains(nota)) note << nota;
                 });
    dAccreditata = RoundDouble(dAccreditata, 4);
    if (note.isEmpty() || dAccreditata <= 0) return false;
    // With 2 and 1,5 credited, 3,5 passes and 3 is refused; rounding both sides keeps a binary
    // remainder from refusing an equal quantity.
    if (dQuantita >= 0 && RoundDouble(dQuantita, 4) >= dAccreditata) return false;
    const QString strNome = TestoCitato(m_pGriglia->GetItemText(r, COL_NOME));
    const QString strNote = QStringLiteral("nota di accredito %1").arg(note.join(QStringLiteral(", ")));
    if (dQuantita < 0)
        AfxMessageBox(QStringLiteral("ATTENZIONE! \nLa riga \"%1\" è accreditata dalla %2: \nimpossibile eliminarla.")
                          .arg(strNome, strNote));
    else
        AfxMessageBox(QStringLiteral("ATTENZIONE! \nLa riga \"%1\" è accreditata per %2 dalla %3: \nimpossibile portarne "
                                     "la quantità sotto %2.")
                          .arg(strNome, QuantitaScritta(dAccreditata), strNote));
    return true;
}
