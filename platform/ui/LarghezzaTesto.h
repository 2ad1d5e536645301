// How wide a box that shows a stored text asks its window to be: a text of any length (a code or
// a name of thousands of characters another program wrote) never widens a window past its screen.
#pragma once

#include <QSize>

class QWidget;

namespace ui {

// The size hint `hint` of `pCasella`, its width kept within what a text may ask: at most half
// of its screen's available width for the size it prefers, and at most the width of a long name
// (80 average characters, a client's) for the least it takes. A text narrower than that keeps
// its own width; what a box is given beyond its hint it still takes.
QSize LarghezzaDelTesto(const QWidget* pCasella, QSize hint, bool bMinima);

} // namespace ui

#include <QLabel>

namespace ui {

// The dialog's static text: a caption, or a stored text the window shows (a code under the
// list, a name in a panel), which asks for its width as LarghezzaDelTesto says.
class Etichetta : public QLabel
{
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return LarghezzaDelTesto(this, QLabel::sizeHint(), false); }
    QSize minimumSizeHint() const override { return LarghezzaDelTesto(this, QLabel::minimumSizeHint(), true); }
};

} // namespace ui
