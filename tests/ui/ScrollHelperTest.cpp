// QS_ScrollHelper: page and position per axis, steps, the wheel, and the content it moves.
#include "QS_Func/QS_ScrollHelper.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window whose layout holds a button at its top and a tall filler; 708 pixels of content.
struct Window
{
    QWidget w;
    QPushButton* top;
    QS_ScrollHelper helper;
    explicit Window(int height)
    {
        auto* l = new QVBoxLayout(&w);
        l->setContentsMargins(0, 0, 0, 0);
        // Made without a parent; the layout installed on w hands it over, so w deletes the button.
        top = new QPushButton(QStringLiteral("In cima"));
        l->addWidget(top);
        l->addStretch(1);
        helper.AttachWnd(&w);
        helper.SetDisplaySize(0, 708);
        resize(height);
        w.show();
    }
    void resize(int height)
    {
        // The size is reported by hand right after the widget takes it, with the same numbers, so
        // helper and window agree.
        w.resize(400, height);
        helper.OnSize(0, 400, height);
    }
};

} // namespace

TEST(QS_ScrollHelper, ATallerWindowDoesNotScroll)
{
    Window win(800);
    // 800 pixels hold all 708, so the page is 0 and the wheel returns false: there is nothing to
    // move.
    EXPECT_EQ(win.helper.GetPageSize(), QSize(0, 0));
    EXPECT_EQ(win.helper.GetScrollPos(), QPoint(0, 0));
    EXPECT_FALSE(win.helper.OnMouseWheel(0, -120, QPoint()));
    EXPECT_FALSE(win.helper.VerticalBar()->isVisible());
}

TEST(QS_ScrollHelper, StepsAreClampedToTheContent)
{
    Window win(400);
    EXPECT_EQ(win.helper.GetPageSize(), QSize(0, 400));
    EXPECT_TRUE(win.helper.VerticalBar()->isVisible());
    EXPECT_FALSE(win.helper.HorizontalBar()->isVisible());
    // From 0 a line gives 60; a page would give 60 + 400 = 460 and stops at 308; a line up gives
    // 248; a page up would go below 0 and stops there.
    struct Step
    {
        UINT code;
        int expected;
    };
    // Last reachable position: 708 - 400 = 308.
    for (const Step& s : {Step{SB_LINEDOWN, 60}, Step{SB_PAGEDOWN, 308}, Step{SB_LINEDOWN, 308},
                          Step{SB_LINEUP, 248}, Step{SB_PAGEUP, 0}, Step{SB_LINEUP, 0}, Step{SB_TOP, 0}}) {
        win.helper.OnVScroll(s.code);
        EXPECT_EQ(win.helper.GetScrollPos().y(), s.expected) << s.code;
        EXPECT_EQ(win.helper.VerticalBar()->value(), s.expected);
    }
    // 40 pixels before the end a line scrolls 40.
    for (int i = 0; i < 4; ++i)
        win.helper.OnVScroll(SB_LINEDOWN);
    EXPECT_EQ(win.helper.GetScrollPos().y(), 240);
    win.helper.OnVScroll(SB_LINEDOWN);
    EXPECT_EQ(win.helper.GetScrollPos().y(), 300);
    // 300 + 60 would be 360, so this step covers just the 8 pixels left.
    win.helper.OnVScroll(SB_LINEDOWN);
    EXPECT_EQ(win.helper.GetScrollPos().y(), 308);
    // The content moved with it.
    EXPECT_EQ(win.top->y(), -308);
    win.helper.ScrollToOrigin(true, true);
    EXPECT_EQ(win.top->y(), 0);
}

TEST(QS_ScrollHelper, ResizeScalesThePositionToTheNewPage)
{
    Window win(400);
    win.helper.OnVScroll(SB_LINEDOWN);
    win.helper.OnVScroll(SB_LINEDOWN); // 120
    win.helper.OnVScroll(SB_LINEUP);   // 60
    win.helper.OnVScroll(SB_THUMBTRACK);
    // From 60 the slider is moved as a drag would move it, and the helper must take its position
    // from the bar.
    win.helper.VerticalBar()->setSliderPosition(100);
    EXPECT_EQ(win.helper.GetScrollPos().y(), 100);
    // The scaled 125 is below the cap of 207, so the scaled value wins.
    win.resize(500);
    // min(100 * 500 / 400, 708 - 501) = 125
    EXPECT_EQ(win.helper.GetPageSize().height(), 500);
    EXPECT_EQ(win.helper.GetScrollPos().y(), 125);
    EXPECT_EQ(win.top->y(), -125) << "the content follows after the layout pass of the resize";
    // Now the cap wins: scaling gives 162, more than the 57 left.
    win.resize(650);
    // min(125 * 650 / 500, 708 - 651) = 57
    EXPECT_EQ(win.helper.GetScrollPos().y(), 57);
    win.resize(720);
    EXPECT_EQ(win.helper.GetScrollPos().y(), 0);
    EXPECT_EQ(win.top->y(), 0);
}

TEST(QS_ScrollHelper, WheelScrollsALinePerNotchEvenForSmallDeltas)
{
    Window win(400);
    // The expected numbers belong to this setting; with another the test stops here.
    ASSERT_EQ(QApplication::wheelScrollLines(), 3);
    struct Case
    {
        short delta;
        int expected;
    };
    // -40 still moves a full 60, -360 moves three times 60 from 120 to 300, and -240 from 240
    // would reach 360 and stops at 308.
    for (const Case& c : {Case{-120, 60}, Case{-40, 120}, Case{-360, 300}, Case{120, 240}, Case{-240, 308}}) {
        EXPECT_TRUE(win.helper.OnMouseWheel(0, c.delta, QPoint()));
        EXPECT_EQ(win.helper.GetScrollPos().y(), c.expected) << c.delta;
    }
}
