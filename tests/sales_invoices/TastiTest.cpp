// The keys of the invoice archives: the sales archive edits the current row on Enter in the
// list and closes with F10; the commission archive has none of its own (Enter confirms it, F10
// does nothing). Both show their help topic.
#include "ArchiviFixture.h"

#include "sales_invoices/DlgArchivioFattureVen.h"
#include "sales_invoices/DlgArchivioFattureVenProv.h"
#include "sales_invoices/DlgFatturaVen.h"

#include <QApplication>
#include <QTest>

TEST_F(ArchiviFattureTest, TastiDegliArchivi)
{
    const QString id = fattura(rossi, villa, {2024, 3, 1}, "1", 100);
    {
        DlgArchivioFattureVen a;
        a.InitDialog();
        a.show();
        QApplication::setActiveWindow(&a);
        ASSERT_TRUE(a.FireTimer(DlgArchivioFattureVen::TimerPrimo));
        QString aperta;
        desk->onModal<DlgFatturaVen>([&](DlgFatturaVen& f) {
            aperta = f.m_strID;
            return IDCANCEL;
        });
        a.Lista()->setFocus();
        QTest::keyClick(a.Lista(), Qt::Key_Return);
        EXPECT_EQ(aperta, id);
        QTest::keyClick(a.Lista(), Qt::Key_F12);
        EXPECT_FALSE(a.IsEnded());
        QTest::keyClick(a.Lista(), Qt::Key_F1);
        QTest::keyClick(a.Lista(), Qt::Key_F10);
        EXPECT_EQ(a.GetResult(), IDOK);
    }
    DlgArchivioFattureVenProv p;
    p.InitDialog();
    p.show();
    QApplication::setActiveWindow(&p);
    p.Lista()->setFocus();
    QTest::keyClick(p.Lista(), Qt::Key_F10);
    EXPECT_FALSE(p.IsEnded());
    QTest::keyClick(p.Lista(), Qt::Key_F1);
    QTest::keyClick(p.Lista(), Qt::Key_Return);
    EXPECT_EQ(p.GetResult(), IDOK);
    EXPECT_EQ(desk->helpTopics, (QStringList{QStringLiteral("HIDD_DLG_FATTUREVEN.htm"),
                                             QStringLiteral("HIDD_DLG_FATTUREVEN_PROV.htm")}));
}
