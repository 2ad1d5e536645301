/*
 * Shows the given title as the caption and again above a fixed message: "Clienti" gives "Clienti:"
 * with the sentence on the next line. The only button is OK.
 */
#include "DlgProvvisorio.h"

#include <QBoxLayout>
#include <QLabel>

DlgProvvisorio::DlgProvvisorio(const QString& titolo, QWidget* pParent) : CDialog(pParent)
{
    SetWindowText(titolo);
    QVBoxLayout* root = RootLayout();
    auto* testo = static_cast<QLabel*>(
        AddControl(root, 1000, CtrlKind::Static, titolo + QStringLiteral(":\nfinestra non ancora disponibile.")));
    testo->setAlignment(Qt::AlignCenter);
    testo->setMinimumSize(360, 80);
    QHBoxLayout* row = NewRow();
    row->addStretch();
    AddControl(row, IDOK, CtrlKind::Button, QStringLiteral("OK"));
    row->addStretch();
}
