// CDialog: the base of every window. It offers the framework calls the windows are written
// against (DoModal, OnInitDialog, OnOK, OnCancel, EndDialog, UpdateData/DoDataExchange,
// GetDlgItem, timers, custom messages, PreTranslateMessage, command handlers by control id,
// help topics) on a QDialog laid out with Qt layouts.
//
// How a window is written:
//
//   class DlgEsempio : public CDialog
//   {
//   public:
//       explicit DlgEsempio(QWidget* pParent = nullptr);
//       QString m_strNome;                 // bound to edit 1017
//       int m_nTipo = 0;                   // bound to the radio group starting at 1020
//   protected:
//       void DoDataExchange(CDataExchange* pDX) override;
//       BOOL OnInitDialog() override;
//       void OnTimer(UINT_PTR nIDEvent) override;
//       BOOL PreTranslateMessage(MSG* pMsg) override;
//       void OnBnClickedStampa();
//       QS_Button* m_btnOK = nullptr;      // controls are children the form creates
//   };
//
//   DlgEsempio::DlgEsempio(QWidget* pParent) : CDialog(pParent)
//   {
//       SetWindowText("Esempio");
//       m_strHelpTopic = "HIDD_ESEMPIO.htm";         // F1 and button 57670
//       QGridLayout* grid = NewGrid();               // grid in the root layout
//       AddControl(grid, 0, 0, 1016, CtrlKind::Static, "Nome:");
//       AddControl(grid, 0, 1, 1017, CtrlKind::Edit);
//       AddControl(grid, 1, 0, 1020, CtrlKind::RadioGroup, "Privato");
//       AddControl(grid, 1, 1, 1021, CtrlKind::Radio, "Ditta");
//       Place(grid, 2, 0, new QS_ListCtrl, 1100, {}, 1, 2);   // a library control
//       QHBoxLayout* row = NewRow();                 // buttons under the grid
//       row->addStretch();
//       m_btnOK = Place(row, new QS_Button, IDOK, "OK");
//       Place(row, new QS_Button, IDCANCEL, "Annulla");
//       MapClicked(57679, &DlgEsempio::OnBnClickedStampa);
//       MapCommand(1017, EN_CHANGE, [this] { SetTimer(2, 1000); });
//   }
//
//   void DlgEsempio::DoDataExchange(CDataExchange* pDX)
//   {
//       CDialog::DoDataExchange(pDX);
//       DDX_Text(pDX, 1017, m_strNome);
//       DDX_Radio(pDX, 1020, m_nTipo);
//   }
//
//   BOOL DlgEsempio::OnInitDialog()
//   {
//       CDialog::OnInitDialog();             // UpdateData(FALSE)
//       SetTimer(1, 10);
//       return TRUE;
//   }
//
//   DlgEsempio dlg;
//   dlg.m_strNome = "x";
//   if (dlg.DoModal() == IDOK) ...           // through shell::Desktop::runModal
//
// Buttons 1 (IDOK), 2 (IDCANCEL) and 57670 (ID_HELP) run OnOK, OnCancel and OnHelp unless a
// handler is mapped to them. The close box sends IDCANCEL (OnClose). Enter runs the default
// button (IDOK unless SetDefID), Esc IDCANCEL, F1 OnHelpInfo, all after PreTranslateMessage; F10
// presses the button whose tooltip names "(F10)" where the window's PreTranslateMessage leaves it
// to this base.
// Controls tell the dialog of events through WM_COMMAND (NotifyParent) and custom messages
// through SendMessage; both reach WindowProc and the mapped handlers.
#pragma once

#include "platform/shell/WinTypes.h"
#include "platform/ui/Messages.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QTimer;
class QVBoxLayout;
class CDialog;

// Kinds of the plain controls the form helpers create.
enum class CtrlKind
{
    Static,     // QLabel
    Edit,       // QLineEdit
    MultiEdit,  // QPlainTextEdit, takes Enter
    Button,     // QPushButton
    CheckBox,   // QCheckBox
    RadioGroup, // QRadioButton that starts a group
    Radio,      // QRadioButton in the group started last
    ComboList,  // QComboBox, choose from the list
    ComboEdit,  // QComboBox with an edit part
    GroupBox,   // QGroupBox (a frame with a caption)
};

