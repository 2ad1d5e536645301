/*
 * Tests the label as a link, as a source of click notifications and as a coloured, blinking title.
 * Each case builds a LabelForm and clicks or focuses the label. It then looks at where the effect
 * landed: the scripted desktop records opened addresses, mails and message boxes, while the parent
 * window records notifications. Checking that the other records stay empty shows that a click had
 * just one effect.
 */
#include "ControlsTestSupport.h"
#include "QS_Func/QS_Label.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct LabelForm
{
    // Declared first, so it is in place before the window and label exist and is destroyed after
    // them.
    ScriptedDesktop desktop;
    MessageTargetWidget dlg;
    QS_Label* label = new QS_Label(QStringLiteral("Contatto"), &dlg);
    QLineEdit* other = new QLineEdit(&dlg);

    LabelForm()
    {
        SetDlgCtrlID(label, 1200);
        label->setGeometry(0, 0, 160, 24);
        other->move(0, 40);
        dlg.resize(200, 80);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    void click() { QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }
    // Samples row 1, close to the top edge, to read the background rather than the text. The label
    // is 160 wide, so x must stay below 160.
    QColor bkAt(int x) { return label->grab().toImage().pixelColor(x, 1); }
};

} // namespace

TEST(Label, PhoneLinksCallOrTextTheInternationalNumber)
{
    struct Case
    {
        const char* number;
        int type;
        const char* opened;
    };
    // Types 0 and 3 drop the slash and put +39 in front, keeping the leading zero: "02/1234567"
    // gives +39021234567. Type 1 adds no prefix. In the last row the letters and "&" are dropped
    // as well, so typed text cannot add anything to the address.
    const Case cases[] = {
        {"02/1234567", 0, "skype:+39021234567?call"},
        {"02/1234567", 3, "skype:+39021234567?sms"},
        // As typed: the Skype number keeps only '+' and digits.
        {"02/1234567", 1, "skype:021234567?call"},
        {"+41 (0)44 123&calc", 1, "skype:+41044123?call"},
    };
    for (const Case& c : cases) {
        LabelForm f;
        f.label->SetPhoneLink(QString::fromUtf8(c.number), c.type);
        EXPECT_EQ(f.label->GetTextColor(), RGB(0, 0, 255));
        EXPECT_TRUE(f.label->font().underline());
        f.click();
        // Must be fatal: the next line reads element 0, which does not exist if the click opened
        // nothing.
        ASSERT_EQ(f.desktop.urls.size(), 1) << c.number;
        EXPECT_EQ(f.desktop.urls.at(0), QString::fromUtf8(c.opened));
        EXPECT_TRUE(f.dlg.messages.isEmpty());
    }
    LabelForm f;
    f.label->SetPhoneLink(QStringLiteral("02/1234567"), 1);
    // The target keeps the number as given, slash included; the cleaned form appears only in the
    // address that is opened.
    EXPECT_EQ(f.label->GetLinkTarget(), QStringLiteral("02/1234567"));
    SaveShot(f.dlg, QStringLiteral("label-link"));
}

TEST(Label, ShortTextsMakeNoLinkAndClicksDoNothing)
{
    LabelForm f;
    // Three characters are too few for a mail link, and two, below, for a phone link. The label
    // then keeps its plain black look without underline, so it does not seem clickable.
    f.label->SetMailLink(QStringLiteral("a@b"));
    EXPECT_EQ(f.label->GetLinkType(), QS_Label::LinkNone);
    EXPECT_EQ(f.label->GetTextColor(), RGB(0, 0, 0));
    EXPECT_FALSE(f.label->font().underline());
    f.click();
    f.label->SetPhoneLink(QStringLiteral("12"), 0);
    EXPECT_EQ(f.label->GetLinkType(), QS_Label::LinkNone);
    f.click();
    EXPECT_TRUE(f.desktop.urls.isEmpty());
    EXPECT_TRUE(f.desktop.mails.empty());
    EXPECT_TRUE(f.dlg.messages.isEmpty());
}

TEST(Label, WebLinksOpenOnlyWebPages)
{
    struct Case
    {
        const char* field;
        const char* opened;
    };
    const Case cases[] = {
        {"  abc", "http://abc"},
        {"www.zelmor.it", "http://www.zelmor.it"},
        {"https://www.zelmor.it/chi siamo?a=1&b=è", "https://www.zelmor.it/chi%20siamo?a=1&b=%C3%A8"},
        {"HTTP://Example.com", "http://example.com"},
        {"localhost:8080/x", "http://localhost:8080/x"},
    };
    for (const Case& c : cases) {
        LabelForm f;
        f.label->SetUrlLink(QString::fromUtf8(c.field));
        f.click();
        ASSERT_EQ(f.desktop.urls.size(), 1) << c.field;
        EXPECT_EQ(f.desktop.urls.at(0), QString::fromUtf8(c.opened));
        EXPECT_TRUE(f.desktop.boxes.empty());
    }
    // None of these may reach the desktop. Each one must instead produce a single message box that
    // quotes the field, so the user sees what was refused.
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)",   "ftp://host/x",
                             "mailto:x@y.it",      "C:\\Windows\\calc.exe", "smb://server/share"};
    for (const char* field : refused) {
        LabelForm f;
        f.label->SetUrlLink(QString::fromUtf8(field));
        f.click();
        EXPECT_TRUE(f.desktop.urls.isEmpty()) << field;
        ASSERT_EQ(f.desktop.boxes.size(), 1u) << field;
        EXPECT_TRUE(f.desktop.boxes.at(0).text.contains(QString::fromUtf8(field)));
    }
}

