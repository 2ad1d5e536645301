/*
 * Checks the colour lookup by index: fixed entries against their exact values, and the two system
 * entries against the application's palette, which the second case replaces and then puts back.
 */
#include "QS_Func/GetColorByIndex.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

TEST(Palette, FixedColoursByIndex)
{
    struct Case
    {
        unsigned index;
        COLORREF colour;
    };
    const Case cases[] = {
        {BLACK, RGB(0, 0, 0)},
        {BLUE, RGB(0, 0, 255)},
        {MANGENTA, RGB(255, 0, 255)},
        {WHITE, RGB(255, 255, 255)},
        {DARKGREEN, RGB(0, 128, 0)},
        {LIGHTYELLOW, RGB(255, 255, 150)},
        {MIDDLEGRAY, RGB(160, 160, 164)},
        {COLOR_ARTICOLO, RGB(231, 179, 54)},
        {COLOR_SERVIZIO, RGB(94, 141, 162)},
        {COLOR_SOMMA, RGB(153, 102, 133)},
        // Past the table: the same as DARKGREEN.
        {29, RGB(0, 128, 0)},
        {1000, RGB(0, 128, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetColorByIndex(c.index), c.colour) << "index " << c.index;
    // Pins the last fixed index, so 29 above really is the first one past the table.
    EXPECT_EQ(COLOR_SOMMA, 28);
}

TEST(Palette, SystemColoursFollowTheDesktopScheme)
{
    // The palette is shared by the whole application, so it must be restored for later tests. The
    // checks are EXPECTs for that reason: a failing ASSERT would return before the last line.
    const QPalette saved = QApplication::palette();
    QPalette standard = saved;
    standard.setColor(QPalette::Base, Qt::white);
    standard.setColor(QPalette::Text, Qt::black);
    QApplication::setPalette(standard);
    EXPECT_EQ(GetColorByIndex(DEF_BACKGROUND), RGB(255, 255, 255));
    EXPECT_EQ(GetColorByIndex(DEF_TEXT), RGB(0, 0, 0));

    QPalette dark = standard;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    // Changing the palette between lookups shows that the colours are read anew on each call and
    // not kept from the first.
    QApplication::setPalette(dark);
    EXPECT_EQ(GetColorByIndex(DEF_BACKGROUND), RGB(30, 30, 30));
    EXPECT_EQ(GetColorByIndex(DEF_TEXT), RGB(220, 220, 220));
    QApplication::setPalette(saved);
}