// One pass of data exchange between the members and the controls.
class CDataExchange
{
public:
    CDataExchange(CDialog* pDlg, BOOL bSaveAndValidate)
        : m_pDlgWnd(pDlg), m_bSaveAndValidate(bSaveAndValidate)
    {
    }
    // Marks the pass as failed: the later DDX calls of the pass do nothing.
    void Fail() { m_bFailed = true; }

    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate; // TRUE: controls -> members
    bool m_bFailed = false;
    int m_idLastControl = 0;
};

class CDialog : public QDialog, public MessageTarget, public PreTranslateTarget
{
public:
    explicit CDialog(QWidget* pParent = nullptr);
    ~CDialog() override;

    // ---- Running ----
    // Runs the dialog modally through shell::Desktop::runModal. Returns IDOK, IDCANCEL or the
    // EndDialog value.
    virtual INT_PTR DoModal();
    // Ends the modal run with nResult.
    void EndDialog(int nResult);
    // Binds the controls and runs OnInitDialog once per run (DoModal and test scripts call it).
    void InitDialog();
    bool IsInitialized() const { return m_bInitDone; }
    // TRUE while OnInitDialog runs: what the handlers it sets off do is the opening's.
    bool InApertura() const { return m_bInApertura; }
    bool IsEnded() const { return m_bEnded; }
    int GetResult() const { return m_nResult; }

    // ---- Data exchange ----
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // ---- Controls ----
    QWidget* GetDlgItem(int nID) const;
    template <class T> T* GetDlgItemAs(int nID) const { return dynamic_cast<T*>(GetDlgItem(nID)); }
    QString GetDlgItemText(int nID) const;
    void SetDlgItemText(int nID, const QString& text);
    void CheckDlgButton(int nID, UINT nCheck);
    UINT IsDlgButtonChecked(int nID) const;
    // The control that has the focus (nearest widget with a control id), or null.
    QWidget* GetFocus() const;
    void GotoDlgCtrl(QWidget* pCtrl);
    void NextDlgCtrl();
    void PrevDlgCtrl();
    void SetDefID(int nID) { m_nDefID = nID; }
    int GetDefID() const { return m_nDefID; }
    void SetWindowText(const QString& text) { setWindowTitle(text); }
    QString GetWindowText() const { return windowTitle(); }
    // Background colour of the window (the colour every colour request of the window answers).
    void SetBackgroundColor(COLORREF cr);
    int MessageBox(const QString& text, const QString& caption = QString(), UINT nType = MB_OK);

    // ---- Timers: one-shot, by id; setting an id again restarts it ----
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse);
    BOOL KillTimer(UINT_PTR nIDEvent);
    bool IsTimerPending(UINT_PTR nIDEvent) const;
    // Runs a timer for a test: a pending one is stopped and run now; one that already ran by
    // itself since it was last set is not run again. True once the timer has run, false when it
    // was never set or was killed. A busy machine may run a start-up timer before the test
    // gets to it, so a test must not care which of the two happened.
    bool FireTimer(UINT_PTR nIDEvent);

    // ---- Messages ----
    // Dispatch of every message: mapped handlers, then WM_COMMAND, WM_NOTIFY, WM_TIMER,
    // WM_CLOSE, WM_HELP, WM_KEYDOWN to their virtual handlers.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Sees every key before the focused control; TRUE swallows it. The base swallows nothing.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Runs the handler mapped to (nID, nCode), else OnOK/OnCancel/OnHelp for clicks of 1, 2
    // and 57670. TRUE when something ran.
    virtual BOOL OnCommand(UINT nID, UINT nCode);

    // ---- Help ----
    QString m_strHelpTopic; // "HIDD_....htm"; shown by OnHelp

    // ---- Wiring (for controls placed by other means) ----
    // Gives `w` the id and caption and connects its notifications to this dialog.
    void RegisterControl(QWidget* w, int nID, const QString& caption = QString());
    // Writes a control's text as the framework does (a multi-line edit sends no EN_CHANGE).
    void SetControlText(QWidget* w, const QString& text);
    // The radio buttons of the group that starts with control nID, in order.
    std::vector<QWidget*> RadioGroup(int nID) const;

    // While a guard lives the program, not the user, is writing into the controls: their change
    // notifications are not the user's (no modified flag, no filter timers, no EN_CHANGE from
    // multi-line edits). Guards nest.
    class ScritturaControlli
    {
    public:
        explicit ScritturaControlli(CDialog& dlg) : m_dlg(dlg) { ++m_dlg.m_nWriting; }
        ~ScritturaControlli() { --m_dlg.m_nWriting; }
        ScritturaControlli(const ScritturaControlli&) = delete;
        ScritturaControlli& operator=(const ScritturaControlli&) = delete;

    private:
        CDialog& m_dlg;
    };
    bool InScrittura() const { return m_nWriting > 0; }

