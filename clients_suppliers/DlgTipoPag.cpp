#include "DlgTipoPag.h"

#include <QBoxLayout>
#include <QLineEdit>

DlgTipoPag::DlgTipoPag(QWidget* pParent) : CDialog(pParent)
{
    SetWindowText(QStringLiteral("TIPO PAGAMENTO"));
    QVBoxLayout* root = RootLayout();
    AddControl(root, 1076, CtrlKind::Static, QStringLiteral("Inserisci il nome dell' tipo pagamento"));
    AddControl(root, 1074, CtrlKind::Edit);
    AddControl(root, 1075, CtrlKind::Edit)->setEnabled(false);
    QHBoxLayout* bottoni = NewRow();
    bottoni->addStretch();
    AddControl(bottoni, IDOK, CtrlKind::Button, QStringLiteral("OK"));
    AddControl(bottoni, IDCANCEL, CtrlKind::Button, QStringLiteral("Annulla"));
    // The frame's tooltips: Enter confirms (OK is the default button), Esc leaves.
    GetDlgItem(IDOK)->setToolTip(QStringLiteral("Conferma il salvataggio.\n(F10)"));
    GetDlgItem(IDCANCEL)->setToolTip(QStringLiteral("Esce senza salvare. \n(Esc)"));
    SetDefID(IDOK);
}

void DlgTipoPag::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1074, m_strNome);
}
