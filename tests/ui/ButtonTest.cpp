// QS_Button: presets, colours by state, error codes, icons, and what clicks and disabling do.
#include "QS_Func/QS_Button.h"
#include "ScriptedDesktop.h"
#include "platform/ui/AppIcons.h"

#include <QApplication>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A shown window with three buttons in a row.
struct Row
{
    QWidget window;
    QS_Button* a;
    QS_Button* b;
    QS_Button* c;
    Row()
    {
        auto* l = new QHBoxLayout(&window);
        // Created without a parent: adding them to the window's layout makes the window their
        // owner, so they are deleted with it.
        a = new QS_Button(QStringLiteral("Uno"));
        b = new QS_Button(QStringLiteral("Due"));
        c = new QS_Button(QStringLiteral("Tre"));
        for (QS_Button* x : {a, b, c}) {
            x->setMinimumSize(160, 60);
            l->addWidget(x);
        }
        window.show();
        // hasFocus is true only in the active window, so the focus checks depend on this.
        QApplication::setActiveWindow(&window);
    }
};

// The widget is rendered into an image of its own, so what covers it on the screen does not
// matter. The coordinates count from the widget's top left corner.
QColor pixel(QWidget* w, int x, int y)
{
    return w->grab().toImage().pixelColor(x, y);
}

} // namespace

TEST(QS_Button, PresetsGiveFontColoursAndIconPlace)
{
    struct Case
    {
        int preset;
        int cellHeight;
        QColor text, background;
        int align;
    };
    for (const Case& c : {Case{1, 12, QColor(255, 255, 255), QColor(0, 191, 255), QS_Button::ST_ALIGN_VERT},
                          Case{0, 10, QColor(0, 0, 255), QColor(176, 236, 240), QS_Button::ST_ALIGN_HORIZ}}) {
        Row row;
        // Keeps the focus off the first button, since a focused one is painted in other colours
        // than its preset's.
        row.c->setFocus();
        row.a->SetStylePreset(c.preset);
        const QFont& f = row.a->ButtonFont();
        EXPECT_TRUE(f.bold());
        EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Liberation Sans")) << "Arial's stand-in";
        const QFontMetrics fm(f);
        // Ascent plus descent is the height of the character cell; for preset 1 anything from 11
        // to 13 passes, which leaves room for rounding in the font.
        EXPECT_NEAR(fm.ascent() + fm.descent(), c.cellHeight, 1);
        EXPECT_EQ(row.a->CurrentTextColor(), c.text);
        EXPECT_EQ(pixel(row.a, 6, 6), c.background);
        EXPECT_EQ(row.a->ImageAlignment(), c.align);
    }
}

TEST(QS_Button, FocusedAndPressedLooks)
{
    Row row;
    row.a->SetStylePreset(1);
    row.b->setFocus();
    // Stops here without focus, as the colours below hold only for a focused button.
    ASSERT_TRUE(row.b->hasFocus());
    EXPECT_EQ(pixel(row.b, 0, 0), QColor(0, 0, 0)) << "black frame";
    EXPECT_EQ(pixel(row.b, 6, 6), QColor(0, 138, 206));
    EXPECT_EQ(row.b->CurrentTextColor(), QColor(102, 255, 255));
    // setDown changes the look without emitting a click.
    row.b->setDown(true);
    EXPECT_EQ(pixel(row.b, 6, 6), QColor(255, 255, 0));
    EXPECT_EQ(row.b->CurrentTextColor(), QColor(255, 0, 0));
    row.b->setDown(false);
    // The pointer over a button changes nothing (no flat look).
    QTest::mouseMove(row.a, QPoint(20, 20));
    EXPECT_EQ(pixel(row.a, 6, 6), QColor(0, 191, 255));
}

TEST(QS_Button, DisablingMovesTheFocusToTheNextTabStop)
{
    Row row;
    // The focus is on the first button while the second is disabled. Qt by itself moves the focus
    // only away from the widget being disabled, so its arrival on the third comes from the
    // button's own handling.
    row.a->setFocus();
    row.b->setEnabled(false);
    EXPECT_TRUE(row.c->hasFocus()) << "even when the disabled button did not have it";
}

