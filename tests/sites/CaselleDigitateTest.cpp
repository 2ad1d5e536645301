// The number boxes of the progress row editor typed into as the office does: a mouse press on the
// figure a box shows (nothing selected first), the figure typed, Tab. What is typed replaces the
// figure, and a percentage out of range gives back the one held before.
#include "SitiTest.h"

#include "QS_Func/QS_Edit.h"
#include "sites/DlgSAL_el.h"

#include <QApplication>
#include <QTest>

namespace {

void Premi(QLineEdit* e)
{
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
    ASSERT_TRUE(e->hasFocus());
}

// A progress row of the site opened in its editor, shown as the statement shows it.
struct RigaAperta
{
    DlgSAL_el d;
    RigaAperta(const QString& idCant, const QString& riga)
    {
        d.m_strTitolo = QStringLiteral("Modifica EL -> Posa in opera");
        d.m_strIDCantiere = idCant;
        d.m_strID = d.m_strIDCarica = riga;
        d.InitDialog();
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    QLineEdit* Casella(int id) { return d.GetDlgItemAs<QLineEdit>(id); }
};

} // namespace

TEST_F(SitiTest, RigaSalCifreDigitateSostituisconoQuelleMostrate)
{
    const QString idCant = cantiere(QStringLiteral("Villa"));
    // One unit at 2,00, 40 % done.
    const QString riga = rigaSal(idCant, QStringLiteral("Posa in opera"), 2, 1, 0, 40);
    {
        RigaAperta r(idCant, riga);
        ASSERT_EQ(r.Casella(DlgSAL_el::kQuantita)->text(), QStringLiteral("1"));
        Premi(r.Casella(DlgSAL_el::kQuantita));
        QTest::keyClicks(r.Casella(DlgSAL_el::kQuantita), QStringLiteral("16"));
        QTest::keyClick(r.Casella(DlgSAL_el::kQuantita), Qt::Key_Tab);
        EXPECT_EQ(r.Casella(DlgSAL_el::kQuantita)->text(), QStringLiteral("16,0"));
        // 16 x 2,00 = 32,00.
        EXPECT_EQ(r.d.GetDlgItemText(DlgSAL_el::kImporto), QStringLiteral("32,00"));

        // 250 % refused: the 40 % held before stays, and is what OK stores.
        ASSERT_EQ(r.Casella(DlgSAL_el::kSal)->text(), QStringLiteral("40,00"));
        Premi(r.Casella(DlgSAL_el::kSal));
        QTest::keyClicks(r.Casella(DlgSAL_el::kSal), QStringLiteral("250"));
        EXPECT_EQ(desk->boxTexts(),
                  QStringList{QStringLiteral("ATTENZIONE! \n250 in \"Avanzamento\" è fuori dai limiti: da 0 a 100.")});
        EXPECT_EQ(r.Casella(DlgSAL_el::kSal)->text(), QStringLiteral("40,00"));
        QTest::keyClick(r.Casella(DlgSAL_el::kSal), Qt::Key_Tab);
        r.d.OnBnClickedOk();
        ASSERT_TRUE(r.d.IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    }
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT QUANTITA FROM SAL WHERE ID=") + riga).toDouble(), 16);
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT SAL FROM SAL WHERE ID=") + riga).toDouble(), 40);

    exec(QStringLiteral("UPDATE SAL SET SAL = 0 WHERE ID=") + riga);
    desk->boxes.clear();
    {
        RigaAperta r(idCant, riga);
        Premi(r.Casella(DlgSAL_el::kSal));
        QTest::keyClicks(r.Casella(DlgSAL_el::kSal), QStringLiteral("5"));
        QTest::keyClick(r.Casella(DlgSAL_el::kSal), Qt::Key_Tab);
        EXPECT_EQ(r.Casella(DlgSAL_el::kSal)->text(), QStringLiteral("5,0"));
        r.d.OnBnClickedOk();
        ASSERT_TRUE(r.d.IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    }
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT SAL FROM SAL WHERE ID=") + riga).toDouble(), 5);
}
