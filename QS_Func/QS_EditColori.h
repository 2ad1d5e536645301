// The backgrounds of the program's edit boxes by state: yellow while it has the focus, pale
// yellow normally, pale pink when read-only. Shared by the single-line, multi-line and date boxes.
#pragma once

#include "GetColorByIndex.h"

#include <QPalette>
#include <QWidget>

struct QS_EditColori
{
    QColor crFocus = QColorFromRef(RGB(255, 255, 0));
    QColor crNormal = QColorFromRef(RGB(255, 255, 150));
    QColor crReadOnly = QColorFromRef(RGB(255, 240, 240));

    // The colour of box `w` in its present state.
    QColor Corrente(const QWidget* w, bool bReadOnly) const
    {
        if (w->hasFocus() && w->isEnabled() && !bReadOnly) return crFocus;
        return bReadOnly ? crReadOnly : crNormal;
    }

    // Paints the box's field in `c` in every state; with `bFinestra` its window role too.
    static void Applica(QWidget* w, const QColor& c, bool bFinestra)
    {
        QPalette p = w->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(group, QPalette::Base, c);
            if (bFinestra) p.setColor(group, QPalette::Window, c);
        }
        w->setPalette(p);
    }
};
