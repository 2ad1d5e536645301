// The cascade discount calculator.
#include "clients/ClientiFixture.h"

#include "catalogue/DlgCalcolaScM.h"
#include "support/TastoNelDialogo.h"

#include "app/NumberText.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

class DlgCalcolaScMTest : public ClientiTest
{
};

TEST_F(DlgCalcolaScMTest, ScontoMultiplo)
{
    struct Caso
    {
        const char* s1;
        const char* s2;
        const char* s3;
        double totale;
    };
    const Caso casi[] = {
        {"10", "5", "2", 16.21}, {"50", "0", "0", 50}, {"100", "30", "20", 100}, {"0", "0", "0", 0}};
    for (const Caso& c : casi) {
        DlgCalcolaScM d;
        d.InitDialog();
        qobject_cast<QLineEdit*>(d.GetDlgItem(1195))->setText(QString::fromUtf8(c.s1));
        qobject_cast<QLineEdit*>(d.GetDlgItem(1196))->setText(QString::fromUtf8(c.s2));
        qobject_cast<QLineEdit*>(d.GetDlgItem(1197))->setText(QString::fromUtf8(c.s3));
        EXPECT_NEAR(StrToDouble(d.GetDlgItemText(1198)), c.totale, 1e-9)
            << c.s1 << " " << c.s2 << " " << c.s3;
        TastoNelDialogo(d, IDOK, VK_RETURN);
        EXPECT_EQ(d.GetResult(), IDOK);
        EXPECT_NEAR(d.m_dScontoTotale, c.totale, 1e-9);
    }
    // Esc does nothing; Enter on Annulla cancels; a total typed by hand is returned as typed.
    DlgCalcolaScM d;
    d.InitDialog();
    EXPECT_TRUE(TastoNelDialogo(d, 1195, VK_ESCAPE));
    EXPECT_FALSE(d.IsEnded());
    qobject_cast<QLineEdit*>(d.GetDlgItem(1198))->setText(QStringLiteral("12.5"));
    d.OnCommand(IDOK, BN_CLICKED);
    EXPECT_DOUBLE_EQ(d.m_dScontoTotale, 12.5);
    DlgCalcolaScM a;
    a.InitDialog();
    TastoNelDialogo(a, IDCANCEL, VK_RETURN);
    EXPECT_EQ(a.GetResult(), IDCANCEL);
}

// The discounts typed as the office types them: the first box entered with a mouse press, the
// others by Tab; OK pressed with the mouse. A text that is no number is refused naming the box.
TEST_F(DlgCalcolaScMTest, ScontoMultiploDigitato)
{
    const struct
    {
        const char* s1;
        const char* s2;
        const char* s3;
        const char* mostrato; // the total shown, by hand: 100 - (100 - s1) x (1 - s2/100) x (1 - s3/100)
        double totale;
        const char* rifiuto; // the refused text, or nullptr
    } casi[] = {
        // 90 x 0,95 x 0,975 = 83,3625
        {"10", "5", "2,5", "16,6375", 16.6375, nullptr},
        // 98,5 x 0,99 = 97,515: the total has three decimals and must not read as thousands
        {"1,5", "1", "0", "2,485", 2.485, nullptr},
        {"12.5", "0", "0", "12,5", 12.5, nullptr},
        {"10", "1e5", "0", nullptr, 0, "1e5"},
        {"12,3,4", "0", "0", nullptr, 0, "12,3,4"},
        {"tre", "0", "0", nullptr, 0, "tre"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.s1 + std::string(" ") + c.s2 + " " + c.s3);
        for (const bool bEsce : {true, false}) {
            desk->boxes.clear();
            DlgCalcolaScM d;
            d.InitDialog();
            d.show();
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            const char* testi[] = {c.s1, c.s2, c.s3};
            for (int i = 0; i < 3; ++i) {
                auto* e = d.GetDlgItemAs<QLineEdit>(1195 + i);
                if (i == 0) QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(5, e->height() / 2));
                ASSERT_TRUE(e->hasFocus()) << i;
                e->selectAll();
                QTest::keyClicks(e, QString::fromUtf8(testi[i]));
                // Left by Tab, or (the last box) still focused when OK is pressed.
                if (i < 2 || bEsce) QTest::keyClick(e, Qt::Key_Tab);
                QApplication::processEvents();
                if (c.rifiuto && !desk->boxes.empty()) break;
            }
            QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton);
            QApplication::processEvents();
            if (!c.rifiuto) {
                EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));
                EXPECT_EQ(d.GetResult(), IDOK);
                EXPECT_EQ(d.GetDlgItemText(1198), QString::fromUtf8(c.mostrato));
                EXPECT_NEAR(d.m_dScontoTotale, c.totale, 1e-9);
                continue;
            }
            EXPECT_FALSE(d.IsEnded());
            ASSERT_FALSE(desk->boxTexts().isEmpty());
            EXPECT_EQ(desk->boxTexts().first(),
                      QStringLiteral(
                          "ATTENZIONE! \n\"%1\" in \"Sconto\" non \u00E8 un numero: scriverlo come 1.234,56.")
                          .arg(QString::fromUtf8(c.rifiuto)));
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(qobject_cast<QLineEdit*>(f)->text(), QString::fromUtf8(c.rifiuto));
        }
    }
}
