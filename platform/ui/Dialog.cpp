/*
 * Gives a QDialog the working of a Windows dialog: clicks, edits, focus changes, keys and timers
 * become commands and messages, looked up first in the maps of handlers and then among built-in
 * answers. DoModal clears the state of the last run, InitDialog wires the controls and runs
 * OnInitDialog, and exec shows the window unless that step has already ended it. EndDialog, accept
 * and reject all pass through done, which stores the result and raises m_bEnded; after that the
 * wired signals send nothing more. UpdateData carries values between members and controls through
 * the DDX functions, which find a control by its id and stop at the first failure. The free
 * functions GetWindowText and SetWindowText do the reading and writing for each kind of widget.
 */
#include "Dialog.h"

#include "platform/dao/Dao.h"

#include "Casella.h"
#include "ContaModali.h"
#include "FontFace.h"
#include "KeyFilter.h"
#include "LarghezzaTesto.h"
#include "NumberTextSource.h"
#include "OrdineTab.h"
#include "PoliticaCasella.h"
#include "RicercaLista.h"
#include "Tendina.h"
#include "TestoIntero.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/TastiDellaDomanda.h"

#include <optional>
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace {

// Property of a label holding its text as the program set it (before "&&" became '&').
constexpr char kRawText[] = "zlRawText";

// A static text shows "&&" as "&" and no mnemonic underline.
QString stripMnemonics(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        // The '&' is dropped and the character after it is copied unseen, so "&Nome" gives "Nome"
        // and "A && B" gives "A & B". A '&' at the very end has nothing after it and stays.
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
        }
        out += caption.at(i);
    }
    return out;
}

// Enter adds nothing to an editable list's items; its completion and settle are the kind's
// (ui::PoliticaCasella).
void KeepTypedText(QComboBox* cb)
{
    // Does nothing on a plain list, which has no line edit to hand over. It may run more than once
    // on the same box: at creation and again from InitDialog.
    if (!cb->isEditable()) return;
    cb->setInsertPolicy(QComboBox::NoInsert);
    StopDellaCasella(cb->lineEdit());
}

} // namespace

namespace {

// A database error that a handler let through is shown in the warning box and the window goes
// on: no handler's forgotten catch may end the program.
template <class F> auto Protetto(F&& f, decltype(f()) fallback = {}) -> decltype(f())
{
    // CDaoException alone is caught here; another exception goes on to the caller. The fallback is
    // what the caller then sees as the handler's answer, so it must be a value the caller can go
    // on with.
    try {
        return f();
    } catch (const CDaoException& e) {
        e.ReportError();
        return fallback;
    }
}

} // namespace

// Turns focus changes of edits and combo boxes into EN_/CBN_ notifications.
class CDialog::FocusWatcher : public QObject
{
public:
    explicit FocusWatcher(CDialog* dlg) : m_dlg(dlg) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (t != QEvent::FocusIn && t != QEvent::FocusOut) return false;
        auto* fe = static_cast<QFocusEvent*>(event);
        // A drop-down list or a menu that takes the focus is no leaving of the box, so it gives no
        // notification. Before InitDialog and after the end the handlers are not to be called
        // either.
        if (fe->reason() == Qt::PopupFocusReason || !m_dlg->notificationsLive()) return false;
        auto* w = static_cast<QWidget*>(watched);
        auto* combo = qobject_cast<QComboBox*>(w);
        // A choice typed into the list is heard before its leaving.
        // (A leaving refused sent the focus back: the window hears nothing of it.)
        if (combo && t == QEvent::FocusOut && !ui::FuocoDellaScelta(combo, false, fe->reason())) return true;
        // The codes differ by kind: a combo box sends CBN_ codes, the other watched boxes send EN_
        // codes. A handler mapped with the wrong family is never found.
        UINT code = 0;
        if (t == QEvent::FocusIn)
            code = combo ? CBN_SETFOCUS : EN_SETFOCUS;
        else
            code = combo ? CBN_KILLFOCUS : EN_KILLFOCUS;
        m_dlg->OnCommand(UINT(GetDlgCtrlID(w)), code);
        // False lets Qt go on with the focus event; true, as for a refused leaving, would keep it
        // from the widget.
        return false;
    }

private:
    CDialog* m_dlg;
};

// The watcher is held by the dialog and gets no QObject parent; wireControl installs this one
// object on each edit and combo box.
CDialog::CDialog(QWidget* pParent) : QDialog(pParent), m_focusWatcher(std::make_unique<FocusWatcher>(this))
{
    KeyFilter::ensureInstalled();
    InstallFontSubstitutions();
}

CDialog::~CDialog()
{
    // Children may still send focus events while they go; nothing may reach the handlers now.
    m_bEnded = true;
    for (auto& [id, timer] : m_timers)
        timer->stop();
    // The children outlive our members (QWidget deletes them later): cut every connection
    // that would call back into this dialog while they go.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    // Cleared by hand, since the connections that took a destroyed control out of this list have
    // just been cut.
    m_controls.clear();
}

// ---------------------------------------------------------------------------------------------
// Running

namespace {
int g_nModali = 0;
} // namespace

int FinestreModaliAperte()
{
    return g_nModali;
}

INT_PTR CDialog::DoModal()
{
    // The count goes up and is never lowered, so a caller compares two readings: 3 before a step
    // and 4 after it means that the step ran one window, even if that window is closed by now.
    ++g_nModali;
    // The same object can be run again: with this flag down InitDialog does its work once more.
    // IDCANCEL is the result that stands until done stores another.
    m_bInitDone = false;
    m_bEnded = false;
    m_nResult = IDCANCEL;
    return shell::Desktop::instance().runModal(*this);
}

