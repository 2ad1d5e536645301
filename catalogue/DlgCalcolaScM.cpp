#include "DlgCalcolaScM.h"

#include "QS_Func/QS_EditNum.h"
#include "app/NumberText.h"
#include "app/NumeroCasella.h"
#include "forms/EditorBase.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

using enum DlgCalcolaScM::Id;

namespace {

// A percentage the Italian way, with the decimals it has ("16,21", "50").
QString TestoSconto(double d)
{
    return FormatNumber(FormatPlain(d, 6), -2);
}

// A discount box read as every number box of the program reads a typed number; a text that is
// no number is refused naming the box, and the focus goes back to it.
void DDX_Sconto(CDataExchange* pDX, int nIDC, double& valore)
{
    if (pDX->m_bFailed) return;
    QWidget* w = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    if (!w) return;
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetControlText(w, TestoSconto(valore));
        return;
    }
    const QString testo = GetWindowText(w);
    if (ValoreNumeroCasella(testo, &valore)) return;
    AfxMessageBox(MessaggioNonNumero(testo, NomeCasella(w)), MB_OK | MB_ICONWARNING);
    pDX->m_pDlgWnd->GotoDlgCtrl(w);
    pDX->Fail();
}

} // namespace

DlgCalcolaScM::DlgCalcolaScM(QWidget* pParent) : CDialog(pParent)
{
    SetWindowText(QStringLiteral("Calcola sconto multiplo"));

    QGridLayout* grid = NewGrid();
    for (int i = 0; i < 3; ++i) {
        // The caption and its box in one column, so that a refusal names the box by its caption.
        auto* colonna = new QVBoxLayout;
        grid->addLayout(colonna, 0, i * 2, 2, 1);
        AddControl(colonna, IDC_SCONTO_CAPTION + i, CtrlKind::Static, QStringLiteral("Sconto"));
        auto* e = Place(colonna, new QS_EditNum, IDC_SCONTO1 + i);
        e->setMaximumWidth(90);
        e->SetTipo(TipoNumero::Percentuale);
        e->setAlignment(Qt::AlignRight);
        if (i < 2) AddControl(grid, 1, i * 2 + 1, IDC_PIU + i, CtrlKind::Static, QStringLiteral("+"));
    }
    AddControl(grid, 2, 0, IDC_TOTALE_CAPTION, CtrlKind::Static, QStringLiteral("Totale Sconto:"), 1, 3);
    auto* tot = Place(grid, 2, 3, new QS_EditNum, IDC_SCONTO_TOTALE, QString(), 1, 2);
    tot->setAlignment(Qt::AlignRight);
    tot->SetTipo(TipoNumero::Percentuale);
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
    DDX_Sconto(pDX, IDC_SCONTO1, m_dSconto1);
    DDX_Sconto(pDX, IDC_SCONTO2, m_dSconto2);
    DDX_Sconto(pDX, IDC_SCONTO3, m_dSconto3);
    DDX_Sconto(pDX, IDC_SCONTO_TOTALE, m_dScontoTotale);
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
    // Read as typed, without a word: a text that is not a number (yet) keeps the last value, and
    // is refused when its box is left or at OK. The boxes being typed keep their text.
    double* sconti[] = {&m_dSconto1, &m_dSconto2, &m_dSconto3};
    for (int i = 0; i < 3; ++i)
        ValoreNumeroCasella(GetDlgItemText(IDC_SCONTO1 + i), sconti[i]);
    CalcolaSconto();
    SetDlgItemText(IDC_SCONTO_TOTALE, TestoSconto(m_dScontoTotale));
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
