#include "DlgCalcolaScM.h"

#include "forms/EditorBase.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

using enum DlgCalcolaScM::Id;

DlgCalcolaScM::DlgCalcolaScM(QWidget* pParent) : CDialog(pParent)
{
    SetWindowText(QStringLiteral("Calcola sconto multiplo"));

    QGridLayout* grid = NewGrid();
    for (int i = 0; i < 3; ++i) {
        AddControl(grid, 0, i * 2, IDC_SCONTO_CAPTION + i, CtrlKind::Static, QStringLiteral("Sconto"));
        auto* e = static_cast<QLineEdit*>(AddControl(grid, 1, i * 2, IDC_SCONTO1 + i, CtrlKind::Edit));
        e->setMaximumWidth(90);
        e->setAlignment(Qt::AlignRight);
        if (i < 2) AddControl(grid, 1, i * 2 + 1, IDC_PIU + i, CtrlKind::Static, QStringLiteral("+"));
    }
    AddControl(grid, 2, 0, IDC_TOTALE_CAPTION, CtrlKind::Static, QStringLiteral("Totale Sconto:"), 1, 3);
    auto* tot =
        static_cast<QLineEdit*>(AddControl(grid, 2, 3, IDC_SCONTO_TOTALE, CtrlKind::Edit, QString(), 1, 2));
    tot->setAlignment(Qt::AlignRight);
    tot->setFocusPolicy(Qt::ClickFocus); // editable, but outside the tab order
    AddControl(grid, 2, 5, IDC_PERCENTO, CtrlKind::Static, QStringLiteral("%"));

    QHBoxLayout* row = NewRow();
    row->addStretch();
    auto* ok = static_cast<QPushButton*>(AddControl(row, IDOK, CtrlKind::Button, QStringLiteral("OK")));
    ok->setDefault(true);
    AddControl(row, IDCANCEL, CtrlKind::Button, QStringLiteral("Annulla"));
    SetTabOrder({IDC_SCONTO1, IDC_SCONTO2, IDC_SCONTO3, IDOK, IDCANCEL});

    for (int id : {IDC_SCONTO1, IDC_SCONTO2, IDC_SCONTO3})
        MapCommand(UINT(id), EN_CHANGE, [this] { OnChangeSconto(); });
}

void DlgCalcolaScM::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SCONTO1, m_dSconto1);
    DDX_Text(pDX, IDC_SCONTO2, m_dSconto2);
    DDX_Text(pDX, IDC_SCONTO3, m_dSconto3);
    DDX_Text(pDX, IDC_SCONTO_TOTALE, m_dScontoTotale);
}

BOOL DlgCalcolaScM::OnInitDialog()
{
    m_bAggiorna = true;
    CDialog::OnInitDialog();
    m_bAggiorna = false;
    if (QWidget* w = GetDlgItem(IDOK)) w->setToolTip(QStringLiteral("Conferma il salvataggio.\n(F10)"));
    if (QWidget* w = GetDlgItem(IDCANCEL)) w->setToolTip(QStringLiteral("Esce senza salvare. \n(Esc)"));
    return TRUE;
}

void DlgCalcolaScM::CalcolaSconto()
{
    double t = 100 - m_dSconto1 * 100 / 100;
    if (m_dSconto2 != 0) t = t - m_dSconto2 * t / 100;
    if (m_dSconto3 != 0) t = t - m_dSconto3 * t / 100;
    m_dScontoTotale = 100 - t;
}

void DlgCalcolaScM::OnChangeSconto()
{
    if (m_bAggiorna) return;
    m_bAggiorna = true;
    // A refused text has had its box; the fields are written back from the members, which
    // puts the last good value back.
    UpdateData(TRUE);
    CalcolaSconto();
    // The field being typed in keeps its text ("2." on the way to "2.5" must not become "2").
    QWidget* focus = GetFocus();
    QString strTesto;
    if (auto* le = qobject_cast<QLineEdit*>(focus)) {
        strTesto = le->text();
        bool ok = false;
        le->text().trimmed().toDouble(&ok);
        if (!ok) focus = nullptr;
    }
    UpdateData(FALSE);
    if (auto* le = qobject_cast<QLineEdit*>(focus); le && GetDlgCtrlID(le) != IDC_SCONTO_TOTALE) {
        SetControlText(le, strTesto);
    }
    m_bAggiorna = false;
}

BOOL DlgCalcolaScM::PreTranslateMessage(MSG* pMsg)
{
    if (IsTasto(pMsg, VK_ESCAPE)) return TRUE;
    if (IsTasto(pMsg, VK_RETURN)) {
        QWidget* w = pMsg->hwnd ? pMsg->hwnd : GetFocus();
        const int id = w ? GetDlgCtrlID(w) : 0;
        if (id == IDOK) {
            OnOK();
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        return InvioAlCampoSuccessivo(this, pMsg);
    }
    return CDialog::PreTranslateMessage(pMsg);
}
