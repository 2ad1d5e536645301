// A filled list as the user sees it: stripes, cell colours, the current row and the sort
// arrow. Saved to /tmp/shots/list.png for a look; the test checks a few pixels.
#include "ListTestSupport.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ListShot, FilledListWithColoursAndSortArrow)
{
    ListDialog dlg;
    dlg.resize(640, 280);
    QS_ListCtrl& list = *dlg.list;
    list.setGeometry(0, 0, 640, 280);
    list.SetGridLines(TRUE);
    list.InsertColumn(0, "Codice", LVCFMT_LEFT, 90);
    list.InsertColumn(1, "Descrizione", LVCFMT_LEFT, 220);
    list.InsertColumn(2, "ID", LVCFMT_LEFT, 0);
    list.InsertColumn(3, "Q.tà", LVCFMT_RIGHT, 70);
    list.InsertColumn(4, "Prezzo", LVCFMT_RIGHT, 90);
    list.InsertColumn(5, "Importo", LVCFMT_RIGHT, 100);
    list.SetColumnFormat(3, -1);
    list.SetColumnFormat(4, 2);
    list.SetColumnFormat(5, 2);
    const QList<QStringList> rows = {
        {"ART01", "Tubo rame 18 mm", "11", "12", "4,5", "54"},
        {"SRV02", "Posa in opera", "12", "3", "35", "105"},
        {"ART07", "Raccordo a gomito", "13", "40", "1,25", "50"},
        {"ART03", "Valvola a sfera 1/2\"", "14", "2", "18,9", "37,8"},
        {"", "Totale", "", "", "", "246,8"},
        {"SRV05", "Collaudo impianto", "15", "1", "120", "120"},
    };
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            list.AddItem(r, c, rows[r][c]);
    list.SetRowBkColor(26 /* COLOR_ARTICOLO */, 0);
    list.SetRowBkColor(27 /* COLOR_SERVIZIO */, 1);
    list.SetRowBkColor(28 /* COLOR_SOMMA */, 4);
    list.SetCellTextColor(10 /* RED */, 3, 5);
    list.SelectItem(2, FALSE);
    list.SortItems(5, FALSE);

    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QImage shot = dlg.grab().toImage();
    QDir().mkpath("/tmp/shots");
    ASSERT_TRUE(shot.save("/tmp/shots/list.png"));

    // The current row ("Raccordo") in deep sky blue, the sum row in its colour.
    ASSERT_EQ(list.m_nCurItem, list.GetNextSelectedItem(-1));
    EXPECT_EQ(list.GetItemText(list.m_nCurItem, 1), "Raccordo a gomito");
    const QPoint origin = list.viewport()->mapTo(&dlg, QPoint(0, 0));
    auto pixelAt = [&](int row, int col) {
        const QRect r = list.visualRect(list.model()->index(row, col));
        return shot.pixelColor(origin + QPoint(r.right() - 2, r.center().y()));
    };
    EXPECT_EQ(pixelAt(list.m_nCurItem, 1), QColor(0, 191, 255));
    int sumRow = -1;
    for (int r = 0; r < list.GetItemCount(); ++r)
        if (list.GetItemText(r, 1) == "Totale") sumRow = r;
    EXPECT_EQ(pixelAt(sumRow, 1), QColor(153, 102, 133));
    EXPECT_EQ(pixelAt(sumRow + 1, 1), QColor(229, 232, 239)); // an odd row's stripe
}

} // namespace