void CDialog::InitDialog()
{
    // A second call in the same run does nothing, so the window can be initialised ahead of exec
    // without running OnInitDialog twice.
    if (m_bInitDone) return;
    m_bInitDone = true;
    m_bEnded = false;
    // Controls made without RegisterControl are wired before OnInitDialog, so that what it does to
    // them already reaches the handlers.
    wireChildren();
    // Lists may have been made editable after they were placed.
    for (QComboBox* cb : findChildren<QComboBox*>()) {
        KeepTypedText(cb);
        if (cb->property("zlWired").toBool()) ui::PoliticaCasella(cb);
    }
    // Kept to learn whether OnInitDialog moved the focus itself. If it did, that choice stands
    // even when it returned TRUE.
    QWidget* focusBefore = focusWidget();
    // While this is up SetTimer notes the timers it starts as part of the opening; the set is
    // emptied first so that none is left from an earlier run.
    m_bInApertura = true;
    m_timerApertura.clear();
    // A database error counts as TRUE: the window still opens, with the default focus.
    const BOOL defaultFocus = Protetto([&]() -> BOOL { return OnInitDialog(); }, TRUE);
    m_bInApertura = false;
    // The opening lasts until the last timer started by OnInitDialog has run or been killed.
    // FineTimerApertura lowers the property then; with no such timer it is false at once.
    setProperty(shell::kInApertura, !m_timerApertura.empty());
    Protetto([&] { DopoGestore(); return 0; }, 0);
    if (layout()) layout()->activate();
    // Tab through the boxes in reading order, the buttons beside them left out.
    const std::vector<QWidget*> ordine = ui::OrdinaTab(this, IDOK, IDCANCEL);
    // As the first tab stop of a template takes the focus: the first of the tab order.
    if (defaultFocus && focusWidget() == focusBefore) {
        std::vector<QWidget*> primi = ordine;
        // The ids given to SetTabOrder serve when no reading order was found. An id without a
        // control gives null here, which the loop below skips.
        if (primi.empty())
            for (int id : m_tabOrder)
                primi.push_back(GetDlgItem(id));
        for (QWidget* w : primi) {
            if (w && w->isEnabled() && !w->isHidden() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
}

void CDialog::FitToScreen()
{
    QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!scr) return;
    // From here on event() may fit the window again when its layout grows.
    m_bNelloSchermo = true;
    const QRect avail = scr->availableGeometry();
    // The frame is not known before the window is shown: room for a title bar and borders.
    const QMargins frame(4, 30, 4, 4);
    // On a free area of 1920 by 1040 this leaves 1912 by 1006, starting at 4,30. A dialog that
    // asks for 1100 in height gets 1006.
    const QRect inside = avail.marginsRemoved(frame);
    QSize sz = size();
    // The layout's least size can be greater than the present size; it is taken into account
    // before the cut to the screen, so that the screen has the last word.
    if (layout()) sz = sz.expandedTo(layout()->minimumSize());
    sz = sz.boundedTo(inside.size());
    // A least size above the screen would hold resize() back, so it is lowered first. The layout
    // would impose its own again, hence its constraint is lifted too.
    if (minimumWidth() > sz.width() || minimumHeight() > sz.height())
        setMinimumSize(minimumSize().boundedTo(sz));
    if (layout() && (layout()->minimumSize().width() > sz.width() || layout()->minimumSize().height() > sz.height()))
        layout()->setSizeConstraint(QLayout::SetNoConstraint);
    resize(sz);
    // Centred on the available area, never above its top edge.
    QRect r(QPoint(0, 0), sz);
    r.moveCenter(inside.center());
    r.moveTop(std::max(r.top(), inside.top()));
    r.moveLeft(std::max(r.left(), inside.left()));
    // move() places the outer frame while r is the inner area, so the frame is taken off. In the
    // example above, an 800 by 600 dialog has r at 560,233 and is moved to 556,203.
    move(r.topLeft() - QPoint(frame.left(), frame.top()));
}

bool CDialog::event(QEvent* e)
{
    // The layout has already set the window's least size when the request reaches the window.
    const bool r = QDialog::event(e);
    if (e->type() == QEvent::LayoutRequest && m_bNelloSchermo && isVisible()) {
        QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
        // A layout request that leaves the window within the screen's width changes nothing, so a
        // window the user has moved stays where it is.
        if (scr && frameGeometry().width() > scr->availableGeometry().width()) FitToScreen();
    }
    return r;
}

int CDialog::exec()
{
    InitDialog();
    // OnInitDialog may have called EndDialog: the window is then never shown and its result is
    // returned at once.
    if (m_bEnded) return m_nResult;
    FitToScreen();
    m_bInExec = true;
    const int r = QDialog::exec();
    m_bInExec = false;
    // Once done has run its stored result counts; Qt's own value is used when the loop ended
    // without it.
    return m_bEnded ? m_nResult : r;
}

void CDialog::EndDialog(int nResult)
{
    done(nResult);
}

void CDialog::done(int r)
{
    // Result and flag are set before Qt hides the window: a closeEvent or a focus change during
    // the hiding then finds the dialog ended and starts no second Cancel.
    m_nResult = r;
    m_bEnded = true;
    for (auto& [id, timer] : m_timers)
        timer->stop();
    QDialog::done(r);
}

void CDialog::accept()
{
    // Ends the dialog without OnOK, so nothing is read from the controls. reject() likewise passes
    // by OnCancel. A handler that must run is reached through OnCommand.
    EndDialog(IDOK);
}

void CDialog::reject()
{
    EndDialog(IDCANCEL);
}

bool CDialog::notificationsLive() const
{
    return m_bInitDone && !m_bEnded;
}

// ---------------------------------------------------------------------------------------------
// Framework handlers

BOOL CDialog::OnInitDialog()
{
    // Writes the members into the controls. An override that does not call this base has to do so
    // itself if it wants them filled.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    // A failed read leaves the window open, with the focus on the field that DDX or DDV refused.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    // The close box acts as the Cancel button, unless that button is disabled.
    if (QWidget* cancel = GetDlgItem(IDCANCEL); cancel && !cancel->isEnabled()) return;
    // Sent as a command rather than as a direct call, so that a handler mapped on IDCANCEL gets
    // the close box too. A window with no Cancel button takes this path as well.
    OnCommand(IDCANCEL, BN_CLICKED);
}

void CDialog::OnTimer(UINT_PTR) {}

BOOL CDialog::OnNotify(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (!pNMHDR) return FALSE;
    auto it = m_notifies.find({pNMHDR->idFrom, pNMHDR->code});
    // FALSE tells the caller that nobody answered; *pResult is then as the caller left it.
    if (it == m_notifies.end()) return FALSE;
    it->second(pNMHDR, pResult);
    return TRUE;
}

void CDialog::OnKeyDown(UINT, UINT, UINT) {}

BOOL CDialog::OnHelpInfo()
{
    OnHelp();
    return TRUE;
}

void CDialog::OnHelp()
{
    if (!m_strHelpTopic.isEmpty()) shell::Desktop::instance().showHelp(m_strHelpTopic);
}

QWidget* CDialog::ShowHelpTextPopup(QWidget* pCtrl, const QString& text)
{
    auto* popup = new QLabel(text, this, Qt::Popup | Qt::FramelessWindowHint);
    popup->setObjectName(QStringLiteral("HelpTextPopup"));
    // The popup deletes itself when it closes, so the returned pointer must not be used after
    // that.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setWordWrap(true);
    popup->setMaximumWidth(500);
    popup->setContentsMargins(10, 7, 7, 7);
    popup->setFrameShape(QFrame::Box);
    popup->setAutoFillBackground(true);
    QFont font(ResolveFontFace(QStringLiteral("Arial")), 12);
    font.setBold(true);
    popup->setFont(font);
    // Sized after text, width limit, margins and font are set, since each of them changes the size
    // it needs. It is then laid with its top left corner on that of the control, or of the dialog
    // when there is none.
    popup->adjustSize();
    QWidget* anchor = pCtrl ? pCtrl : this;
    popup->move(anchor->mapToGlobal(QPoint(0, 0)));
    popup->show();
    return popup;
}

LRESULT CDialog::DefWindowProc(UINT, WPARAM, LPARAM)
{
    return 0;
}

BOOL CDialog::OnCommand(UINT nID, UINT nCode)
{
    // After a database error the command counts as handled, so the caller looks for no other
    // answer to it.
    const BOOL r = Protetto([&]() -> BOOL { return DispatchCommand(nID, nCode); }, TRUE);
    // Under its own guard, so that DopoGestore runs even when the handler failed. A WM_COMMAND
    // that comes in through WindowProc passes here and there, so it runs twice for one command and
    // must bear that.
    Protetto([&] { DopoGestore(); return 0; }, 0);
    return r;
}

BOOL CDialog::DispatchCommand(UINT nID, UINT nCode)
{
    // The key is the pair of id and code. A mapping on IDOK, IDCANCEL or ID_HELP with BN_CLICKED
    // takes the place of the built-in answer below, so OnOK then runs just if that handler calls
    // it.
    auto it = m_commands.find({nID, nCode});
    if (it != m_commands.end()) {
        // Copy: the handler may remap itself.
        std::function<void()> fn = it->second;
        fn();
        return TRUE;
    }
    // The built-in answers are for clicks; a focus or change code from a control with the same id
    // must not close the window.
    if (nCode != BN_CLICKED) return FALSE;
    switch (int(nID)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    case ID_HELP:
        OnHelp();
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = Protetto([&]() -> LRESULT { return DispatchMessage(message, wParam, lParam); }, LRESULT(0));
    Protetto([&] { DopoGestore(); return 0; }, 0);
    return r;
}

LRESULT CDialog::DispatchMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto it = m_messages.find(message);
    // A mapped message never reaches the switch: mapping WM_TIMER or WM_CLOSE this way keeps
    // OnTimer or OnClose from being called for it.
    if (it != m_messages.end()) {
        std::function<LRESULT(WPARAM, LPARAM)> fn = it->second;
        return fn(wParam, lParam);
    }
    switch (message) {
    case WM_COMMAND:
        // The id is in the low word and the code in the high word: 0x00010002 is id 2 with code 1.
        return OnCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_NOTIFY: {
        LRESULT result = 0;
        OnNotify(reinterpret_cast<NMHDR*>(lParam), &result);
        return result;
    }
    case WM_TIMER:
        OnTimer(UINT_PTR(wParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_HELP:
        return OnHelpInfo();
    case WM_KEYDOWN:
        OnKeyDown(UINT(wParam), LOWORD(std::uintptr_t(lParam)), HIWORD(std::uintptr_t(lParam)));
        return 0;
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // F10 (a system key) presses the button whose tooltip says it answers F10, in a window that
    // does not handle F10 itself: what the button promises, the key does. A question that opens on
    // Annulla (its default button Cancel) takes no F10, as it takes no hasty Enter.
    if (pMsg && pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == WPARAM(VK_F10) && !m_bEnded &&
        m_nDefID != IDCANCEL) {
        for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
            // findChildren also gives the buttons of dialogs that have this one as parent; the
            // window test leaves those out.
            if (b->window() != this || !b->isVisible() || !b->isEnabled()) continue;
            if (!b->toolTip().contains(QLatin1String("(F10)"))) continue;
            b->click();
            return TRUE;
        }
    }
    // FALSE lets the key go on to the focused control and then to keyPressEvent.
    return FALSE;
}

void CDialog::MapCommand(UINT nID, UINT nCode, std::function<void()> fn)
{
    // One handler for each pair: mapping the same id and code again replaces the earlier one.
    m_commands[{nID, nCode}] = std::move(fn);
}

void CDialog::MapMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> fn)
{
    m_messages[message] = std::move(fn);
}

void CDialog::MapNotify(UINT nID, UINT nCode, std::function<void(NMHDR*, LRESULT*)> fn)
{
    m_notifies[{nID, nCode}] = std::move(fn);
}

// ---------------------------------------------------------------------------------------------
// Keys and closing (after PreTranslateMessage and the focused control)

void CDialog::keyPressEvent(QKeyEvent* e)
{
    // Escape and Enter are taken here rather than left to QDialog, which would call reject() or
    // click a button by its own rules. As commands they meet the same mapped handlers as a click
    // of the mouse.
    switch (e->key()) {
    case Qt::Key_Escape: {
        e->accept();
        QWidget* cancel = GetDlgItem(IDCANCEL);
        if (cancel && !cancel->isEnabled()) return;
        OnCommand(IDCANCEL, BN_CLICKED);
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        e->accept();
        // The default button's command; nothing when that button is disabled or hidden.
        QWidget* def = GetDlgItem(m_nDefID);
        if (def && (!def->isEnabled() || def->isHidden())) return;
        OnCommand(UINT(m_nDefID), BN_CLICKED);
        return;
    }
    default:
        QDialog::keyPressEvent(e);
        return;
    }
}

void CDialog::closeEvent(QCloseEvent* e)
{
    // An ended or hidden window has nothing left to ask. Without this test a close coming from
    // done would send Cancel again.
    if (m_bEnded || !isVisible()) {
        e->accept();
        return;
    }
    // OnClose may refuse, by a disabled Cancel or by a handler that does not end the dialog. The
    // window closes just if m_bEnded is up afterwards.
    OnClose();
    if (m_bEnded)
        e->accept();
    else
        e->ignore();
}

// ---------------------------------------------------------------------------------------------
// Timers

UINT_PTR CDialog::SetTimer(UINT_PTR nIDEvent, UINT nElapse)
{
    QTimer*& timer = m_timers[nIDEvent];
    if (!timer) {
        timer = new QTimer(this);
        // Each SetTimer gives one run. For a timer that repeats, OnTimer has to call SetTimer
        // again.
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, nIDEvent] {
            if (m_bEnded) return;
            // Marked before OnTimer, which may start the same timer again: SetTimer then puts the
            // mark back to false and the new wait is not taken for one already over.
            m_timerRan[nIDEvent] = true;
            FineTimerApertura(nIDEvent);
            Protetto([&] { OnTimer(nIDEvent); return 0; }, 0);
            Protetto([&] { DopoGestore(); return 0; }, 0);
        });
    }
    m_timerRan[nIDEvent] = false;
    if (m_bInApertura) m_timerApertura.insert(nIDEvent);
    // Starting a timer that is still waiting begins the wait anew with the new time; there is one
    // QTimer for each id.
    timer->start(int(nElapse));
    return nIDEvent == 0 ? 1 : nIDEvent;
}

BOOL CDialog::KillTimer(UINT_PTR nIDEvent)
{
    auto it = m_timers.find(nIDEvent);
    // FALSE when the timer was never set, has already run or was killed before.
    if (it == m_timers.end() || !it->second->isActive()) return FALSE;
    it->second->stop();
    FineTimerApertura(nIDEvent);
    return TRUE;
}

void CDialog::FineTimerApertura(UINT_PTR nIDEvent)
{
    // With timers 1 and 2 started in OnInitDialog, the end of 1 leaves the property up and the end
    // of 2 lowers it. Timers started later are not in the set and have no effect on it.
    if (m_timerApertura.erase(nIDEvent) && m_timerApertura.empty()) setProperty(shell::kInApertura, false);
}

bool CDialog::IsTimerPending(UINT_PTR nIDEvent) const
{
    auto it = m_timers.find(nIDEvent);
    return it != m_timers.end() && it->second->isActive();
}

bool CDialog::FireTimer(UINT_PTR nIDEvent)
{
    // With nothing waiting, the answer is whether the timer has run since its last SetTimer: true
    // if it has, false if it was killed or never set.
    if (!IsTimerPending(nIDEvent)) {
        auto ran = m_timerRan.find(nIDEvent);
        return ran != m_timerRan.end() && ran->second;
    }
    // Stopped before the handler runs, or the wait would end by itself later and run OnTimer a
    // second time.
    m_timers[nIDEvent]->stop();
    m_timerRan[nIDEvent] = true;
    FineTimerApertura(nIDEvent);
    // As the timer itself runs it.
    Protetto([&] { OnTimer(nIDEvent); return 0; }, 0);
    Protetto([&] { DopoGestore(); return 0; }, 0);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Data exchange

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    std::optional<ScritturaControlli> guard;
    // The guard stands while the program writes to the controls; reading needs none.
    if (!bSaveAndValidate) guard.emplace(*this);
    DoDataExchange(&dx);
    // Fields exchanged before the one that failed have already changed their members; there is no
    // going back to the old values.
    return dx.m_bFailed ? FALSE : TRUE;
}

void CDialog::SetControlText(QWidget* w, const QString& text)
{
    if (!w) return;
    ScritturaControlli guard(*this);
    ::SetWindowText(w, text);
}

std::vector<QWidget*> CDialog::RadioGroup(int nID) const
{
    std::vector<QWidget*> out;
    // The id has to be that of a button; otherwise the result is empty. A button outside a
    // QButtonGroup is returned alone.
    auto* first = GetDlgItemAs<QAbstractButton>(nID);
    if (!first) return out;
    if (QButtonGroup* g = first->group()) {
        // The order is that in which the buttons joined the group, and DDX_Radio uses the position
        // in it as the member's value: adding buttons in another order changes the meaning of
        // stored values.
        const QList<QAbstractButton*> buttons = g->buttons();
        for (QAbstractButton* b : buttons)
            out.push_back(b);
    } else {
        out.push_back(first);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Controls

QWidget* CDialog::GetDlgItem(int nID) const
{
    // Registered controls come first, in order of registration, so of two with the same id the
    // earlier one is found. The search through all descendants is for widgets not registered yet.
    for (QWidget* c : m_controls) {
        if (GetDlgCtrlID(c) == nID) return c;
    }
    const QList<QWidget*> all = findChildren<QWidget*>();
    for (QWidget* c : all) {
        if (GetDlgCtrlID(c) == nID) return c;
    }
    return nullptr;
}

QString CDialog::GetDlgItemText(int nID) const
{
    return ::GetWindowText(GetDlgItem(nID));
}

void CDialog::SetDlgItemText(int nID, const QString& text)
{
    SetControlText(GetDlgItem(nID), text);
}

void CDialog::CheckDlgButton(int nID, UINT nCheck)
{
    auto* b = GetDlgItemAs<QAbstractButton>(nID);
    if (!b) return;
    // State 2, neither on nor off, exists for check boxes alone; on another button 2 counts as
    // checked.
    if (auto* cb = qobject_cast<QCheckBox*>(b); cb && nCheck == 2) {
        cb->setTristate(true);
        cb->setCheckState(Qt::PartiallyChecked);
        return;
    }
    b->setChecked(nCheck != 0);
}

UINT CDialog::IsDlgButtonChecked(int nID) const
{
    auto* b = GetDlgItemAs<QAbstractButton>(nID);
    if (!b) return 0;
    if (auto* cb = qobject_cast<QCheckBox*>(b); cb && cb->checkState() == Qt::PartiallyChecked) return 2;
    return b->isChecked() ? 1 : 0;
}

QWidget* CDialog::GetFocus() const
{
    QWidget* w = QApplication::focusWidget();
    // When another window has the focus, a message box for instance, the control this dialog would
    // give it back to is taken instead.
    if (!w || w->window() != this) w = focusWidget();
    if (!w || w->window() != this) return nullptr;
    // Climbs to the nearest widget that has an id: the line edit inside an editable list has none
    // of its own, so the answer is the list.
    for (QWidget* p = w; p && p != this; p = p->parentWidget()) {
        if (GetDlgCtrlID(p) != 0) return p;
    }
    return w;
}

void CDialog::GotoDlgCtrl(QWidget* pCtrl)
{
    if (!pCtrl) return;
    ui::FuocoDalProgramma(pCtrl);
    if (QLineEdit* le = ui::RigaDellaCasella(pCtrl)) ui::TornaAllaCasella(le);
}

void CDialog::NextDlgCtrl()
{
    focusNextChild();
}

void CDialog::PrevDlgCtrl()
{
    focusPreviousChild();
}

void CDialog::SetBackgroundColor(COLORREF cr)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)));
    setPalette(pal);
    setAutoFillBackground(true);
}

