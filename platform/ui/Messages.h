// Custom window messages and their synchronous delivery to a dialog.
// A control sends a message to the dialog that holds it; the dialog's handler answers at once.
#pragma once

#include "platform/shell/WinTypes.h"

class QObject;
class QWidget;

constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_QS_DATECHANGE = 0x83AB;
constexpr UINT WM_QS_PRINTPAGE = 0x83FA;
constexpr UINT WM_QS_LISTEDITBEGIN = 0x83FC;
constexpr UINT WM_QS_LISTEDITEND = 0x83FD;
constexpr UINT NM_QS_LABELCLICK = 0x8200;

// Header of a WM_NOTIFY notification (lParam points at it).
struct NMHDR
{
    QWidget* hwndFrom = nullptr;
    UINT idFrom = 0;
    UINT code = 0;
};

// Anything that answers window messages: the dialog base, and test recorders.
class MessageTarget
{
public:
    virtual ~MessageTarget() = default;
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// Delivers a message to the first MessageTarget found from `target` up its parent chain.
// Returns the handler's answer, or 0 when nothing answers.
LRESULT SendMessage(QObject* target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Same, addressed directly to a target.
LRESULT SendMessage(MessageTarget* target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Control ids: every control placed on a dialog carries the id its window gives it.
int GetDlgCtrlID(const QWidget* control);
void SetDlgCtrlID(QWidget* control, int id);
