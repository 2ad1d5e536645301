/*
 * Asks what to do with unsaved changes and turns the clicked button into a result: Rimani gives
 * IDCANCEL, NON SALVARE gives IDNO and SALVA gives IDOK. The caller sets m_strMessaggio and
 * m_nTipo before DoModal, since the text, caption and colours are put in place while the dialog
 * opens. Nothing is saved here: callers such as DlgModifica::Chiudi act on the result.
 */
#include "DlgMesageConf.h"

#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_Label.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/TastiDellaDomanda.h"

#include <QBoxLayout>

DlgMesageConf::DlgMesageConf(QWidget* pParent) : CDialog(pParent)
{
    shell::SegnaComeDomanda(this);
    SetWindowText(QStringLiteral("CHIUDI FINESTRA >> ") + shell::applicationTitle());
    m_strHelpTopic = QStringLiteral("HIDD_DLG_MSG_CONF.htm");
    setMinimumSize(600, 200);

    QVBoxLayout* root = RootLayout();
    root->setContentsMargins(0, 0, 0, 10);
    root->setSpacing(0);
    m_lblMessaggio = Place(root, new QS_Label, IDC_MESSAGGIO, QString(), 1);
    m_lblMessaggio->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lblMessaggio->setWordWrap(true);
    m_lblMessaggio->setContentsMargins(12, 12, 12, 12);
    m_lblMessaggio->setMinimumHeight(100);

    QHBoxLayout* row = NewRow();
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    m_btnRimani = Place(row, new QS_Button, IDCANCEL, QStringLiteral("Rimani nella finestra"), 1);
    m_btnNonSalvare = Place(row, new QS_Button, IDNO, QStringLiteral("Chiudi e NON SALVARE"), 1);
    m_btnSalva = Place(row, new QS_Button, IDOK, QStringLiteral("Chiudi e SALVA"), 1);
    row->addSpacing(12);
    m_btnHelp = Place(row, new QS_Button, ID_HELP);
    SetTabOrder({IDCANCEL, IDNO, IDOK, ID_HELP});

    // IDNO is not one of the dialog's standard OK and Cancel ids, so it needs a handler of its own
    // to end the question.
    MapClicked(IDNO, &DlgMesageConf::OnBnClickedNonSalvare);
}

int DlgMesageConf::exec()
{
    // The clerk may be typing when the question opens: his keys go back to his box, before the
    // answer closes or saves the window. A letter typed at it keeps the window open.
    int nRisposta = 0;
    {
        // The guard lives only in this block: its destructor runs once the answer is in nRisposta
        // and before the caller can act on it.
        shell::TastiDellaDomanda tasti(this, true, [this] { EndDialog(IDCANCEL); });
        nRisposta = CDialog::exec();
    }
    return nRisposta;
}

void DlgMesageConf::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MESSAGGIO, m_strMessaggio);
}

BOOL DlgMesageConf::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_lblMessaggio->SetFontSize(20);
    m_lblMessaggio->SetTextColor(RGB(255, 255, 0));
    COLORREF background = RGB(255, 0, 0);
    // Type 1 changes only the colour and the caption; buttons and results stay the same. The
    // colour is settled before the label and the dialog take it, so that the two look like one
    // surface.
    if (m_nTipo == 1) {
        background = RGB(0, 0, 255);
        SetWindowText(QStringLiteral("Chiudere il programma?"));
    }
    m_lblMessaggio->SetBkColor(background);
    m_lblMessaggio->SetFontName(QStringLiteral("Cooper Black"));
    m_lblMessaggio->SetFontBold(TRUE);
    SetBackgroundColor(background);

    m_btnHelp->SetStylePreset(0);
    m_btnHelp->SetIcon(174, 0);
    m_btnSalva->SetStylePreset(1);
    m_btnRimani->SetStylePreset(1);
    m_btnNonSalvare->SetStylePreset(1);

    m_btnSalva->setToolTip(QStringLiteral("Conferma il salvataggio.\n(F10)"));
    m_btnRimani->setToolTip(QStringLiteral("Torna alla finestra senza chiudere."));
    m_btnHelp->setToolTip(QStringLiteral("Apre la guida all’applicazione.\n(F1)"));
    // Sized last, because the large bold font set above changes the room the message needs.
    adjustSize();
    return TRUE;
}

BOOL DlgMesageConf::PreTranslateMessage(MSG* pMsg)
{
    // Esc does not answer the question.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void DlgMesageConf::OnBnClickedNonSalvare()
{
    EndDialog(IDNO);
}