int CDialog::MessageBox(const QString& text, const QString& caption, UINT nType)
{
    return shell::Desktop::instance().messageBox(
        text, caption.isEmpty() ? shell::applicationTitle() : caption, nType);
}

void CDialog::RegisterControl(QWidget* w, int nID, const QString& caption)
{
    if (!w) return;
    SetDlgCtrlID(w, nID);
    // A null caption leaves the widget's text alone, while an empty one clears it. On the first
    // registration this comes before the wiring, so the starting text sends no EN_CHANGE.
    if (!caption.isNull()) ::SetWindowText(w, caption);
    if (std::find(m_controls.begin(), m_controls.end(), w) == m_controls.end()) {
        m_controls.push_back(w);
        // Without this a deleted control would stay in the list as a dangling pointer and
        // GetDlgItem would read it.
        connect(w, &QObject::destroyed, this, [this, w] {
            m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), w), m_controls.end());
        });
    }
    wireControl(w);
}

void CDialog::wireChildren()
{
    const QList<QWidget*> all = findChildren<QWidget*>();
    for (QWidget* c : all) {
        // Controls of a child dialog belong to that dialog and are left to it.
        if (GetDlgCtrlID(c) != 0 && !c->property("zlWired").toBool() && c->window() == this)
            RegisterControl(c, GetDlgCtrlID(c));
    }
}

