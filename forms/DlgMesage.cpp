#include "DlgMesage.h"

#include "QS_Func/GetColorByIndex.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_Label.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/TastiDellaDomanda.h"

#include <QBoxLayout>

DlgMesage::DlgMesage(QWidget* pParent) : CDialog(pParent)
{
    shell::SegnaComeDomanda(this);
    SetWindowText(QStringLiteral("ATTENZIONE ") + shell::applicationTitle());
    m_strHelpTopic = QStringLiteral("HIDD_DLG_MSG.htm");
    setMinimumSize(640, 220);

    // The label fills the window; the buttons sit on the same colour below its text.
    QVBoxLayout* root = RootLayout();
    root->setContentsMargins(0, 0, 0, 8);
    root->setSpacing(0);
    m_lblMessaggio = Place(root, new QS_Label, IDC_MESSAGGIO, QString(), 1);
    m_lblMessaggio->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lblMessaggio->setWordWrap(true);
    m_lblMessaggio->setContentsMargins(12, 12, 12, 12);
    m_lblMessaggio->setMinimumHeight(120);

    QHBoxLayout* row = NewRow();
    row->setContentsMargins(8, 0, 8, 0);
    m_btnHelp = Place(row, new QS_Button, ID_HELP);
    row->addStretch(1);
    m_btnOK = Place(row, new QS_Button, IDOK);
    m_btnCancel = Place(row, new QS_Button, IDCANCEL);
    row->addStretch(1);
    row->addSpacing(m_btnHelp->sizeHint().width());
    SetTabOrder({IDOK, IDCANCEL, ID_HELP});
}

int DlgMesage::exec()
{
    // The clerk may be typing when the question opens: his keys go back to his box. A letter typed
    // at a question answers it no; a notice stays until it is closed.
    std::function<void()> cedi;
    if (m_nTipo != 1) cedi = [this] { EndDialog(IDCANCEL); };
    shell::TastiDellaDomanda tasti(this, false, std::move(cedi));
    return CDialog::exec();
}

void DlgMesage::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MESSAGGIO, m_strMessaggio);
}

BOOL DlgMesage::OnInitDialog()
{
    CDialog::OnInitDialog();
    COLORREF background;
    if (m_nTipo == 1) {
        // A notice: no OK, the text left-aligned in the label's own colour and font.
        m_btnOK->hide();
        m_lblMessaggio->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_lblMessaggio->SetFontSize(16);
        background = RGB(0, 255, 0);
        m_lblMessaggio->SetBkColor(background);
    } else {
        m_lblMessaggio->SetFontSize(20);
        m_lblMessaggio->SetTextColor(GetColorByIndex(20));
        background = GetColorByIndex(6);
        m_lblMessaggio->SetBkColor(background);
        m_lblMessaggio->SetFontName(QStringLiteral("Cooper Black"));
        m_lblMessaggio->SetFontBold(TRUE);
        m_btnOK->SetStylePreset(0);
        m_btnOK->SetIcon(160, 0);
        // The question confirms what cannot be undone (a delete, a restore over the data): a hasty
        // Enter, or Esc, answers no.
        SetDefID(IDCANCEL);
    }
    SetBackgroundColor(background);
    m_btnHelp->SetStylePreset(0);
    m_btnCancel->SetStylePreset(0);
    m_btnHelp->SetIcon(174, 0);
    m_btnCancel->SetIcon(132, 0);

    // What each button does on this question, and only the keys that press it: the question opens
    // on its stop button, which Enter and Esc press; a click confirms, or Space on the tick once
    // Tab reached it. A notice takes no Esc.
    m_btnOK->setToolTip(QStringLiteral("Sì: esegue quanto chiesto."));
    m_btnCancel->setToolTip(m_nTipo == 1 ? QStringLiteral("Chiude il messaggio.")
                                         : QStringLiteral("No: non esegue nulla.\n(Invio, Esc)"));
    m_btnHelp->setToolTip(QStringLiteral("Apre la guida all’applicazione.\n(F1)"));
    adjustSize();
    GotoDlgCtrl(m_btnCancel);
    return FALSE;
}

BOOL DlgMesage::PreTranslateMessage(MSG* pMsg)
{
    // Esc does not close a notice.
    if (m_nTipo == 1 && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
