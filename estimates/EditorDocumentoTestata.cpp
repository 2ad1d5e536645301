// The header boxes of a document checked before a save: what is typed must be a number, a rate
// lies between 0 and 100, an amount between 0 and the largest one, and the extra discount takes
// no more than the lines are worth, so that no document is stored below zero.
#include "EditorDocumento.h"

#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/NumberText.h"
#include "app/NumeroCasella.h"
#include "app/RegoleFatturazione.h"
#include "platform/shell/Desktop.h"

bool EditorDocumento::ControllaTestata()
{
    if (!ControllaCaselleNumeri(this)) return false;
    // The lines' amounts as the totals count them (read here, the rate table left as it is).
    double dRighe = 0;
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r) {
        const QString imp = m_pGriglia->GetItemText(r, COL_IMPORTO).trimmed();
        if (IsNumber(imp) && IsNumber(m_pGriglia->GetItemText(r, COL_IVA))) dRighe += StrToDouble(imp);
    }
    for (QS_Edit* e : findChildren<QS_Edit*>()) {
        if (!e->IsNumberBox() || e->isReadOnly() || !e->isEnabled() || !e->isVisibleTo(this)) continue;
        const int id = GetDlgCtrlID(e);
        const QString nome = NomeCasella(e);
        // A rate by its name ("IVA Ulteriore %", "Enasarco %", the withholding "Al netto R.A.").
        const bool bAliquota = id == IDC_DOC_IVASUP || nome.contains(QLatin1Char('%')) || nome.contains(QLatin1String("R.A."));
        // Every box of money ("Sp Trasporto/varie", the extra discount) lies between 0 and the largest amount.
        const bool bImporto = !bAliquota && (e->Decimali() == 2 || id == IDC_DOC_SCONTOU);
        if (!bAliquota && !bImporto) continue;
        double v = 0;
        if (!ValoreNumeroCasella(e->text(), &v)) continue; // refused above
        QString errore = bAliquota ? ControllaAliquota(nome, v) : ControllaImporto(nome, v);
        if (errore.isEmpty() && id == IDC_DOC_SCONTOU) errore = ControllaSconto(nome, v, dRighe);
        if (errore.isEmpty()) continue;
        AfxMessageBox(errore + QStringLiteral("\n\nIl documento non è stato salvato."), MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(e);
        return false;
    }
    return true;
}

bool EditorDocumento::TotaleNegativoRifiutato()
{
    const double dTotale = StrToDouble(m_strTotale);
    if (TotaleFatturaAmmesso(dTotale)) return false;
    AfxMessageBox(QStringLiteral("ATTENZIONE! \n Il totale della fattura è %1: una fattura non può avere un totale "
                                 "negativo.\n Per restituire un importo al cliente registrare una Nota di Accredito."
                                 "\n\nIl documento non è stato salvato.")
                      .arg(FormatMoney(dTotale)),
                  MB_OK | MB_ICONWARNING);
    m_pGriglia->setFocus();
    return true;
}