void CDialog::wireControl(QWidget* w)
{
    // A control can come here twice, from RegisterControl and from wireChildren. A second
    // connection would send each of its commands twice.
    if (w->property("zlWired").toBool()) return;
    w->setProperty("zlWired", true);
    if (qobject_cast<QGroupBox*>(w) || qobject_cast<QLabel*>(w)) return;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        connect(b, &QAbstractButton::clicked, this, [this, b] {
            // The id is read at the click, not kept from the wiring, so a control that is given
            // another id later sends the new one. clicked does not come from setChecked, hence a
            // state written by the program sends no command.
            if (!m_bEnded) OnCommand(UINT(GetDlgCtrlID(b)), BN_CLICKED);
        });
        return;
    }
    // How the box answers the hand, by its kind.
    ui::PoliticaCasella(w);
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        connect(le, &QLineEdit::textChanged, this, [this, le] {
            // A line edit reports what the program writes as well as what is typed. The multi-line
            // boxes below keep silent while m_nWriting is above zero.
            if (!m_bEnded) OnCommand(UINT(GetDlgCtrlID(le)), EN_CHANGE);
        });
        // Watched before the window's focus handlers, so that it hears of a leaving after them
        // (filters run latest first): a leaving they refused is void for the box.
        SelezioneAlClic(le);
        le->installEventFilter(m_focusWatcher.get());
        StopDellaCasella(le);
        return;
    }
    if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        connect(pe, &QPlainTextEdit::textChanged, this, [this, pe] {
            if (!m_bEnded && m_nWriting == 0) OnCommand(UINT(GetDlgCtrlID(pe)), EN_CHANGE);
        });
        pe->installEventFilter(m_focusWatcher.get());
        StopDellaCasella(pe);
        return;
    }
    if (auto* te = qobject_cast<QTextEdit*>(w)) {
        connect(te, &QTextEdit::textChanged, this, [this, te] {
            if (!m_bEnded && m_nWriting == 0) OnCommand(UINT(GetDlgCtrlID(te)), EN_CHANGE);
        });
        te->installEventFilter(m_focusWatcher.get());
        return;
    }
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // activated comes from a choice of the user, not from setCurrentIndex, so filling or
        // setting a list in code sends no CBN_SELCHANGE.
        connect(cb, &QComboBox::activated, this, [this, cb] {
            if (!m_bEnded) OnCommand(UINT(GetDlgCtrlID(cb)), CBN_SELCHANGE);
        });
        // Typing into an editable list, also one made editable after this wiring: a typed
        // change leaves the line edit marked as modified, a text written by the program does not.
        connect(cb, &QComboBox::editTextChanged, this, [this, cb] {
            if (!m_bEnded && cb->lineEdit() && cb->lineEdit()->isModified())
                OnCommand(UINT(GetDlgCtrlID(cb)), CBN_EDITCHANGE);
        });
        cb->installEventFilter(m_focusWatcher.get());
        if (cb->isEditable()) StopDellaCasella(cb->lineEdit());
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Form helpers

