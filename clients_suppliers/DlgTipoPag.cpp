/*
 * Builds a one-field form in the constructor and carries the name between its box and m_strNome.
 * Nothing here reaches the database: the code that opens the dialog reads the member and does the
 * rest.
 */
#include "DlgTipoPag.h"

#include <QBoxLayout>
#include <QLineEdit>

using enum DlgTipoPag::Id;

DlgTipoPag::DlgTipoPag(QWidget* pParent) : CDialog(pParent)
{
    SetWindowText(QStringLiteral("TIPO PAGAMENTO"));
    QVBoxLayout* root = RootLayout();
    AddControl(root, IDC_NOME_CAPTION, CtrlKind::Static,
               QStringLiteral("Inserisci il nome dell' tipo pagamento"));
    AddControl(root, IDC_NOME, CtrlKind::Edit);
    // Disabled, and left out of DoDataExchange: no member receives or fills this box.
    AddControl(root, IDC_ID, CtrlKind::Edit)->setEnabled(false);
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
    DDX_Text(pDX, IDC_NOME, m_strNome);
}
