/*
 * Asks which of three price lists to use when articles are loaded from delivery notes. The
 * constructor builds the radio buttons, and each click stores its list number in m_nListino, which
 * the caller reads once DoModal has returned IDOK. OnInitDialog then clears the ticks without
 * touching that number.
 */
#include "DlgSceltaListino.h"

#include "QS_Func/QS_Button.h"
#include "forms/EditorBase.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>

DlgSceltaListino::DlgSceltaListino(QWidget* pParent) : CDialog(pParent)
{
    SetWindowText(QStringLiteral("Carica Articoli dal DDT"));
    QGridLayout* gruppo = AddGroup(RootLayout(), IDC_GRUPPO, QStringLiteral("Usa prezzi:"));
    const int ids[3] = {IDC_LISTINO1, IDC_LISTINO2, IDC_LISTINO3};
    for (int i = 0; i < 3; ++i) {
        AddControl(gruppo, i, 0, ids[i], i == 0 ? CtrlKind::RadioGroup : CtrlKind::Radio,
                   QStringLiteral("Listino %1").arg(i + 1));
        // The index is captured by value, since the handler runs long after the loop ends; the
        // third button, i = 2, stores 3.
        MapClicked(ids[i], [this, i] { m_nListino = i + 1; });
    }
    QHBoxLayout* bottoni = NewRow();
    bottoni->addStretch();
    auto* ok = Place(bottoni, new QS_Button, IDOK, QStringLiteral("OK"));
    ok->setDefault(true);
    Place(bottoni, new QS_Button, IDCANCEL, QStringLiteral("Annulla"));
    SetTabOrder({IDC_LISTINO1, IDC_LISTINO2, IDC_LISTINO3, IDOK, IDCANCEL});
    resize(260, 170);
}

BOOL DlgSceltaListino::OnInitDialog()
{
    CDialog::OnInitDialog();
    // None ticked at opening: OK alone keeps list 1.
    for (int id : {IDC_LISTINO1, IDC_LISTINO2, IDC_LISTINO3})
        if (auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(id))) {
            // Qt won't uncheck the ticked button of an exclusive group, so exclusivity is lifted
            // for the clearing and then restored.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    ImpostaTooltip(this, {{IDOK, QStringLiteral("Conferma il salvataggio.\n(F10)")},
                          {IDCANCEL, QStringLiteral("Esce senza salvare. \n(Esc)")}});
    return TRUE;
}