TEST(Label, ClickNotificationGoesToTheParentInsteadOfTheLink)
{
    LabelForm f;
    f.label->SetUrlLink(QStringLiteral("www.zelmor.it"));
    // The TRUE turns on notification, which takes precedence over the web link set just before:
    // the click sends WM_NOTIFY and opens nothing.
    f.label->SetLink(0, TRUE);
    f.click();
    EXPECT_TRUE(f.desktop.urls.isEmpty());
    ASSERT_EQ(f.dlg.messages.size(), 1);
    // This refers to an element inside the list. Don't use it after the Enter key below, because
    // adding a second message can move the elements.
    const RecordedMessage& m = f.dlg.messages.at(0);
    EXPECT_EQ(m.message, WM_NOTIFY);
    EXPECT_EQ(m.wParam, WPARAM(1200));
    EXPECT_EQ(m.notifyCode, NM_QS_LABELCLICK);
    EXPECT_EQ(m.notifyId, 1200u);
    EXPECT_EQ(m.notifyFrom, f.label);

    // Enter on the focused label acts as a click.
    f.label->setFocusPolicy(Qt::StrongFocus);
    f.label->setFocus();
    QTest::keyClick(f.label, Qt::Key_Return);
    // Two in total: one from the mouse click above and one from Enter.
    EXPECT_EQ(f.dlg.messages.size(), 2);
}

TEST(Label, MailLinkOpensTheComposeWindowForTheAddress)
{
    LabelForm f;
    f.label->SetMailLink(QStringLiteral("info@zelmor.it"));
    f.click();
    ASSERT_EQ(f.desktop.mails.size(), 1u);
    // Only the ending is compared, which leaves room for something in front of the address.
    EXPECT_TRUE(f.desktop.mails.at(0).to.endsWith(QStringLiteral("info@zelmor.it")));
}

TEST(Label, FocusShowsHighlightAndRestoresASolidBackground)
{
    LabelForm f;
    f.label->setFocusPolicy(Qt::StrongFocus);
    f.label->SetBkColor(RGB(255, 0, 0), RGB(0, 0, 255), TRUE);
    EXPECT_EQ(f.bkAt(0), QColor(255, 0, 0));
    // The gradient starts in red at the left edge, so near the right edge, at 155 of 160, the
    // colour must have moved away from red.
    EXPECT_NE(f.bkAt(155), QColor(255, 0, 0));
    SaveShot(f.dlg, QStringLiteral("label-gradient"));

    f.label->setFocus(Qt::TabFocusReason);
    // The highlight replaces the gradient; the middle of the label is sampled, and the text turns
    // white to stay readable on it.
    EXPECT_EQ(f.bkAt(80), QColor(49, 106, 197));
    EXPECT_EQ(f.label->GetTextColor(), RGB(255, 255, 255));
    f.other->setFocus(Qt::TabFocusReason);
    // Solid, in the gradient's start colour, across the whole label.
    EXPECT_EQ(f.bkAt(0), QColor(255, 0, 0));
    EXPECT_EQ(f.bkAt(155), QColor(255, 0, 0));

    // A black background comes back as the default one.
    f.label->SetBkColor(RGB(0, 0, 0));
    EXPECT_EQ(f.bkAt(80), QColor(0, 0, 0));
    f.label->setFocus(Qt::TabFocusReason);
    f.other->setFocus(Qt::TabFocusReason);
    // The black was painted correctly before the focus came, so it is lost only on the way through
    // the highlight and back.
    EXPECT_EQ(f.bkAt(80), QColor(176, 236, 240));
}

TEST(Label, ChainedSettersAndBlinkingText)
{
    LabelForm f;
    // Each setter returns the label itself, so the whole chain changes this one object.
    f.label->SetBkColor(RGB(0, 0, 128))
        .SetTextColor(RGB(255, 255, 0))
        .SetFontBold(TRUE)
        .SetFontSize(14)
        .SetText(QStringLiteral("Titolo"));
    EXPECT_EQ(f.label->text(), QStringLiteral("Titolo"));
    EXPECT_TRUE(f.label->font().bold());
    EXPECT_EQ(f.label->font().pointSize(), 14);
    f.label->setAlignment(Qt::AlignCenter);
    SaveShot(f.dlg, QStringLiteral("label-title"));

    // Blinking: phase 0 draws the text in the background colour, so only background shows.
    const auto hasTextPixels = [&] {
        const QImage img = f.label->grab().toImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) != QColor(0, 0, 128)) return true;
        return false;
    };
    EXPECT_TRUE(hasTextPixels());
    f.label->FlashText(TRUE);
    // Checked directly after FlashText, with no event processing in between, so the timer has had
    // no chance to move on to the next phase.
    EXPECT_FALSE(hasTextPixels());
    // The next phase shows the text; a busy machine may run the blink's timer late, so wait for it.
    EXPECT_TRUE(QTest::qWaitFor(hasTextPixels, 5000));
    f.label->FlashText(FALSE);
    EXPECT_TRUE(hasTextPixels());
}
