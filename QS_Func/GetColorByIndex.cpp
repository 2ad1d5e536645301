/*
 * Turns a palette index into a COLORREF through a single switch. The six DEF_ indexes are looked
 * up in the application's QPalette, and the remaining ones give constants written into the switch.
 * No state is kept between calls, so a caller that stores the index rather than the colour follows
 * a changed scheme.
 */
#include "GetColorByIndex.h"

#include <QApplication>
#include <QPalette>

namespace {

// Alpha is dropped: a translucent palette colour comes out as its bare red, green and blue.
COLORREF fromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// The desktop's colours are read at each call so that a changed scheme shows at the next repaint.
COLORREF systemColor(QPalette::ColorGroup group, QPalette::ColorRole role)
{
    return fromQColor(QApplication::palette().color(group, role));
}

} // namespace

COLORREF GetColorByIndex(unsigned int nIndex)
{
    switch (nIndex) {
    case DEF_BACKGROUND:
        return systemColor(QPalette::Active, QPalette::Base);
    case DEF_TEXT:
        return systemColor(QPalette::Active, QPalette::Text);
    case DEF_SELBACKGROUND:
        return systemColor(QPalette::Active, QPalette::Highlight);
    case DEF_SELTEXT:
        return systemColor(QPalette::Active, QPalette::HighlightedText);
    // The deselected pair takes the Inactive group's button roles; background and text must stay
    // with matching roles of one group to remain readable together.
    case DEF_DESELBACKGROUND:
        return systemColor(QPalette::Inactive, QPalette::Button);
    case DEF_DESELTEXT:
        return systemColor(QPalette::Inactive, QPalette::ButtonText);
    case BLACK:
        return RGB(0, 0, 0);
    case BLUE:
        return RGB(0, 0, 255);
    case GREEN:
        return RGB(0, 255, 0);
    case CYAN:
        return RGB(0, 255, 255);
    case RED:
        return RGB(255, 0, 0);
    case MANGENTA:
        return RGB(255, 0, 255);
    case YELLOW:
        return RGB(255, 255, 0);
    case WHITE:
        return RGB(255, 255, 255);
    case DARKBLUE:
        return RGB(0, 0, 128);
    case DARKGREEN:
        return RGB(0, 128, 0);
    case BLUEGREEN:
        return RGB(0, 128, 128);
    case BROWN:
        return RGB(128, 0, 0);
    case PURPUR:
        return RGB(128, 0, 128);
    case OLIV:
        return RGB(128, 128, 0);
    case DARKGRAY:
        return RGB(128, 128, 128);
    case LIGHTGRAY:
        return RGB(192, 192, 192);
    case LIGHTBLUE:
        return RGB(166, 202, 240);
    case LIGHTYELLOW:
        return RGB(255, 255, 150);
    case DARKWHITE:
        return RGB(255, 251, 240);
    case MIDDLEGRAY:
        return RGB(160, 160, 164);
    case COLOR_ARTICOLO:
        return RGB(231, 179, 54);
    case COLOR_SERVIZIO:
        return RGB(94, 141, 162);
    case COLOR_SOMMA:
        return RGB(153, 102, 133);
    // The parameter is unsigned, so a negative int passed by a caller also lands here: -1 arrives
    // as 4294967295.
    default:
        return RGB(0, 128, 0);
    }
}