QVBoxLayout* CDialog::RootLayout()
{
    if (!m_pRoot) m_pRoot = new QVBoxLayout(this);
    return m_pRoot;
}

QGridLayout* CDialog::NewGrid(QBoxLayout* into)
{
    auto* g = new QGridLayout;
    (into ? into : RootLayout())->addLayout(g);
    return g;
}

QHBoxLayout* CDialog::NewRow(QBoxLayout* into)
{
    auto* r = new QHBoxLayout;
    (into ? into : static_cast<QBoxLayout*>(RootLayout()))->addLayout(r);
    return r;
}

QGridLayout* CDialog::AddGroup(QBoxLayout* into, int nID, const QString& caption)
{
    auto* box = new QGroupBox;
    // The layout takes the widget before it is registered. Without a box of its own the control
    // goes into the root layout, which is made on first use.
    placeInBox(into ? into : RootLayout(), box, 0);
    RegisterControl(box, nID, caption);
    return new QGridLayout(box);
}

QGridLayout* CDialog::AddGroup(QGridLayout* grid, int row, int col, int nID, const QString& caption,
                               int rowSpan, int colSpan)
{
    auto* box = new QGroupBox;
    placeInGrid(grid, row, col, box, rowSpan, colSpan);
    RegisterControl(box, nID, caption);
    return new QGridLayout(box);
}

