// Custom window messages and their synchronous delivery to a dialog, plus the key messages,
// virtual keys and notification codes that the windows' handlers test.
// A control sends a message to the dialog that holds it; the dialog's handler answers at once.
#pragma once

#include "platform/shell/WinTypes.h"

#include <cstdint>

class QObject;
class QWidget;

using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using SHORT = short;

constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_QS_DATECHANGE = 0x83AB;
constexpr UINT WM_QS_PRINTPAGE = 0x83FA;
constexpr UINT WM_QS_LISTEDITBEGIN = 0x83FC;
constexpr UINT WM_QS_LISTEDITEND = 0x83FD;
constexpr UINT NM_QS_LABELCLICK = 0x8200;

// Command notification codes (high word of WM_COMMAND's wParam).
constexpr UINT BN_CLICKED = 0;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;

// The help button of every window.
constexpr int ID_HELP = 57670;

// Virtual keys.
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_SNAPSHOT = 0x2C;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
constexpr int VK_F5 = 0x74;
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
constexpr int VK_F8 = 0x77;
constexpr int VK_F9 = 0x78;
constexpr int VK_F10 = 0x79;
constexpr int VK_F11 = 0x7A;
constexpr int VK_F12 = 0x7B;

constexpr WPARAM MAKEWPARAM(UINT lo, UINT hi)
{
    return WPARAM((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}
constexpr UINT LOWORD(std::uintptr_t v)
{
    return UINT(v & 0xFFFF);
}
constexpr UINT HIWORD(std::uintptr_t v)
{
    return UINT((v >> 16) & 0xFFFF);
}

// Header of a WM_NOTIFY notification (lParam points at it).
struct NMHDR
{
    QWidget* hwndFrom = nullptr;
    UINT idFrom = 0;
    UINT code = 0;
};

// A key message as PreTranslateMessage sees it. hwnd is the control that has the focus (the
// nearest widget with a control id), or the window itself.
struct MSG
{
    QWidget* hwnd = nullptr;
    UINT message = 0;  // WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP
    WPARAM wParam = 0; // virtual key, or the character for WM_CHAR
    LPARAM lParam = 0; // repeat count 1; bit 29 Alt held; bits 30-31 set on key-up
};

// Anything that answers window messages: the dialog base, controls, and test recorders.
class MessageTarget
{
public:
    virtual ~MessageTarget() = default;
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// Anything that wants to see key messages before the focused control does: the dialog base and
// the controls that filter keys. They are asked from the focused widget up to its window;
// TRUE swallows the key.
class PreTranslateTarget
{
public:
    virtual ~PreTranslateTarget() = default;
    virtual BOOL PreTranslateMessage(MSG* pMsg) = 0;
};

// Delivers a message to the first MessageTarget found from `target` up its parent chain.
// Returns the handler's answer, or 0 when nothing answers.
LRESULT SendMessage(QObject* target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Same, addressed directly to a target.
LRESULT SendMessage(MessageTarget* target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Control ids: every control placed on a dialog carries the id its window gives it.
int GetDlgCtrlID(const QWidget* control);
void SetDlgCtrlID(QWidget* control, int id);

// A control tells its dialog of an event: WM_COMMAND with the control's id and `code`, sent to the
// first MessageTarget above the control.
LRESULT NotifyParent(QWidget* control, UINT code);

// State of a key while a key message is handled (the event's modifiers) or else now:
// negative when held. Knows VK_SHIFT, VK_CONTROL and VK_MENU.
SHORT GetKeyState(int nVirtKey);

// Virtual key of a Qt key (0 when it has none).
int VirtualKeyFromQt(int qtKey);

// A press of Print Screen given to the focused window, as the keyboard would (key-down only).
void SendPrintScreenKeyDown();
