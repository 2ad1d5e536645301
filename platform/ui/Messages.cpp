/*
 * Gives Qt widgets Win32-style messages, control ids and virtual keys. A control's event goes
 * through NotifyParent, which packs its id and a code into WM_COMMAND and passes it to
 * SendMessage, so the handler has run by the time the call returns. The ids sit in one table
 * shared by the whole program, and a control must be given its id before it notifies, or its
 * dialog receives id 0. Keys are translated by VirtualKeyFromQt, while a simulated Print Screen is
 * queued rather than sent.
 */
#include "Messages.h"

#include "KeyFilter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QObject>
#include <QVariant>
#include <QWidget>

LRESULT SendMessage(QObject* target, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The climb starts at `target` itself and ends at the first MessageTarget even when that one
    // answers 0, so those further up never hear the message.
    for (QObject* o = target; o; o = o->parent()) {
        if (auto* t = dynamic_cast<MessageTarget*>(o)) return t->WindowProc(message, wParam, lParam);
    }
    return 0;
}

LRESULT SendMessage(MessageTarget* target, UINT message, WPARAM wParam, LPARAM lParam)
{
    return target ? target->WindowProc(message, wParam, lParam) : 0;
}

namespace {

// Each control's id by control, read at every look-up of a window's controls: a property read
// by name costs a search of the class's properties first. Kept until the control goes (never
// freed itself, so that controls outliving it at exit still find it).
QHash<const QObject*, int>& IdControlli()
{
    static auto* ids = new QHash<const QObject*, int>;
    return *ids;
}

} // namespace

int GetDlgCtrlID(const QWidget* control)
{
    if (!control) return 0;
    return IdControlli().value(control, 0);
}

void SetDlgCtrlID(QWidget* control, int id)
{
    if (!control) return;
    QHash<const QObject*, int>& ids = IdControlli();
    // Connected only with the first id, so a changed id adds no second connection. Without the
    // removal, a later control created at the same address would inherit the old id.
    if (!ids.contains(control))
        QObject::connect(control, &QObject::destroyed, [](QObject* o) { IdControlli().remove(o); });
    ids.insert(control, id);
    // GetDlgCtrlID reads only the table, so writing this property elsewhere does not change the
    // id.
    control->setProperty("ctrlId", id);
}

LRESULT NotifyParent(QWidget* control, UINT code)
{
    if (!control) return 0;
    // Starting from the parent keeps a control that is itself a MessageTarget from receiving its
    // own notice. The id keeps its low 16 bits: 57670 (0xE146) with EN_CHANGE (0x0300) travels as
    // 0x0300E146.
    return SendMessage(control->parent(), WM_COMMAND, MAKEWPARAM(UINT(GetDlgCtrlID(control)), code),
                       LPARAM(control));
}

SHORT GetKeyState(int nVirtKey)
{
    Qt::KeyboardModifiers mods;
    if (!KeyFilter::currentModifiers(&mods)) mods = QGuiApplication::queryKeyboardModifiers();
    bool held = false;
    switch (nVirtKey) {
    case VK_SHIFT:
        held = mods & Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        held = mods & Qt::ControlModifier;
        break;
    case VK_MENU:
        held = mods & Qt::AltModifier;
        break;
    default:
        break;
    }
    // 0x8000 in a 16-bit SHORT is -32768, so both a test for negative and a test of the high bit
    // work.
    return held ? SHORT(0x8000) : SHORT(0);
}

int VirtualKeyFromQt(int k)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k; // 'A'..'Z'
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return k; // '0'..'9'
    // F5 lies 4 past F1, giving 0x70 + 4 = 0x74, which is VK_F5.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return VK_F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; a handler tells the two apart with GetKeyState(VK_SHIFT).
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Print:
        return VK_SNAPSHOT;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Plus:
        return 0xBB;
    case Qt::Key_Comma:
        return 0xBC;
    case Qt::Key_Minus:
        return 0xBD;
    case Qt::Key_Period:
        return 0xBE;
    default:
        return 0;
    }
}

void SendPrintScreenKeyDown()
{
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) return;
    // Queued, as the keyboard would deliver it: the caller's own key is still being handled.
    QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Print, Qt::NoModifier));
}