QWidget* CDialog::AddControl(QGridLayout* grid, int row, int col, int nID, CtrlKind kind,
                             const QString& caption, int rowSpan, int colSpan)
{
    QWidget* w = createControl(kind, caption);
    placeInGrid(grid, row, col, w, rowSpan, colSpan);
    RegisterControl(w, nID, kind == CtrlKind::Static ? stripMnemonics(caption) : caption);
    return w;
}

QWidget* CDialog::AddControl(QBoxLayout* box, int nID, CtrlKind kind, const QString& caption, int stretch)
{
    QWidget* w = createControl(kind, caption);
    placeInBox(box ? box : RootLayout(), w, stretch);
    RegisterControl(w, nID, kind == CtrlKind::Static ? stripMnemonics(caption) : caption);
    return w;
}

// The caption is not used here: RegisterControl sets it afterwards, through SetWindowText.
QWidget* CDialog::createControl(CtrlKind kind, const QString&)
{
    switch (kind) {
    case CtrlKind::Static:
        return new ui::Etichetta;
    case CtrlKind::Edit:
        return new QLineEdit;
    case CtrlKind::MultiEdit: {
        auto* e = new QPlainTextEdit;
        // Tab leaves the box, as in the other fields, instead of writing a tab into the text.
        e->setTabChangesFocus(true);
        return e;
    }
    case CtrlKind::Button:
        return new QPushButton;
    case CtrlKind::CheckBox:
        return new QCheckBox;
    case CtrlKind::RadioGroup:
    case CtrlKind::Radio: {
        auto* r = new QRadioButton;
        // RadioGroup opens a new group and Radio joins the last one opened: RadioGroup, Radio,
        // Radio gives one group with positions 0, 1 and 2. A Radio that comes before any group
        // opens one itself.
        if (kind == CtrlKind::RadioGroup || !m_pLastRadioGroup) m_pLastRadioGroup = new QButtonGroup(this);
        m_pLastRadioGroup->addButton(r);
        return r;
    }
    case CtrlKind::ComboList: {
        auto* c = new QComboBox;
        ui::TendinaSottoCasella(c);
        return c;
    }
    case CtrlKind::ComboEdit: {
        auto* c = new QComboBox;
        c->setEditable(true);
        KeepTypedText(c);
        return c;
    }
    case CtrlKind::GroupBox:
        return new QGroupBox;
    }
    return new QWidget;
}

void CDialog::placeInGrid(QGridLayout* grid, int row, int col, QWidget* w, int rowSpan, int colSpan)
{
    if (grid)
        grid->addWidget(w, row, col, rowSpan, colSpan);
    else
        w->setParent(this);
}

void CDialog::placeInBox(QBoxLayout* box, QWidget* w, int stretch)
{
    if (box)
        box->addWidget(w, stretch);
    else
        w->setParent(this);
}

void CDialog::SetTabOrder(std::initializer_list<int> ids)
{
    // All the ids are kept, also those with no control yet: InitDialog looks them up again when it
    // needs a first field.
    m_tabOrder.assign(ids.begin(), ids.end());
    QWidget* prev = nullptr;
    for (int id : ids) {
        QWidget* w = GetDlgItem(id);
        // A missing control is skipped and the chain goes on: with 1, 2, 3 and no control 2, Tab
        // goes from 1 to 3.
        if (!w) continue;
        if (prev) QWidget::setTabOrder(prev, w);
        prev = w;
    }
}

// ---------------------------------------------------------------------------------------------
// Text of controls

