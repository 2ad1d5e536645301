/*
 * Tests the single-line, multi-line and numeric edit boxes by driving them with real focus
 * changes, key presses and clipboard pastes, then reading back text, colour and beep count. Most
 * cases build a Form, whose window must be active before focus moves mean anything, and step in
 * and out of the box with focusBox and leaveBox. Leaving the box is what triggers number
 * formatting, so the order of setting text and moving focus matters. The last case uses a dialog
 * instead, to see what a kill-focus handler reads.
 */
#include "ControlsTestSupport.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditMulti.h"
#include "QS_Func/QS_EditNum.h"
#include "platform/ui/Dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// These are compared exactly with a grabbed pixel, so a changed shade in the controls must be
// changed here too.
const QColor kFocus(255, 255, 0);
const QColor kNormal(255, 255, 150);
const QColor kReadOnly(255, 240, 240);

// Counts beeps instead of sounding them, by overriding the virtual MessageBeep. The inherited
// constructors let Form build it with a parent, just like the plain box.
template <class Base> class Beeping : public Base
{
public:
    using Base::Base;
    int beeps = 0;

protected:
    void MessageBeep(UINT) override { ++beeps; }
};

// A dialog with the box under test and a second field to move the focus to.
template <class Edit> struct Form
{
    // Must stay declared before the two fields: members are initialised in this order, and both
    // take &dlg as parent. The parent also deletes them, so Form needs no destructor.
    MessageTargetWidget dlg;
    Edit* edit = new Edit(&dlg);
    QLineEdit* other = new QLineEdit(&dlg);

    Form()
    {
        other->move(0, 40);
        dlg.resize(200, 80);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        // EXPECT rather than ASSERT, because a fatal assertion returns and cannot be used in a
        // constructor. If activation fails the test runs on, and later focus checks may fail for
        // that reason.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        other->setFocus(); // the window gives its first field the focus
    }
    void focusBox() { edit->setFocus(Qt::TabFocusReason); }
    void leaveBox() { other->setFocus(Qt::TabFocusReason); }
    // The colour actually painted inside the frame.
    QColor painted() { return edit->grab().toImage().pixelColor(edit->width() - 4, edit->height() / 2); }
};

} // namespace

namespace {

// Walks one box through normal, focused, disabled and read-only in turn, each step relying on the
// focus left by the previous one. The ASSERT ends only this helper, so the caller still goes on to
// the next box type.
template <class Edit> void CheckBackgrounds(const QString& shot)
{
    Form<Edit> f;
    EXPECT_EQ(f.painted(), kNormal);
    f.focusBox();
    ASSERT_TRUE(f.edit->hasFocus());
    EXPECT_EQ(f.painted(), kFocus);
    SaveShot(f.dlg, shot + QStringLiteral("-focused"));
    f.leaveBox();
    EXPECT_EQ(f.painted(), kNormal);

    // Disabled but editable: the normal colour.
    f.edit->setEnabled(false);
    EXPECT_EQ(f.painted(), kNormal);
    f.edit->setEnabled(true);

    // Read-only: pale pink with or without the focus.
    f.edit->SetReadOnly(TRUE);
    // The focus is still on the other field here, so this is the unfocused half of the read-only
    // check; focusBox then gives the other half.
    EXPECT_EQ(f.painted(), kReadOnly);
    f.focusBox();
    EXPECT_EQ(f.painted(), kReadOnly);
    SaveShot(f.dlg, shot + QStringLiteral("-readonly"));
}

} // namespace

TEST(Edit, BackgroundFollowsFocusEnabledAndReadOnly)
{
    CheckBackgrounds<QS_Edit>(QStringLiteral("edit"));
    CheckBackgrounds<QS_EditMulti>(QStringLiteral("editmulti"));
}

TEST(EditMulti, EnterMakesANewLineAndTabLeaves)
{
    Form<QS_EditMulti> f;
    f.focusBox();
    QTest::keyClicks(f.edit, QStringLiteral("riga"));
    QTest::keyClick(f.edit, Qt::Key_Return);
    QTest::keyClicks(f.edit, QStringLiteral("due"));
    EXPECT_EQ(f.edit->toPlainText(), QStringLiteral("riga\ndue"));
    QTest::keyClick(f.edit, Qt::Key_Tab);
    EXPECT_FALSE(f.edit->hasFocus());
}

TEST(Edit, SetReadOnlyFalseMakesTheNormalColourWhite)
{
    Form<QS_Edit> f;
    // The box was never read-only, yet the call still changes its look: a new box paints kNormal,
    // and one explicitly set to FALSE paints white.
    f.edit->SetReadOnly(FALSE);
    EXPECT_FALSE(f.edit->isReadOnly());
    EXPECT_EQ(f.painted(), QColor(Qt::white));
}

