// A number box typed into as the office does: entered by Tab or by a mouse press, left by Tab.
// What it shows afterwards keeps the value typed, a text that is no number is refused at once
// naming the box, and Ctrl+A selects the whole text.
#include "ControlsTestSupport.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditNum.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A row as the editors lay one out: the label, the number box, a field after it.
struct Riga
{
    ScriptedDesktop desk;
    MessageTargetWidget dlg;
    QS_EditNum* box = new QS_EditNum;
    QLineEdit* dopo = new QLineEdit;

    Riga()
    {
        auto* l = new QHBoxLayout(&dlg);
        l->addWidget(new QLabel(QStringLiteral("Importo:")));
        l->addWidget(box);
        l->addWidget(dopo);
        dlg.resize(400, 60);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    // Into the box as a person gets there: Tab from the field before it (the focus goes round),
    // or a mouse press inside it; whatever it held is selected and typed over.
    void Entra(bool bMouse)
    {
        dopo->setFocus(Qt::OtherFocusReason);
        if (bMouse) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::keyClick(dopo, Qt::Key_Tab);
        }
        ASSERT_TRUE(box->hasFocus());
    }
    void Esci() { QTest::keyClick(box, Qt::Key_Tab); }
};

} // namespace

TEST(EditNumDigitato, LasciataColTabMostraLoStessoNumeroORifiutaIlTesto)
{
    struct Caso
    {
        const char* digitato;
        const char* mostrato; // nullptr: refused, the text stays as typed and the focus in the box
    };
    const Caso casi[] = {
        {"1.250", "1.250,0"},     {"1.000.000", "1.000.000,0"}, {"1.234,56", "1.234,56"}, {"1234,5", "1.234,5"},
        {"12.50", "12,50"},       {"-1.500", "-1.500,0"},       {"1e5", nullptr},         {"12,3,4", nullptr},
        {"1.00.0", nullptr},      {"tre", nullptr},
    };
    for (bool bMouse : {false, true}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.digitato) + (bMouse ? " mouse" : " tab"));
            Riga r;
            r.box->setText(QStringLiteral("18,50"));
            r.Entra(bMouse);
            QTest::keyClicks(r.box, QString::fromUtf8(c.digitato));
            ASSERT_EQ(r.box->text(), QString::fromUtf8(c.digitato));
            r.Esci();
            if (c.mostrato) {
                EXPECT_EQ(r.box->text(), QString::fromUtf8(c.mostrato));
                EXPECT_TRUE(r.dopo->hasFocus());
                EXPECT_TRUE(r.desk.boxes.empty()) << qPrintable(r.desk.boxTexts().join(QLatin1Char('|')));
            } else {
                EXPECT_EQ(r.box->text(), QString::fromUtf8(c.digitato));
                EXPECT_TRUE(r.box->hasFocus());
                EXPECT_EQ(r.desk.boxTexts(),
                          QStringList{QStringLiteral("ATTENZIONE! \n\"%1\" in \"Importo\" non è un numero: scriverlo "
                                                     "come 1.234,56.")
                                          .arg(QString::fromUtf8(c.digitato))});
            }
        }
    }
}

TEST(EditNumDigitato, CtrlASelezionaTuttoSenzaRiscrivereLaCasella)
{
    Riga r;
    // The price boxes let only digits and separators be typed.
    r.box->SetAllowedChars("01234567890,-.");
    r.box->setText(QStringLiteral("18,50"));
    QTest::mouseClick(r.box, Qt::LeftButton, {}, QPoint(r.box->width() / 2, r.box->height() / 2));
    ASSERT_TRUE(r.box->hasFocus());
    QTest::keyClick(r.box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(r.box->text(), QStringLiteral("18,50"));
    EXPECT_EQ(r.box->selectedText(), QStringLiteral("18,50"));
    QTest::keyClicks(r.box, QStringLiteral("20"));
    EXPECT_EQ(r.box->text(), QStringLiteral("20"));
    r.Esci();
    EXPECT_EQ(r.box->text(), QStringLiteral("20,0"));
}

TEST(EditNumDigitato, CasellaDiTestoConUnNumeroNonSiRiformatta)
{
    // A stock count: read as typed, shown as written.
    ScriptedDesktop desk;
    QS_Edit e;
    e.SetNumberBox(TRUE);
    e.setText(QStringLiteral("1.000"));
    e.FormatNumberText();
    EXPECT_EQ(e.text(), QStringLiteral("1.000"));
    QString t;
    ASSERT_TRUE(e.NumberText(&t));
    EXPECT_EQ(t, QStringLiteral("1000"));
    // A plain text box holds no number.
    QS_Edit testo;
    testo.setText(QStringLiteral("1.000"));
    EXPECT_FALSE(testo.NumberText(&t));
}
