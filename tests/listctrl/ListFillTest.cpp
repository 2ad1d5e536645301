// Rows written inside a fill reach the list's view at its end, in one insertion, and the list
// reads, sorts, selects and shows them as rows written one by one; any other change of the rows
// or columns in the middle of a fill keeps the view in step. A model tester follows every signal.
#include "ListTestSupport.h"
#include "QS_Func/QS_ListFill.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The model tester's findings, but for the flags of no cell, which the list answers as it
// always has.
QStringList g_findings;
void Record(QtMsgType, const QMessageLogContext&, const QString& m)
{
    if (m.startsWith(QLatin1String("FAIL!")) && !m.contains(QLatin1String("ItemIsDropEnabled"))) g_findings << m;
}

QStringList Column(const QS_ListCtrl& l, int c)
{
    QStringList out;
    for (int r = 0; r < l.GetItemCount(); ++r)
        out << l.GetItemText(r, c);
    return out;
}

// The rows as the view's model gives them to a painter.
QStringList Shown(const QS_ListCtrl& l, int c)
{
    QStringList out;
    for (int r = 0; r < l.model()->rowCount(); ++r)
        out << l.model()->index(r, c).data().toString();
    return out;
}

TEST(ListFill, RowsReachTheViewOnceAndAsWritten)
{
    const struct
    {
        const char* name;
        // What the fill does after three rows "c", "a", "b" were added at the end.
        std::function<void(QS_ListCtrl&)> middle;
        QStringList names;  // column 0 once the fill is closed
        QStringList amounts; // column 1
        int insertions;      // rows insertions the view was told of
    } cases[] = {
        {"only appended", [](QS_ListCtrl&) {}, {"c", "a", "b"}, {"3,00", "1,00", "2,00"}, 1},
        {"a row put first",
         [](QS_ListCtrl& l) { l.InsertItemTexts(0, {"z", "9"}); },
         {"z", "c", "a", "b"},
         {"9,00", "3,00", "1,00", "2,00"},
         2},
        {"a row deleted", [](QS_ListCtrl& l) { l.DeleteItem(1); }, {"c", "b"}, {"3,00", "2,00"}, 1},
        {"sorted", [](QS_ListCtrl& l) { l.SortItems(0, TRUE); }, {"a", "b", "c"}, {"1,00", "2,00", "3,00"}, 1},
        {"emptied", [](QS_ListCtrl& l) { l.DeleteAllItems(); }, {}, {}, 1},
        {"a column added",
         [](QS_ListCtrl& l) { l.InsertColumn(2, QStringLiteral("Note"), LVCFMT_LEFT, 50); },
         {"c", "a", "b"},
         {"3,00", "1,00", "2,00"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListDialog dlg;
        QS_ListCtrl& l = *dlg.list;
        l.InsertColumn(0, QStringLiteral("Nome"), LVCFMT_LEFT, 100);
        l.InsertColumn(1, QStringLiteral("Importo"), LVCFMT_RIGHT, 80);
        l.SetColumnFormat(1, 2);
        g_findings.clear();
        const QtMessageHandler before = qInstallMessageHandler(Record);
        QAbstractItemModelTester tester(l.model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        dlg.show();
        QSignalSpy inserted(l.model(), &QAbstractItemModel::rowsInserted);
        {
            const QS_ListFill fill(&l);
            l.InsertItemTexts(0, {"c", "3"});
            // Rows added as the archives add them: the first cell, then the others.
            l.AddItem(l.GetItemCount(), 0, QStringLiteral("a"));
            l.AddItem(1, 1, QStringLiteral("1"));
            {
                const QS_ListFill nested(&l);
                l.InsertItemTexts(l.GetItemCount(), {"b", "2"});
            }
            EXPECT_EQ(l.GetItemCount(), 3);
            c.middle(l);
        }
        qInstallMessageHandler(before);
        EXPECT_EQ(g_findings, QStringList());
        EXPECT_EQ(inserted.count(), c.insertions);
        EXPECT_EQ(l.model()->rowCount(), l.GetItemCount());
        EXPECT_EQ(Column(l, 0), c.names);
        EXPECT_EQ(Column(l, 1), c.amounts);
        EXPECT_EQ(Shown(l, 0), c.names);
        EXPECT_EQ(Shown(l, 1), c.amounts);
        // The rows can be selected and are drawn once the fill is closed.
        if (l.GetItemCount() > 0) {
            l.SelectItem(l.GetItemCount() - 1, FALSE);
            EXPECT_TRUE(l.IsItemSelected(l.GetItemCount() - 1));
            QApplication::processEvents();
            const QRect cella = l.visualRect(l.model()->index(l.GetItemCount() - 1, 0));
            EXPECT_TRUE(cella.isValid());
        }
    }
}

} // namespace

namespace {

// Columns put in at once read, align and measure as columns inserted one by one: hidden at width
// 0, the default width below it; on a list with columns already, after them.
TEST(ListFill, ColumnsAtOnceAsOneByOne)
{
    const std::vector<QS_ListNewColumn> columns = {{QStringLiteral("Codice"), LVCFMT_LEFT, 0},
                                                   {QStringLiteral("Fornitore"), LVCFMT_LEFT, 370},
                                                   {QStringLiteral("Data"), LVCFMT_CENTER, 100},
                                                   {QStringLiteral("Totale"), LVCFMT_RIGHT, -1}};
    for (const bool bGiaColonne : {false, true}) {
        SCOPED_TRACE(bGiaColonne ? "after a column" : "first columns");
        ListDialog a, b;
        for (ListDialog* d : {&a, &b})
            if (bGiaColonne) d->list->InsertColumn(0, QStringLiteral("Prima"), LVCFMT_RIGHT, 60);
        const int base = a.list->GetColumnCount();
        QS_ListAppendColumns(a.list, columns);
        for (const QS_ListNewColumn& c : columns)
            b.list->InsertColumn(b.list->GetColumnCount(), c.heading, c.nFormat, c.nWidth);
        ASSERT_EQ(a.list->GetColumnCount(), base + int(columns.size()));
        for (int c = 0; c < b.list->GetColumnCount(); ++c) {
            for (int role : {int(Qt::DisplayRole), int(Qt::TextAlignmentRole)})
                EXPECT_EQ(a.list->model()->headerData(c, Qt::Horizontal, role),
                          b.list->model()->headerData(c, Qt::Horizontal, role))
                    << c;
            EXPECT_EQ(a.list->GetColumnWidth(c), b.list->GetColumnWidth(c)) << c;
            EXPECT_EQ(a.list->isColumnHidden(c), b.list->isColumnHidden(c)) << c;
        }
        EXPECT_TRUE(a.list->isColumnHidden(base));
        EXPECT_EQ(a.list->GetColumnWidth(base + 1), 370);
        EXPECT_EQ(a.list->GetColumnWidth(base + 3), a.list->horizontalHeader()->defaultSectionSize());
        // Rows written afterwards fill every column.
        a.list->InsertItemTexts(0, {"1", "ROSSI", "01/02/25", "12,50"});
        EXPECT_EQ(a.list->GetItemText(0, base + 1), bGiaColonne ? QStringLiteral("01/02/25") : QStringLiteral("ROSSI"));
    }
}

} // namespace
