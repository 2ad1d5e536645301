#include "KeyFilter.h"

#include "platform/dao/Dao.h"

#include "Messages.h"
#include "RicercaLista.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QVariant>
#include <QWidget>

namespace {

// Modifiers of the key in hand, for GetKeyState.
int g_depth = 0;
Qt::KeyboardModifiers g_mods;

// Qt hands an ignored key to each parent in turn, and application filters see every step.
// The first sight of an event is its real delivery; a later sight of the same event at the
// parent of the previous receiver is only its propagation.
const QEvent* g_lastEvent = nullptr;
QPointer<QObject> g_lastReceiver;

// A key whose settle of a list's typing was refused, or stopped with the change in sight: nothing
// else of it may act, neither its press (when the settle came at the shortcut's turn, before the
// press) nor its release (Print Screen prints on the release).
struct TastoUsato
{
    int nTasto = 0;
    Qt::KeyboardModifiers mods;
    quint64 tempo = 0;
    bool bPressione = false; // its press is still to come
    bool bRilascio = false;  // its release is still to come
    QPointer<QWidget> finestra;

    void Segna(const QKeyEvent* key, QWidget* w, bool bPressioneDaVenire)
    {
        nTasto = key->key();
        mods = key->modifiers();
        tempo = key->timestamp();
        bPressione = bPressioneDaVenire;
        bRilascio = true;
        finestra = w ? w->window() : nullptr;
    }
    // Whether `key`, seen in `w`, is what is left of the key: it goes no further.
    bool Consuma(const QKeyEvent* key, const QWidget* w)
    {
        if (key->type() == QEvent::KeyPress) {
            if (bPressione && key->key() == nTasto && key->modifiers() == mods && key->timestamp() == tempo) {
                bPressione = false;
                return true;
            }
            // The clerk's next key in the window: a release that never came here (a message box
            // took it) is not waited for any longer.
            if (w && w->window() == finestra) bPressione = bRilascio = false;
            return false;
        }
        if (!bRilascio || key->key() != nTasto || key->isAutoRepeat()) return false;
        bRilascio = false;
        return true;
    }
};
TastoUsato g_usato;

UINT charCode(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers();
    const int k = key->key();
    if ((mods & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z) return UINT(k - Qt::Key_A + 1);
    // Ctrl+Enter types a line feed.
    if ((mods & Qt::ControlModifier) && (k == Qt::Key_Return || k == Qt::Key_Enter)) return 10;
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    default:
        break;
    }
    if (mods & Qt::ControlModifier) return 0;
    const QString text = key->text();
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F) return 0;
    return text.at(0).unicode();
}

QWidget* controlOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (GetDlgCtrlID(p) != 0) return p;
        if (p->isWindow()) break;
    }
    return w;
}

// Asks each PreTranslateTarget from `w` up to its window. TRUE: swallowed.
bool walk(QWidget* w, MSG& msg)
{
    QPointer<QWidget> guard(w);
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* t = dynamic_cast<PreTranslateTarget*>(p)) {
            // A database error the key handler let through: shown, and the key is used.
            try {
                if (t->PreTranslateMessage(&msg)) return true;
            } catch (const CDaoException& e) {
                e.ReportError();
                return true;
            }
        }
        if (!guard || p->isWindow()) break;
    }
    return false;
}

// A box that only shows a figure leaves the Tab chain, and keeps the mouse (to select and
// copy): Tab and Shift+Tab pass only the boxes the clerk can type in. Editable again, it gets
// back the policy it had.
void TabSoloSeScrivibile(QWidget* w)
{
    // The line inside a date or spin box follows its box.
    if (QWidget* p = w->parentWidget(); p && p->focusProxy() == w) return;
    static const char* const kPolitica = "zl_tab_politica";
    const QVariant salvata = w->property(kPolitica);
    if (w->property("readOnly").toBool()) {
        const Qt::FocusPolicy politica = w->focusPolicy();
        if (!salvata.isValid() && (politica & Qt::TabFocus)) {
            w->setProperty(kPolitica, int(politica));
            w->setFocusPolicy((politica & Qt::ClickFocus) ? Qt::ClickFocus : Qt::NoFocus);
        }
    } else if (salvata.isValid()) {
        w->setFocusPolicy(Qt::FocusPolicy(salvata.toInt()));
        w->setProperty(kPolitica, QVariant());
    }
}

} // namespace

