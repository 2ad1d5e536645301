/*
 * Edits one category: its name, abbreviation and two flags, in one form that serves several kinds
 * of category. The constructor builds the whole set of controls, and OnInitDialog then hides and
 * relabels some of them by m_nTipo, so the caller must set m_nTipo before the dialog opens.
 * DoDataExchange carries the values between the boxes and the members, which the caller fills
 * beforehand and reads back after IDOK.
 */
#include "DlgCategoria.h"

#include "platform/shell/Desktop.h"

#include "QS_Func/QS_Button.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>

DlgCategoria::DlgCategoria(QWidget* pParent) : EditorBase(pParent)
{
    SetWindowText(QStringLiteral("CATEGORIA"));
    m_strHelpTopic = QStringLiteral("HIDD_DLG_CATEGORIA.htm");
    m_bInvioPremeOk = true;

    QGridLayout* grid = NewGrid();
    AddControl(grid, 0, 0, 1205, CtrlKind::Static, QStringLiteral("Cod:"));
    // Shows the id the caller supplies and cannot be typed in; the field has no part in
    // TracciaModifiche either.
    AddControl(grid, 0, 1, 1075, CtrlKind::Edit)->setEnabled(false);
    AddControl(grid, 1, 0, 1203, CtrlKind::Static, QStringLiteral("Inserisci il nome della nuova Categoria:"),
               1, 2);
    AddControl(grid, 2, 0, 1074, CtrlKind::Edit, QString(), 1, 2)->setMinimumWidth(320);
    AddControl(grid, 3, 0, 1202, CtrlKind::Static, QStringLiteral("Inserisci l'abreviazione della categoria"),
               1, 2);
    AddControl(grid, 4, 0, 1076, CtrlKind::Edit, QString(), 1, 2);
    AddControl(grid, 5, 0, 1175, CtrlKind::CheckBox, QStringLiteral("Opzione1"), 1, 2);
    AddControl(grid, 6, 0, 1176, CtrlKind::CheckBox, QStringLiteral("Opzione2"), 1, 2);
    QHBoxLayout* row = NewRow();
    row->addStretch();
    Place(row, new QS_Button, IDOK, QStringLiteral("OK"));
    Place(row, new QS_Button, IDCANCEL, QStringLiteral("Annulla"));
    SetTabOrder({1074, 1076, 1175, 1176, IDOK, IDCANCEL});

    // Every change of a field counts, the flags too: Esc must never drop them unasked.
    TracciaModifiche({1074, 1076, 1175, 1176});
}

void DlgCategoria::DoDataExchange(CDataExchange* pDX)
{
    EditorBase::DoDataExchange(pDX);
    DDX_Text(pDX, 1074, m_strNome);
    DDX_Text(pDX, 1075, m_strID);
    DDX_Text(pDX, 1076, m_strAbrev);
    DDX_Check(pDX, 1175, m_bOpzione1);
    DDX_Check(pDX, 1176, m_bOpzione2);
}

BOOL DlgCategoria::OnInitDialog()
{
    EditorBase::OnInitDialog();
    ImpostaCornice();
    // A hidden control still takes part in DoDataExchange, so the member behind it comes back with
    // the value the caller gave it.
    auto hide = [this](int id) {
        if (QWidget* w = GetDlgItem(id)) w->setVisible(false);
    };
    if (m_nTipo == 1) {
        hide(1202);
        hide(1076);
        hide(1176);
        SetWindowText(QStringLiteral("Categoria Clienti"));
        SetDlgItemText(1175, QStringLiteral("Cliente effetivo"));
    } else if (m_nTipo == 2) {
        hide(1202);
        hide(1076);
        SetWindowText(QStringLiteral("Categoria Fornitori"));
        SetDlgItemText(1175, QStringLiteral("Fornitore articoli"));
        SetDlgItemText(1176, QStringLiteral("Fornitore servizi"));
    } else {
        // Taken for any m_nTipo other than 1 and 2. The abbreviation stays visible here, since it
        // is what gets put in front of names and codes.
        hide(1175);
        hide(1176);
        SetWindowText(QStringLiteral("Categoria Articoli"));
    }
    return TRUE;
}

// Trimming serves the test only: a name of three blanks is refused, while " Viti " passes and is
// kept with its blanks.
bool DlgCategoria::Controlla()
{
    // A category without a name could never be chosen again: refuse it.
    if (m_strNome.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il nome della categoria."));
        GotoDlgCtrl(GetDlgItem(1074));
        return false;
    }
    return true;
}
