/*
 * Lets the user edit a long text with cut, copy, paste and undo buttons, and guards against losing
 * changes on the way out. The caller fills m_strTitolo and m_strTesto before DoModal, and
 * DoDataExchange moves them to and from the boxes. Edits set m_bModificato, which Chiudi reads to
 * decide whether to ask. The Cancel button and Esc both go through Chiudi, while OK ends the
 * dialog without a question.
 */
#include "DlgModifica.h"

#include "forms/DlgMesageConf.h"
#include "forms/EditorBase.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_EditMulti.h"
#include "platform/ui/Casella.h"

#include <QApplication>
#include <QClipboard>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

DlgModifica::DlgModifica(QWidget* pParent) : CDialog(pParent)
{
    SetWindowText(QStringLiteral("Modifica"));
    m_strHelpTopic = QStringLiteral("HIDD_DLG_MODIFICA.htm");

    QHBoxLayout* top = NewRow();
    top->addStretch(1);
    m_btnHelp = Place(top, new QS_Button, ID_HELP);
    m_btnOK = Place(top, new QS_Button, IDOK);
    m_btnCancel = Place(top, new QS_Button, IDCANCEL);

    auto* titolo =
        static_cast<QLabel*>(AddControl(static_cast<QBoxLayout*>(RootLayout()), IDC_TITOLO, CtrlKind::Static));
    titolo->setWordWrap(true);
    // Keeps room for three lines of title even when it is short: a line spacing of 16 pixels gives
    // a minimum height of 48.
    titolo->setMinimumHeight(titolo->fontMetrics().lineSpacing() * 3);
    titolo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    QHBoxLayout* tools = NewRow();
    AddControl(tools, IDC_TAGLIA, CtrlKind::Button, QStringLiteral("Taglia"));
    AddControl(tools, IDC_COPIA, CtrlKind::Button, QStringLiteral("Copia"));
    AddControl(tools, IDC_INCOLLA, CtrlKind::Button, QStringLiteral("Incolla"));
    tools->addSpacing(24);
    AddControl(tools, IDC_ANNULLA, CtrlKind::Button, QStringLiteral("Annulla"));
    AddControl(tools, IDC_RIPRISTINA, CtrlKind::Button, QStringLiteral("Ripristina"))->hide();
    tools->addStretch(1);

    QGridLayout* group = AddGroup(RootLayout(), IDC_GRUPPO, QStringLiteral("Descrizione dettagliata:"));
    m_editTesto = Place(group, 0, 0, new QS_EditMulti, IDC_TESTO);
    m_editTesto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editTesto->setMinimumSize(420, 330);
    // The group's parent widget is the group box itself; giving it the stretch lets the text area
    // take the extra height when the window grows.
    RootLayout()->setStretchFactor(group->parentWidget(), 1);

    SetTabOrder({IDC_TESTO, IDC_TAGLIA, IDC_COPIA, IDC_INCOLLA, IDC_ANNULLA, ID_HELP, IDOK, IDCANCEL});

    MapClicked(IDC_INCOLLA, &DlgModifica::OnBnClickedIncolla);
    MapClicked(IDC_TAGLIA, &DlgModifica::OnBnClickedTaglia);
    MapClicked(IDC_COPIA, &DlgModifica::OnBnClickedCopia);
    MapClicked(IDC_ANNULLA, &DlgModifica::OnBnClickedAnnulla);
    MapClicked(IDCANCEL, &DlgModifica::OnBnClickedCancel);
    // Chiudi relies on this flag. Nothing sets it back to FALSE, so a change that is then undone
    // still brings up the question.
    MapCommand(IDC_TESTO, EN_CHANGE, [this] { m_bModificato = TRUE; });
    MapCommand(IDC_TESTO, EN_SETFOCUS, [this] { m_bFocusTesto = TRUE; });
    MapCommand(IDC_TESTO, EN_KILLFOCUS, [this] { m_bFocusTesto = FALSE; });
}

void DlgModifica::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TITOLO, m_strTitolo);
    DDX_Text(pDX, IDC_TESTO, m_strTesto);
}

BOOL DlgModifica::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bFocusTesto = FALSE;
    // The shared helper finds OK, Help and Cancel by id, so they must already exist, as they do
    // from the constructor on.
    ImpostaCornice(this);
    adjustSize();
    return TRUE;
}

BOOL DlgModifica::PreTranslateMessage(MSG* pMsg)
{
    // Esc is consumed here so that it takes the same path as Cancel and cannot skip the question
    // about changes.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        Chiudi();
        return TRUE;
    }
    // Ctrl+Enter types a line feed: it brings the focus into the text.
    if (pMsg->message == WM_CHAR && pMsg->wParam == 10) {
        GotoDlgCtrl(m_editTesto);
        return TRUE;
    }
    // Enter inside the text is a new line (the text takes it); elsewhere the dialog's own.
    return CDialog::PreTranslateMessage(pMsg);
}

void DlgModifica::OnBnClickedIncolla()
{
    // As the paste keys: up to the box's stop, what is left out told.
    IncollaNelTesto(m_editTesto, QApplication::clipboard()->text());
    // The click may have moved the focus to the button; giving it back lets typing go on at the
    // caret. The other tool buttons do the same.
    m_editTesto->setFocus();
}

void DlgModifica::OnBnClickedTaglia()
{
    m_editTesto->cut();
    m_editTesto->setFocus();
}

void DlgModifica::OnBnClickedCopia()
{
    m_editTesto->copy();
    m_editTesto->setFocus();
}

void DlgModifica::OnBnClickedAnnulla()
{
    m_editTesto->undo();
    m_editTesto->setFocus();
}

void DlgModifica::OnBnClickedCancel()
{
    Chiudi();
}

// Cancel, the close box and Esc: ask only when the text was changed.
void DlgModifica::Chiudi()
{
    if (!m_bModificato) {
        EndDialog(IDCANCEL);
        return;
    }
    DlgMesageConf dlg;
    dlg.m_strMessaggio = QStringLiteral("Attenzione modifiche aportate!");
    switch (dlg.DoModal()) {
    case IDOK:
        // Same ending as the OK button: the caller gets IDOK and finds the edited text in
        // m_strTesto.
        OnOK();
        break;
    case IDNO:
        // The caller sees a plain cancel, whether the changes were discarded here or there were
        // none.
        EndDialog(IDCANCEL);
        break;
    default:
        break; // stays open
    }
}