TEST(QS_Button, SystemColourChangeDropsThePreset)
{
    Row row;
    row.a->SetStylePreset(1);
    QEvent change(QEvent::ApplicationPaletteChange);
    QApplication::sendEvent(row.a, &change);
    COLORREF bk = 0, fg = 0;
    row.a->GetStateColor(QS_Button::BTNST_COLOR_BK_OUT, &bk);
    row.a->GetStateColor(QS_Button::BTNST_COLOR_FG_OUT, &fg);
    // These are the two colours preset 0 gives in the first test; preset 1 had set white on (0,
    // 191, 255).
    EXPECT_EQ(bk, RGB(176, 236, 240));
    EXPECT_EQ(fg, RGB(0, 0, 255));
}

TEST(QS_Button, SettersRefuseBadArgumentsWithTheirCodes)
{
    QS_Button b;
    // Zero means accepted, and each setter has its own code for a refusal: 4 for the alignment, 6
    // for the offset, 3 for the colour index, 5 for the shade. The 4 here is thus a code and not
    // the argument handed back, as offset 2 giving 6 shows.
    EXPECT_EQ(b.SetImageAlignment(4), 4);
    EXPECT_EQ(b.SetImageAlignment(3), 0);
    EXPECT_EQ(b.SetPressedOffset(2), 6);
    EXPECT_EQ(b.SetPressedOffset(1), 0);
    EXPECT_EQ(b.SetStateColor(6, RGB(1, 2, 3)), 3);
    EXPECT_EQ(b.ShadeStateColor(0, 256), 5);
    // A shade moves all three components by the same amount, none leaving 0..255.
    struct Case
    {
        COLORREF from;
        short shade;
        COLORREF to;
    };
    // The component nearest the limit decides the step for all three. 250 + 20 would pass 255, so
    // only 5 is added: 255, 15, 105. 10 - 20 would fall below 0, so only 10 is taken off: 240, 0,
    // 90. With 100 in each there is room for the full 50.
    for (const Case& c :
         {Case{RGB(250, 10, 100), 20, RGB(255, 15, 105)}, Case{RGB(250, 10, 100), -20, RGB(240, 0, 90)},
          Case{RGB(100, 100, 100), 50, RGB(150, 150, 150)}}) {
        b.SetStateColor(QS_Button::BTNST_COLOR_BK_IN, c.from);
        EXPECT_EQ(b.ShadeStateColor(QS_Button::BTNST_COLOR_BK_IN, c.shade), 0);
        COLORREF got = 0;
        b.GetStateColor(QS_Button::BTNST_COLOR_BK_IN, &got);
        EXPECT_EQ(got, c.to) << c.shade;
    }
}

TEST(QS_Button, IconsComeFromTheThemeByResourceNumber)
{
    for (int id : {132, 160, 174}) {
        EXPECT_FALSE(AppIcon(id).isNull()) << id;
        QS_Button b;
        b.SetIcon(id, 0);
        EXPECT_TRUE(b.HasIcon()) << id;
    }
    QS_Button b;
    b.SetIcon(160, 0);
    // A null pixmap is refused with 1, yet it also takes away the icon set just before.
    EXPECT_EQ(b.SetIconHandles(QPixmap()), 1);
    EXPECT_FALSE(b.HasIcon());
    QPixmap red(4, 4);
    red.fill(QColor(200, 0, 0));
    EXPECT_EQ(b.SetIconHandles(red, QS_Button::BTNST_AUTO_GRAY), 0);
}

TEST(QS_Button, CheckBoxModeTogglesAndALinkOpens)
{
    ScriptedDesktop desk;
    Row row;
    row.a->SetCheckBoxMode(true);
    QTest::mouseClick(row.a, Qt::LeftButton);
    EXPECT_TRUE(row.a->IsTicked());
    EXPECT_TRUE(row.a->hasFocus());
    EXPECT_EQ(pixel(row.a, 6, 6), QColor(255, 255, 0)) << "ticked is drawn pressed";
    QTest::mouseClick(row.a, Qt::LeftButton);
    EXPECT_FALSE(row.a->IsTicked());
    row.b->SetLink(QStringLiteral("https://www.example.it/"));
    QTest::mouseClick(row.b, Qt::LeftButton);
    // The list must hold exactly this one address, so the two clicks on the check box opened
    // nothing.
    EXPECT_EQ(desk.urls, QStringList{QStringLiteral("https://www.example.it/")});
}
