// Line moves in a document not stored yet: only the grid changes (no save, no number taken);
// the lines are written in the order shown when the document is saved.
#include "EditorDocumento.h"

#include "QS_Func/QS_ListCtrl.h"

bool EditorDocumento::SpostaInGriglia(int r, int s)
{
    const int col = m_v.nColOrdinamento;
    const int n = m_pGriglia->GetItemCount();
    if (col < 0 || r < 0 || s < 0 || r >= n || s >= n) return false;
    // The blank entry row is no line: nothing moves past it.
    if (RigaVuotaIntatta(r) || RigaVuotaIntatta(s)) return false;
    const BOOL bAscendente = m_pGriglia->IsSortAscending();
    // Every row in the place it shows, numbered so that the sort keeps it there; the blank entry
    // row keeps no number and stays last.
    QList<int> righe;
    for (int i = 0; i < n; ++i)
        if (!RigaVuotaIntatta(i)) righe << i;
    for (int k = 0; k < righe.size(); ++k)
        m_pGriglia->SetItemText(righe.at(k), col,
                                QString::number(bAscendente ? k + 1 : int(righe.size()) - k));
    const QString a = m_pGriglia->GetItemText(r, col);
    const QString b = m_pGriglia->GetItemText(s, col);
    m_pGriglia->SetItemText(r, col, b);
    m_pGriglia->SetItemText(s, col, a);
    // The sort moves whole rows, their colours with them.
    m_pGriglia->SortItems(col, bAscendente);
    m_pGriglia->DeselectAll();
    m_pGriglia->m_nCurItem = -1;
    for (int i = 0; i < n; ++i)
        if (m_pGriglia->GetItemText(i, col) == b) {
            m_pGriglia->SelectItem(i, FALSE);
            m_pGriglia->EnsureVisible(i);
            break;
        }
    return true;
}