TEST(EditNum, ReformatsAsItalianNumberWhenTheFocusLeaves)
{
    struct Case
    {
        const char* typed;
        const char* shown;
    };
    // Dots group the thousands, a comma marks the decimals, and a whole number gains one decimal:
    // "1234" becomes "1.234,0". Empty text stays empty rather than turning into zero, and the
    // minus sign is kept.
    const Case cases[] = {
        {"1234,5", "1.234,5"}, {"1234", "1.234,0"}, {"", ""}, {"-1234567,25", "-1.234.567,25"}};
    for (const Case& c : cases) {
        // A new form for each case, so text formatted in one round cannot influence the next.
        Form<QS_EditNum> f;
        f.focusBox();
        f.edit->setText(QString::fromUtf8(c.typed));
        f.leaveBox();
        EXPECT_EQ(f.edit->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST(EditNum, SameFormattedTextIsLeftAlone)
{
    Form<QS_EditNum> f;
    f.edit->setText(QStringLiteral("1234,5"));
    f.edit->FormatNumberText();
    ASSERT_EQ(f.edit->text(), QStringLiteral("1.234,5"));
    // Typed again as it stands: not reformatted (and not re-read as 1,2345).
    f.focusBox();
    f.edit->setText(QStringLiteral("1.234,5"));
    // The cursor works as a probe: QLineEdit::setText moves it to the end, position 7 here, so
    // finding it still at 3 shows that the text was not written again.
    f.edit->setCursorPosition(3);
    f.leaveBox();
    EXPECT_EQ(f.edit->text(), QStringLiteral("1.234,5"));
    EXPECT_EQ(f.edit->cursorPosition(), 3);
}

TEST(Edit, TextModeNeverReformats)
{
    Form<QS_Edit> f;
    f.focusBox();
    f.edit->setText(QStringLiteral("1234,5"));
    f.leaveBox();
    // In a plain text box the call still reports success, though it changes nothing.
    EXPECT_TRUE(f.edit->FormatNumberText());
    EXPECT_EQ(f.edit->text(), QStringLiteral("1234,5"));
}

TEST(Edit, AllowedSetRefusesOtherCharactersWithABeep)
{
    Form<Beeping<QS_Edit>> f;
    f.edit->SetAllowedChars("0123456789,-.");
    f.focusBox();
    // Only the "a" is refused, giving one beep; the characters after it still go in, so the text
    // is "12,5".
    QTest::keyClicks(f.edit, QStringLiteral("12a,5"));
    EXPECT_EQ(f.edit->text(), QStringLiteral("12,5"));
    EXPECT_EQ(f.edit->beeps, 1);

    QTest::keyClick(f.edit, Qt::Key_Backspace);
    EXPECT_EQ(f.edit->text(), QStringLiteral("12,"));
    EXPECT_EQ(f.edit->beeps, 1);

    // Ctrl+C is a character outside the set; Ctrl+V pastes, unfiltered.
    QTest::keyClick(f.edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(f.edit->beeps, 2);
    QApplication::clipboard()->setText(QStringLiteral("xy"));
    // The backspace left "12,", so the paste gives "12,xy". The beep count stays at 2, one for "a"
    // and one for Ctrl+C.
    QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.edit->text(), QStringLiteral("12,xy"));
    EXPECT_EQ(f.edit->beeps, 2);

    // No set: anything goes.
    f.edit->SetAllowedChars(nullptr);
    QTest::keyClicks(f.edit, QStringLiteral("b"));
    EXPECT_EQ(f.edit->text(), QStringLiteral("12,xyb"));
}

TEST(Edit, ForbiddenSetAndStripText)
{
    Form<Beeping<QS_Edit>> f;
    f.edit->SetForbiddenChars("'\"");
    f.focusBox();
    QTest::keyClicks(f.edit, QStringLiteral("l'a\"b"));
    EXPECT_EQ(f.edit->text(), QStringLiteral("lab"));
    EXPECT_EQ(f.edit->beeps, 2);
    // StripText applies the same sets to a string passed in and returns the result: both quotes
    // and the apostrophe go, the space stays.
    EXPECT_EQ(f.edit->StripText(QStringLiteral("d'Amico \"x\"")), QStringLiteral("dAmico x"));

    // An allowed set takes over: the forbidden set is not looked at.
    f.edit->SetAllowedChars("'0");
    EXPECT_EQ(f.edit->StripText(QStringLiteral("a'0b")), QStringLiteral("'0"));
    // An empty set acts as none.
    f.edit->SetAllowedChars("");
    f.edit->SetForbiddenChars("");
    EXPECT_EQ(f.edit->StripText(QStringLiteral("a'0b")), QStringLiteral("a'0b"));
}

TEST(Edit, EnterIsNotTypedIntoASingleLineBox)
{
    Form<Beeping<QS_Edit>> f;
    f.focusBox();
    QTest::keyClicks(f.edit, QStringLiteral("ab"));
    // Built by hand so that its accepted flag can be read after delivery, which QTest::keyClick
    // does not offer. sendEvent delivers at once and does not take ownership, so a local event is
    // fine.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(f.edit, &enter);
    // Left for the dialog to handle; no beep, text unchanged.
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_EQ(f.edit->beeps, 0);
    EXPECT_EQ(f.edit->text(), QStringLiteral("ab"));
}

namespace {

// Holds a number box (1017) and a plain box (1018) to move the focus to. The handler stores the
// text it sees at the moment of EN_KILLFOCUS, so the test can tell that apart from the text shown
// later.
class DlgPrezzo : public CDialog
{
public:
    DlgPrezzo()
    {
        QHBoxLayout* row = NewRow();
        m_pPrezzo = Place(row, new QS_EditNum, 1017);
        Place(row, new QS_Edit, 1018);
        MapCommand(1017, EN_KILLFOCUS, [this] { m_strOnKillFocus = GetDlgItemText(1017); });
    }
    QS_EditNum* m_pPrezzo;
    QString m_strOnKillFocus;
};

} // namespace

TEST(EditNum, DialogKillFocusHandlerReadsTheReformattedNumber)
{
    DlgPrezzo dlg;
    dlg.InitDialog();
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    dlg.m_pPrezzo->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(dlg.m_pPrezzo, QStringLiteral("1234,5"));
    // Moving the focus must first reformat "1234,5" and only then notify the dialog; in the
    // opposite order the handler would store the text as typed. The result is read straight after,
    // so both steps have to finish inside setFocus.
    dlg.GetDlgItem(1018)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dlg.m_strOnKillFocus, QStringLiteral("1.234,5"));
}