QString GetWindowText(const QWidget* w)
{
    if (!w) return QString();
    // A multi-line edit gives its lines joined by "\r\n", as the stored texts have them. A box
    // still holding what the program wrote gives back the text it was given, whole.
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(w)) {
        QString t = pe->toPlainText();
        // Intero gives the stored text back when the box still shows what was written from it;
        // else the shown text, with its line ends turned back, is the answer.
        if (auto intero = testointero::Intero(w, t)) return *intero;
        return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }
    if (auto* te = qobject_cast<const QTextEdit*>(w)) {
        QString t = te->toPlainText();
        if (auto intero = testointero::Intero(w, t)) return *intero;
        return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }
    if (auto* le = qobject_cast<const QLineEdit*>(w)) {
        QString t = le->text();
        if (auto intero = testointero::Intero(w, t)) return *intero;
        return t;
    }
    if (auto* cb = qobject_cast<const QComboBox*>(w)) {
        QString t = cb->currentText();
        // A plain list has no text of its own: what it shows is the chosen item.
        if (cb->isEditable())
            if (auto intero = testointero::Intero(w, t)) return *intero;
        return t;
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        const QVariant raw = l->property(kRawText);
        bool tagliato = false;
        // The stored text counts while the label still shows what it gives: "A && B" is stored and
        // "A & B" shown. If someone called setText on the label directly the two differ, and the
        // shown text is returned.
        return raw.isValid() && testointero::Mostrato(raw.toString(), false, &tagliato)
                                        .replace(QStringLiteral("&&"), QStringLiteral("&")) == l->text()
                   ? raw.toString()
                   : l->text();
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    if (w->isWindow()) return w->windowTitle();
    // Other widgets are read through a property named "text" if they have one, else by their
    // title. SetWindowText follows the same order, so that what is written can be read back.
    const QVariant v = w->property("text");
    if (v.isValid()) return v.toString();
    return w->windowTitle();
}

void SetWindowText(QWidget* w, const QString& text)
{
    if (!w) return;
    // Writing back the text a box already shows changes nothing: the caret and the selection stay
    // where the user left them (windows write their boxes back on every keystroke).
    // A box shows a text beyond its reach by its first part (testointero), and remembers what it
    // was given for as long as the user leaves it as it is.
    bool tagliato = false;
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
        QString t = testointero::Mostrato(text, false, &tagliato);
        // The pair goes first: a lone "\r" replaced before it would turn "\r\n" into two line
        // ends. The box gives its text with "\n", so without this the comparison below would find
        // a difference at every line end.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QString letto;
        if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
            if (pe->toPlainText() != t) pe->setPlainText(t);
            // Read back from the box, not taken from t: the box may keep something else than it
            // was given, and what is remembered must match what it will give later.
            letto = pe->toPlainText();
        } else {
            auto* te = static_cast<QTextEdit*>(w);
            if (te->toPlainText() != t) te->setPlainText(t);
            letto = te->toPlainText();
        }
        testointero::Ricorda(w, text, letto, QString(letto).replace(QLatin1Char('\n'), QStringLiteral("\r\n")),
                             tagliato);
        return;
    }
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        const QString t = testointero::Mostrato(text, true, &tagliato);
        // setText on a line edit sends EN_CHANGE. Leaving an equal text alone keeps a handler that
        // writes its fields back from setting itself off again.
        if (le->text() != t) le->setText(t);
        // A figure a number box shows in its own form is the box's text, no stored one.
        QString cifra;
        auto* n = dynamic_cast<NumberTextSource*>(w);
        if (n && n->NumberText(&cifra))
            testointero::Ricorda(w, le->text(), le->text(), le->text(), false);
        else
            testointero::Ricorda(w, text, le->text(), le->text(), tagliato);
        return;
    }
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        if (cb->isEditable()) {
            const QString t = testointero::Mostrato(text, true, &tagliato);
            if (cb->currentText() != t) cb->setEditText(t);
            testointero::Ricorda(w, text, cb->currentText(), cb->currentText(), tagliato);
        } else if (const int i = cb->findText(text, Qt::MatchFixedString); i >= 0) {
            cb->setCurrentIndex(i);
        }
        return;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(text);
        return;
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // A static text shows "&&" as one '&'; the text as set is what reading it gives back.
        l->setProperty(kRawText, text);
        l->setText(testointero::Mostrato(text, false, &tagliato).replace(QStringLiteral("&&"), QStringLiteral("&")));
        return;
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(text);
        return;
    }
    if (w->isWindow()) {
        w->setWindowTitle(text);
        return;
    }
    if (w->property("text").isValid()) {
        w->setProperty("text", text);
        return;
    }
    w->setWindowTitle(text);
}

// ---------------------------------------------------------------------------------------------
// Data exchange by control id