protected:
    // ---- Framework handlers ----
    virtual BOOL OnInitDialog(); // base: UpdateData(FALSE), TRUE
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();     // base: UpdateData(TRUE), EndDialog(IDOK)
    virtual void OnCancel(); // base: EndDialog(IDCANCEL)
    virtual void OnClose();  // base: command IDCANCEL
    virtual void OnTimer(UINT_PTR nIDEvent);
    virtual BOOL OnNotify(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual BOOL OnHelpInfo(); // F1; base: OnHelp()
    // After every handler the dialog layer runs (init, command, message, timer), its error or not.
    virtual void DopoGestore() {}
    virtual void OnHelp();     // base: shows m_strHelpTopic
    // The help's text pop-up over a control (F1 on a field that explains itself): the text at
    // the control's top-left corner in "Arial" 12 bold, margins 10 left and 7 elsewhere; it
    // closes at the next click or key. Returns the pop-up, which deletes itself when closed.
    QWidget* ShowHelpTextPopup(QWidget* pCtrl, const QString& text);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // ---- Handler maps (the message map) ----
    void MapCommand(UINT nID, UINT nCode, std::function<void()> fn);
    void MapClicked(UINT nID, std::function<void()> fn) { MapCommand(nID, BN_CLICKED, std::move(fn)); }
    template <class T> void MapClicked(UINT nID, void (T::*fn)())
    {
        T* self = static_cast<T*>(this);
        MapCommand(nID, BN_CLICKED, [self, fn] { (self->*fn)(); });
    }
    template <class T> void MapCommand(UINT nID, UINT nCode, void (T::*fn)())
    {
        T* self = static_cast<T*>(this);
        MapCommand(nID, nCode, [self, fn] { (self->*fn)(); });
    }
    void MapMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> fn);
    template <class T> void MapMessage(UINT message, LRESULT (T::*fn)(WPARAM, LPARAM))
    {
        T* self = static_cast<T*>(this);
        MapMessage(message, [self, fn](WPARAM w, LPARAM l) { return (self->*fn)(w, l); });
    }
    void MapNotify(UINT nID, UINT nCode, std::function<void(NMHDR*, LRESULT*)> fn);

    // ---- Form helpers ----
    QVBoxLayout* RootLayout();
    QGridLayout* NewGrid(QBoxLayout* into = nullptr);
    QHBoxLayout* NewRow(QBoxLayout* into = nullptr);
    // A group box with a grid inside, placed in `into` (or the root layout); returns the grid.
    QGridLayout* AddGroup(QBoxLayout* into, int nID, const QString& caption);
    QGridLayout* AddGroup(QGridLayout* grid, int row, int col, int nID, const QString& caption,
                          int rowSpan = 1, int colSpan = 1);
    QWidget* AddControl(QGridLayout* grid, int row, int col, int nID, CtrlKind kind,
                        const QString& caption = QString(), int rowSpan = 1, int colSpan = 1);
    QWidget* AddControl(QBoxLayout* box, int nID, CtrlKind kind, const QString& caption = QString(),
                        int stretch = 0);
    template <class W>
    W* Place(QGridLayout* grid, int row, int col, W* w, int nID, const QString& caption = QString(),
             int rowSpan = 1, int colSpan = 1)
    {
        placeInGrid(grid, row, col, w, rowSpan, colSpan);
        RegisterControl(w, nID, caption);
        return w;
    }
    template <class W>
    W* Place(QBoxLayout* box, W* w, int nID, const QString& caption = QString(), int stretch = 0)
    {
        placeInBox(box, w, stretch);
        RegisterControl(w, nID, caption);
        return w;
    }
    // Tab order by control ids, first to last. The first of them that can take the focus gets
    // it at opening, unless OnInitDialog placed the focus itself.
    void SetTabOrder(std::initializer_list<int> ids);

    // Qt plumbing.
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // A window fitted to its screen stays inside it when what it shows grows (a stored text of
    // any length in one of its boxes): its width never passes the screen's.
    bool event(QEvent* e) override;

