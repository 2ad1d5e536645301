// The blank entry row takes numbers before its article or service: a quantity or a discount
// typed there is kept through the lookup and counted like any other cell, so that the row
// shows, stores and prints one amount.
#include "EditorDocumento.h"

#include "QS_Func/QS_ListCtrl.h"
#include "app/NumberText.h"
#include "platform/shell/Desktop.h"

#include <cmath>

EditorDocumento::DigitatiRiga EditorDocumento::DigitatiPrimaDelCodice(int r) const
{
    DigitatiRiga d;
    // A line looked up again starts from one piece, as it always has.
    if (RigaDaSalvare(r)) return d;
    const QString q = m_pGriglia->GetItemText(r, COL_QTA).trimmed();
    if (IsNumber(q) && StrToDouble(q) != 0) d.strQuantita = q;
    return d;
}

void EditorDocumento::ApplicaDigitati(int r, int nTipo, const DigitatiRiga& d)
{
    QS_ListCtrl* l = m_pGriglia;
    if (!d.strQuantita.isEmpty()) l->SetItemText(r, COL_QTA, d.strQuantita);
    const double S = ValoreCella(r, COL_SCONTO);
    const bool bGuardia = m_v.bGuardiaPrezzo && (!m_v.bRigheForfait || nTipo == 1 || nTipo == 2);
    if (S != 0 && bGuardia) {
        // The discount typed first meets the minimum price as a discount typed afterwards does.
        const double P = ValoreCella(r, COL_PREZZO);
        const double M = DBGetPrezzoMin(r, nTipo);
        if (P > 0 && RoundDouble(P - P * S / 100.0, 2) < RoundDouble(M, 2)) {
            AfxMessageBox(QStringLiteral("ATTENZIONE: sconto non consentito"), MB_OK | MB_ICONWARNING);
            // The discount that brings P to M, cut at two decimals so the net stays at M or above.
            const double s = RoundDouble(100.0 - M * 100.0 / P, 4);
            l->SetItemText(r, COL_SCONTO, FormatPlain(std::floor(s * 100.0 + 1e-6) / 100.0, 2));
        }
    }
    ImportoDaCelle(r);
}
