// The header boxes of a document checked before a save: each box takes what its kind takes (a
// number; a rate from 0 to 100, an amount from 0 to the largest one), and the extra discount
// takes no more than the lines are worth, so that no document is stored below zero.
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
    auto* e = GetDlgItemAs<QS_Edit>(IDC_DOC_SCONTOU);
    if (!e || e->isReadOnly() || !e->isEnabled() || !e->isVisibleTo(this)) return true;
    double v = 0;
    ValoreNumeroCasella(e->text(), &v);
    const QString errore = ControllaSconto(NomeCasella(e), v, dRighe);
    if (errore.isEmpty()) return true;
    AfxMessageBox(errore + QStringLiteral("\n\nIl documento non è stato salvato."), MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(e);
    e->SelezionaDopoRifiuto();
    return false;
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