public:
    int exec() override;
    // Sizes and places the window inside the screen's available area (the task bars left out):
    // never larger than it, centred, its title bar below the top edge.
    void FitToScreen();
    void done(int r) override;
    void accept() override;
    void reject() override;

private:
    QWidget* createControl(CtrlKind kind, const QString& caption);
    void placeInGrid(QGridLayout* grid, int row, int col, QWidget* w, int rowSpan, int colSpan);
    void placeInBox(QBoxLayout* box, QWidget* w, int stretch);
    void wireControl(QWidget* w);
    void wireChildren();
    bool notificationsLive() const;

    // The handlers behind OnCommand and WindowProc, which stop database errors they let through.
    BOOL DispatchCommand(UINT nID, UINT nCode);
    LRESULT DispatchMessage(UINT message, WPARAM wParam, LPARAM lParam);

    class FocusWatcher;
    std::unique_ptr<FocusWatcher> m_focusWatcher;
    QVBoxLayout* m_pRoot = nullptr;
    std::vector<QWidget*> m_controls; // in creation order
    QButtonGroup* m_pLastRadioGroup = nullptr;
    std::map<std::pair<UINT, UINT>, std::function<void()>> m_commands;
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> m_messages;
    std::map<std::pair<UINT, UINT>, std::function<void(NMHDR*, LRESULT*)>> m_notifies;
    std::map<UINT_PTR, QTimer*> m_timers;
    std::map<UINT_PTR, bool> m_timerRan; // ran since it was last set
    // The timers its opening set (the first fill): until they ran, the window is still opening, and
    // the keys typed ahead of it wait (shell::kInApertura, read by shell::Desktop::runModal).
    std::set<UINT_PTR> m_timerApertura;
    void FineTimerApertura(UINT_PTR nIDEvent);
    std::vector<int> m_tabOrder;
    int m_nDefID = IDOK;
    int m_nResult = IDCANCEL;
    bool m_bInitDone = false;
    bool m_bInApertura = false;
    bool m_bEnded = false;
    bool m_bInExec = false;
    bool m_bNelloSchermo = false; // FitToScreen placed the window: it stays inside the screen
    int m_nWriting = 0; // > 0 while the framework writes into controls (no EN_CHANGE from multi-line edits)
};

// ---- Text of any control (or window caption) ----
QString GetWindowText(const QWidget* w);
void SetWindowText(QWidget* w, const QString& text);

// ---- Data exchange by control id ----
void DDX_Text(CDataExchange* pDX, int nIDC, QString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value); // 0, 1 (2 = indeterminate)
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value); // index in the group, -1 none
void DDX_CBString(CDataExchange* pDX, int nIDC, QString& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index); // -1 none
// Text length limit of the last control exchanged (set when loading, checked when saving).
void DDV_MaxChars(CDataExchange* pDX, const QString& value, int nChars);
// Typed pointer to a control by id (the binding of a control member).
template <class T> void DDX_Control(CDataExchange* pDX, int nIDC, T*& pCtrl)
{
    if (!pCtrl) pCtrl = pDX->m_pDlgWnd->template GetDlgItemAs<T>(nIDC);
}
