// A key pressed in a dialog's control as the dialog's message filter sees it: true when the dialog
// took it.
#pragma once

#include "platform/ui/Dialog.h"

inline BOOL TastoNelDialogo(CDialog& d, int idFocus, int vk)
{
    MSG m;
    m.hwnd = d.GetDlgItem(idFocus);
    m.message = WM_KEYDOWN;
    m.wParam = WPARAM(vk);
    return d.PreTranslateMessage(&m);
}
