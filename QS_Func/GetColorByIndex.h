// The palette of cell colours: lists keep small indexes per cell and turn them into colours
// while drawing. The first six follow the desktop's colour scheme.
#pragma once

#include "platform/shell/WinTypes.h"

#include <QColor>

enum
{
    DEF_BACKGROUND = 0,
    DEF_TEXT,
    DEF_SELBACKGROUND,
    DEF_SELTEXT,
    DEF_DESELBACKGROUND,
    DEF_DESELTEXT,
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MANGENTA,
    YELLOW,
    WHITE,
    DARKBLUE,
    DARKGREEN,
    BLUEGREEN,
    BROWN,
    PURPUR,
    OLIV,
    DARKGRAY,
    LIGHTGRAY,
    LIGHTBLUE,
    LIGHTYELLOW,
    DARKWHITE,
    MIDDLEGRAY,
    COLOR_ARTICOLO,
    COLOR_SERVIZIO,
    COLOR_SOMMA
};

// The colour of a palette index; any index past the table gives DARKGREEN's colour.
COLORREF GetColorByIndex(unsigned int nIndex);

// A COLORREF as Qt draws it.
inline QColor QColorFromRef(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}