void KeyFilter::ensureInstalled()
{
    static KeyFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new KeyFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

bool KeyFilter::currentModifiers(Qt::KeyboardModifiers* mods)
{
    if (g_depth == 0) return false;
    *mods = g_mods;
    return true;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ReadOnlyChange) {
        if (watched->isWidgetType()) TabSoloSeScrivibile(static_cast<QWidget*>(watched));
        return false;
    }
    if (type == QEvent::Shortcut) {
        // A button's Alt+letter presses it at once, as a click does. Qt's press waits 100 ms to
        // be seen, and the keys typed meanwhile reach the box that has the focus (an archive's
        // list, where they search) instead of the window the button opens.
        auto* b = qobject_cast<QAbstractButton*>(watched);
        if (!b || static_cast<QShortcutEvent*>(event)->isAmbiguous() || !b->isEnabled()) return false;
        b->click();
        return true;
    }
    if (type == QEvent::ShortcutOverride) {
        g_lastEvent = nullptr;
        // A command key (a button's Alt+letter, Ctrl or an F key) is asked first whether the
        // focused widget takes it, before it may run a button as its shortcut: a list holding
        // typing settles it now, as a command. Refused, or stopped with a change in sight, the key
        // is kept from the shortcuts (the widget takes it) and its press and release go nowhere.
        auto* w = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (!w || ui::TastoDellaLista(key, false) != ui::TastoLista::Comando) return false;
        QPointer<QWidget> guardia(w);
        if (!ui::SceltaAlTasto(key, w)) return false;
        g_usato.Segna(key, guardia, true);
        event->accept();
        return true;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    if (event == g_lastEvent && g_lastReceiver &&
        w == qobject_cast<QWidget*>(g_lastReceiver)->parentWidget()) {
        g_lastReceiver = watched;
        return false;
    }
    const bool swallowed = handleKey(w, static_cast<QKeyEvent*>(event));
    // Set after handling: a handler may have sent keys of its own meanwhile.
    g_lastEvent = event;
    g_lastReceiver = watched;
    return swallowed;
}

bool KeyFilter::handleKey(QWidget* receiver, QKeyEvent* key)
{
    const bool press = key->type() == QEvent::KeyPress;
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool alt = mods & Qt::AltModifier;
    const int vk = VirtualKeyFromQt(key->key());

    struct Depth
    {
        Qt::KeyboardModifiers saved = g_mods;
        Depth(Qt::KeyboardModifiers m) { ++g_depth, g_mods = m; }
        ~Depth() { --g_depth, g_mods = saved; }
    } depth(mods);

    if (g_usato.Consuma(key, receiver)) return true;
    // A choice typed into a list is settled (or given up, Esc) before any window acts on the key;
    // a key that settles nothing, or whose settle the window must show first, goes no further.
    if (press) {
        QPointer<QWidget> guardia(receiver);
        if (ui::SceltaAlTasto(key, receiver)) {
            if (ui::TastoDellaLista(key, false) == ui::TastoLista::Comando) g_usato.Segna(key, guardia, false);
            return true;
        }
        if (!guardia) return true;
    }
    QPointer<QWidget> window = receiver->window();
    MSG msg;
    msg.hwnd = controlOf(receiver);
    msg.wParam = WPARAM(vk);
    msg.lParam = 1 | (alt ? (1 << 29) : 0);
    if (press) {
        msg.message = (alt || vk == VK_F10) ? WM_SYSKEYDOWN : WM_KEYDOWN;
    } else {
        msg.message = (alt || vk == VK_F10) ? WM_SYSKEYUP : WM_KEYUP;
        msg.lParam |= LPARAM(3u << 30);
    }
    if (vk != 0 && walk(receiver, msg)) return true;
    if (!press) return false;
    if (const UINT ch = alt ? 0 : charCode(key)) {
        MSG chMsg = msg;
        chMsg.message = WM_CHAR;
        chMsg.wParam = ch;
        if (walk(receiver, chMsg)) return true;
    }
    if (vk == VK_F1 && window) {
        SendMessage(static_cast<QObject*>(window.data()), WM_HELP);
        return true;
    }
    return false;
}
