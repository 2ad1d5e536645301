// A window opened through the real X server as the office opens it: initialised, shown and
// active, its opening timer fired, a list it drops down at the opening closed. The window is kept
// in `finestra` (the scene's), which ends it.
#pragma once

#include "XReale.h"

#include "platform/ui/Dialog.h"

#include <QApplication>

#include <memory>

namespace xreale {

template <class D> D* ApriFinestra(std::unique_ptr<CDialog>& finestra, std::unique_ptr<D> d, UINT_PTR timer = 6)
{
    D* p = d.get();
    finestra = std::move(d);
    p->InitDialog();
    if (!MostraAttiva(p)) return nullptr;
    p->FireTimer(timer);
    Attendi();
    if (QApplication::activePopupWidget()) Tasto(Qt::Key_Escape);
    return p;
}

} // namespace xreale