namespace {

QWidget* ddxControl(CDataExchange* pDX, int nIDC)
{
    // After a failure the remaining exchange calls do nothing, so the user gets one message and
    // the focus stays on the first wrong field.
    if (pDX->m_bFailed) return nullptr;
    // DDV_MaxChars finds its control by this id, so it has to follow the DDX call of the same
    // field directly.
    pDX->m_idLastControl = nIDC;
    QWidget* w = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    // A missing control is logged and is no failure: the member keeps its value and the exchange
    // goes on.
    if (!w) qWarning("DDX: no control %d in %s", nIDC, typeid(*pDX->m_pDlgWnd).name());
    return w;
}

void ddxFail(CDataExchange* pDX, QWidget* w, const QString& message)
{
    // The message comes before the focus is moved, because the message box takes the focus while
    // it is open.
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->m_pDlgWnd->GotoDlgCtrl(w);
    pDX->Fail();
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, QString& value)
{
    QWidget* w = ddxControl(pDX, nIDC);
    if (!w) return;
    if (pDX->m_bSaveAndValidate) {
        value = GetWindowText(w);
        // A number box may replace the text as shown by its number: "1.500" in the box gives
        // "1500" to the member.
        if (auto* n = dynamic_cast<NumberTextSource*>(w)) n->NumberText(&value);
        return;
    }
    // A number box that holds the member's number as typed ("1.500" for 1500), or the text being
    // typed that the member was read from, is left as it is; so is a text the box refuses, which
    // gave its member nothing: it stands until the clerk corrects it.
    if (auto* n = dynamic_cast<NumberTextSource*>(w)) {
        const QString testo = GetWindowText(w);
        QString t = testo;
        const bool bNumero = n->NumberText(&t);
        // With the member "1500" and the box "1.500", t becomes "1500" and nothing is written. An
        // empty member matches just when the box refused its text: t is then empty and testo is
        // not. In other cases the empty value is written and clears the box.
        if (t == value && (!value.isEmpty() || (!bNumero && t != testo))) return;
    }
    pDX->m_pDlgWnd->SetControlText(w, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    QWidget* w = ddxControl(pDX, nIDC);
    if (!w) return;
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetControlText(w, QString::number(value));
        return;
    }
    bool ok = false;
    // Spaces around the number are allowed. An empty box, a "1.500" or a number too large for an
    // int fails, and the member keeps its old value.
    const int v = GetWindowText(w).trimmed().toInt(&ok);
    if (!ok) {
        ddxFail(pDX, w, QStringLiteral("Immettere un numero intero."));
        return;
    }
    value = v;
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    QWidget* w = ddxControl(pDX, nIDC);
    if (!w) return;
    if (!pDX->m_bSaveAndValidate) {
        // Fifteen digits show 0.1 as "0.1"; seventeen would show 0.10000000000000001.
        pDX->m_pDlgWnd->SetControlText(w, QString::number(value, 'g', 15));
        return;
    }
    const QString t = GetWindowText(w).trimmed();
    bool ok = false;
    double v = t.toDouble(&ok);
    // One comma without a point is taken as the decimal sign: "3,5" gives 3.5, and "1,234" gives
    // 1.234. "1.234,5" has both and is refused, since no thousands separators are read.
    if (!ok && t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
        v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) {
        ddxFail(pDX, w, QStringLiteral("Immettere un numero."));
        return;
    }
    value = v;
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    QWidget* w = ddxControl(pDX, nIDC);
    auto* b = qobject_cast<QAbstractButton*>(w);
    // Also left here when the control was not found or is not a button; the member stays as it is.
    if (!b) return;
    auto* cb = qobject_cast<QCheckBox*>(b);
    if (pDX->m_bSaveAndValidate) {
        if (cb)
            value = cb->checkState() == Qt::PartiallyChecked ? 2 : (cb->isChecked() ? 1 : 0);
        else
            value = b->isChecked() ? 1 : 0;
        return;
    }
    if (cb && value == 2) {
        // The third state is allowed on the box just when a member asks for it, and from then on
        // the user can choose it too.
        cb->setTristate(true);
        cb->setCheckState(Qt::PartiallyChecked);
    } else {
        b->setChecked(value != 0);
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    if (!ddxControl(pDX, nIDC)) return;
    const std::vector<QWidget*> group = pDX->m_pDlgWnd->RadioGroup(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // -1 stands for no option chosen; otherwise the value is the button's position in the
        // group, from 0.
        value = -1;
        for (size_t i = 0; i < group.size(); ++i) {
            if (static_cast<QAbstractButton*>(group[i])->isChecked()) {
                value = int(i);
                break;
            }
        }
        return;
    }
    auto* first = static_cast<QAbstractButton*>(group.front());
    QButtonGroup* g = first->group();
    // An exclusive group cannot be emptied; -1 leaves every option clear.
    const bool exclusive = g && g->exclusive();
    if (g) g->setExclusive(false);
    for (size_t i = 0; i < group.size(); ++i) {
        auto* b = static_cast<QAbstractButton*>(group[i]);
        const bool autoEx = b->autoExclusive();
        // Buttons with autoExclusive refuse to be cleared when they are the chosen one, so it is
        // lifted around the change and put back. A value outside the group matches no position and
        // clears all, as -1 does.
        b->setAutoExclusive(false);
        b->setChecked(int(i) == value);
        b->setAutoExclusive(autoEx);
    }
    if (g) g->setExclusive(exclusive);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, QString& value)
{
    auto* cb = qobject_cast<QComboBox*>(ddxControl(pDX, nIDC));
    if (!cb) return;
    if (pDX->m_bSaveAndValidate) {
        value = cb->currentText();
        return;
    }
    if (cb->isEditable()) {
        pDX->m_pDlgWnd->SetControlText(cb, value);
        return;
    }
    // A list: the first item that starts with the text, ignoring case; else unchanged.
    if (value.isEmpty()) {
        cb->setCurrentIndex(-1);
        return;
    }
    for (int i = 0; i < cb->count(); ++i) {
        // With Milano, Roma and Rovigo in the list, "ro" chooses Roma, the first that fits.
        if (cb->itemText(i).startsWith(value, Qt::CaseInsensitive)) {
            cb->setCurrentIndex(i);
            return;
        }
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* cb = qobject_cast<QComboBox*>(ddxControl(pDX, nIDC));
    if (!cb) return;
    // Written back, an index outside the list becomes -1, no choice: with 3 items 0 to 2 are kept
    // and 3 gives -1.
    if (pDX->m_bSaveAndValidate)
        index = cb->currentIndex();
    else
        cb->setCurrentIndex(index >= 0 && index < cb->count() ? index : -1);
}

void DDV_MaxChars(CDataExchange* pDX, const QString& value, int nChars)
{
    if (pDX->m_bFailed) return;
    QWidget* w = pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl);
    // While the members are being written the box gets its limit, so that typing is held to it;
    // the length is checked when they are read.
    if (!pDX->m_bSaveAndValidate) {
        if (auto* le = qobject_cast<QLineEdit*>(w)) LimitaCasella(le, nChars);
        else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) LimitaTesto(pe, nChars);
        return;
    }
    auto* le = qobject_cast<QLineEdit*>(w);
    // A stored text the user has left as it is goes back as it came, whatever its length.
    if (testointero::Intatto(w, value)) return;
    // A line edit has its own measure. For other boxes the length itself counts: with a limit of
    // 10, 10 characters pass and 11 are refused. By then the member already holds the long text,
    // since its DDX call has run.
    if (le ? !TestoNelloStop(le, value, nChars) : value.size() > nChars)
        ddxFail(pDX, w, MessaggioTestoTroppoLungo(NomeCasella(w), nChars, int(value.size())));
}
