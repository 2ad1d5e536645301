// The site discount of the progress statement typed as the office types it: entered by a mouse
// press, the text typed, OK. "1.500" is a thousand five hundred; a typo is refused naming the box.
#include "SALFixture.h"

#include "QS_Func/QS_Edit.h"

#include <QApplication>
#include <QTest>

#include <cmath>

TEST_F(SALTest, ScontoDelCantiereDigitato)
{
    struct Caso
    {
        const char* digitato;
        double salvato; // NaN: refused, the stored discount unchanged
    };
    const Caso casi[] = {{"1.500", 1500}, {"1e5", std::nan("")}, {"12,3,4", std::nan("")}, {"25,5", 25.5}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        const double prima = cell(QStringLiteral("SELECT SCONTOU FROM CANTIERI WHERE ID = 12")).toDouble();
        desk->boxes.clear();
        DlgSAL dlg;
        apri(dlg);
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        auto* e = dlg.GetDlgItemAs<QS_Edit>(DlgSAL::IDC_SCONTOU);
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
        ASSERT_TRUE(e->hasFocus());
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, QString::fromUtf8(c.digitato));
        dlg.OnCommand(IDOK, BN_CLICKED);
        if (std::isnan(c.salvato)) {
            EXPECT_FALSE(dlg.IsEnded());
            EXPECT_EQ(desk->boxTexts(),
                      QStringList{QStringLiteral("ATTENZIONE! \n\"%1\" in \"Sconto ulteriore\" non è un numero: "
                                                 "scriverlo come 1.234,56.")
                                      .arg(QString::fromUtf8(c.digitato))});
            EXPECT_TRUE(e->hasFocus());
            EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT SCONTOU FROM CANTIERI WHERE ID = 12")).toDouble(), prima);
        } else {
            EXPECT_EQ(dlg.GetResult(), IDOK);
            EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT SCONTOU FROM CANTIERI WHERE ID = 12")).toDouble(), c.salvato);
        }
    }
}
