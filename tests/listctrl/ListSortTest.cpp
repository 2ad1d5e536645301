// Header-click sorting: the pairwise rule, the orders it gives and the header's state.
#include "ListTestSupport.h"
#include "QS_Func/QS_ListCtrlHeader.h"
#include "QS_Func/QS_ListCtrlSort.h"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <random>

namespace {

QStringList Column(const QS_ListCtrl& list, int nCol)
{
    QStringList out;
    for (int i = 0; i < list.GetItemCount(); ++i)
        out << list.GetItemText(i, nCol);
    return out;
}

void Fill(QS_ListCtrl& list, const QStringList& texts)
{
    if (list.GetColumnCount() == 0) {
        list.InsertColumn(0, "Valore", LVCFMT_LEFT, 100);
        list.InsertColumn(1, "Riga", LVCFMT_LEFT, 60);
    }
    list.DeleteAllItems();
    for (int i = 0; i < texts.size(); ++i) {
        list.AddItem(i, 0, texts[i]);
        list.AddItem(i, 1, QString::number(i));
    }
}

struct SortCase
{
    QStringList texts;
    bool ascending;
    QStringList expected;
};

TEST(ListSort, OrdersOfTheRule)
{
    const QList<SortCase> cases = {
        // Numbers by value, not as texts.
        {{"1.000,5", "9", "10"}, true, {"9", "10", "1.000,5"}},
        {{"1.000,5", "9", "10"}, false, {"1.000,5", "10", "9"}},
        {{"-3", "2,5", "-10"}, true, {"-10", "-3", "2,5"}},
        // Empty (and blank) texts last in both directions.
        {{"", "b", " ", "a"}, true, {"a", "b", "", " "}},
        {{"", "b", " ", "a"}, false, {"b", "a", "", " "}},
        {{"5", "", "1"}, false, {"5", "1", ""}},
        // Equal values keep their order in both directions.
        {{"2", "1", "2,0", "", "1,00"}, true, {"1", "1,00", "2", "2,0", ""}},
        {{"2", "1", "2,0", "", "1,00"}, false, {"2", "2,0", "1", "1,00", ""}},
        // Texts without regard to case.
        {{"beta", "Alfa", "gamma", "ALFA"}, true, {"Alfa", "ALFA", "beta", "gamma"}},
        {{"beta", "Alfa", "gamma"}, false, {"gamma", "beta", "Alfa"}},
    };
    for (const SortCase& c : cases) {
        QS_ListCtrl list;
        Fill(list, c.texts);
        list.SortItems(0, c.ascending);
        EXPECT_EQ(Column(list, 0), c.expected) << c.texts.join('|').toStdString();
    }
}

TEST(ListSort, NumberTextsBeforeOtherTextsWhicheverComesFirst)
{
    QS_ListSortKey five("5"), text("abc"), minus("-2"), date("05/03/25");
    EXPECT_LT(QS_ListCompareKeys(five, text, true), 0);
    EXPECT_LT(QS_ListCompareKeys(minus, text, true), 0);
    EXPECT_GT(QS_ListCompareKeys(text, five, true), 0);
    EXPECT_LT(QS_ListCompareKeys(text, five, false), 0); // descending: the exact reverse
    EXPECT_LT(QS_ListCompareKeys(five, date, true), 0);
    EXPECT_LT(QS_ListCompareKeys(date, text, true), 0);

    for (const char* s : {"1.234,56", "-3", "12.5", "+4", "."})
        EXPECT_TRUE(QS_ListIsNumberText(s)) << s;
    for (const char* s : {"-", "1,2,3", "12%", "", "3-", "1 2"})
        EXPECT_FALSE(QS_ListIsNumberText(s)) << s;
}

TEST(ListSort, DatesDayFirstOnAnyDesktop)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QS_ListCtrl list;
    Fill(list, {"02/01/24", "31/12/23", "15/06/24", "10/01/24 08:30", "10/01/24"});
    list.SortItems(0, TRUE);
    EXPECT_EQ(Column(list, 0),
              QStringList({"31/12/23", "02/01/24", "10/01/24", "10/01/24 08:30", "15/06/24"}));
    list.SortItems(0, FALSE);
    EXPECT_EQ(Column(list, 0),
              QStringList({"15/06/24", "10/01/24 08:30", "10/01/24", "02/01/24", "31/12/23"}));

    // Day first on a desktop whose language writes the month first, as the lists write them.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Fill(list, {"01/03/24", "02/01/24"});
    list.SortItems(0, TRUE);
    EXPECT_EQ(Column(list, 0), QStringList({"02/01/24", "01/03/24"}));
    QLocale::setDefault(saved);
}

TEST(ListSort, MergeSortStaysInBoundsAndIsDeterministicForAnyAnswer)
{
    std::mt19937 rng(7);
    for (int n : {0, 1, 2, 17, 1000}) {
        std::vector<int> a(static_cast<size_t>(n)), b;
        for (int i = 0; i < n; ++i)
            a[size_t(i)] = i;
        b = a;
        // Answers that are no ordering at all, the same for both runs.
        auto answers = [seed = rng()](int x, int y) {
            return int((unsigned(x) * 2654435761u ^ unsigned(y) * seed) % 3) - 1;
        };
        QS_ListMergeSort(a, answers);
        QS_ListMergeSort(b, answers);
        EXPECT_EQ(a, b);
        std::vector<int> sorted = a;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(sorted[size_t(i)], i); // a permutation: nothing lost or repeated
    }
    // Equal rows keep their order.
    std::vector<int> order{0, 1, 2, 3};
    QS_ListMergeSort(order, [](int, int) { return 0; });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(ListSort, MixedColumnSortsWithoutFault)
{
    // Numbers, texts, dates and empties together: the rule is not an ordering here.
    QStringList texts;
    const QStringList pool{"10", "abc", "", "3,5", "01/02/24", "-", "1,2,3", "Zeta", "0", " ", "7.000"};
    std::mt19937 rng(3);
    for (int i = 0; i < 500; ++i)
        texts << pool[int(rng() % pool.size())];
    ScriptedDesktop boxes;
    QS_ListCtrl list;
    Fill(list, texts);
    list.SortItems(0, TRUE);
    const QStringList once = Column(list, 0);
    Fill(list, texts);
    list.SortItems(0, TRUE);
    EXPECT_EQ(Column(list, 0), once);
    QStringList a = once, b = texts;
    a.sort();
    b.sort();
    EXPECT_EQ(a, b);
    // Empties still end the list.
    EXPECT_TRUE(once.last().trimmed().isEmpty());
}

// A column that mixes number texts and other texts, or holds dates, sorted by clicks on its
// heading: one order whatever order the rows were inserted in, its exact reverse on the second
// click, and the same on an Italian and an English (US) desktop. The lists write dates
// dd/mm/yy on any desktop, so they are read that way.
TEST(ListSort, HeaderClicksGiveOneOrderAndItsReverseOnAnyDesktop)
{
    const QList<SortCase> cases = {
        // Number texts by value before the other texts, texts as texts.
        {{"0", "01234567890", "98765432109", "IT02345678901", "DE123456789", "FR12345678901"},
         true,
         {"0", "01234567890", "98765432109", "DE123456789", "FR12345678901", "IT02345678901"}},
        {{"x%", "-3", "abc", "1.000,5", "9", "1,2,3", "Zeta"},
         true,
         {"-3", "9", "1.000,5", "1,2,3", "abc", "x%", "Zeta"}},
        // Dates by date, 2 January before 1 March, a time after its day.
        {{"01/03/24", "02/01/24", "31/12/23", "10/01/24 08:30", "10/01/24", "15/06/24"},
         true,
         {"31/12/23", "02/01/24", "10/01/24", "10/01/24 08:30", "01/03/24", "15/06/24"}},
        // Empty cells after the others in both directions.
        {{"b", "", "7", "a", "05/03/25"}, true, {"7", "05/03/25", "a", "b", ""}},
    };
    const QLocale saved;
    ScriptedDesktop boxes;
    for (const QLocale& locale : {QLocale(QLocale::Italian, QLocale::Italy),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        for (const SortCase& c : cases) {
            SCOPED_TRACE(locale.name().toStdString() + " " + c.texts.join('|').toStdString());
            QStringList expectedDown = c.expected;
            std::reverse(expectedDown.begin(), expectedDown.end());
            // The empty cells stay last.
            while (!expectedDown.isEmpty() && expectedDown.first().isEmpty())
                expectedDown.append(expectedDown.takeFirst());

            // Every rotation of the rows and their reverse as starting orders.
            QStringList start = c.texts;
            for (int k = 0; k < 2 * c.texts.size(); ++k) {
                if (k == c.texts.size()) std::reverse(start.begin(), start.end());
                start.append(start.takeFirst());
                ListDialog dlg;
                QS_ListCtrl& list = *dlg.list;
                Fill(list, start);
                dlg.show();
                QHeaderView* header = list.horizontalHeader();
                const QPoint pt(header->sectionViewportPosition(0) + 10, header->height() / 2);
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, pt);
                ASSERT_EQ(Column(list, 0), c.expected) << start.join('|').toStdString();
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, pt);
                ASSERT_EQ(Column(list, 0), expectedDown) << start.join('|').toStdString();
            }
        }
    }
    QLocale::setDefault(saved);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(ListSort, CurrentRowFollowsItsRowAndHeaderClicksAlternate)
{
    ListDialog dlg;
    QS_ListCtrl& list = *dlg.list;
    Fill(list, {"c", "a", "b"});
    list.SelectItem(0, FALSE); // "c"
    EXPECT_EQ(list.GetSortColumn(), -1);
    list.Resort(); // nothing sorted yet
    EXPECT_EQ(Column(list, 0), QStringList({"c", "a", "b"}));

    dlg.show();
    QHeaderView* header = list.horizontalHeader();
    auto clickHeader = [&](int col) {
        const QPoint pt(header->sectionViewportPosition(col) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, pt);
    };
    clickHeader(0);
    EXPECT_EQ(Column(list, 0), QStringList({"a", "b", "c"}));
    EXPECT_EQ(list.m_nCurItem, 2);
    EXPECT_TRUE(list.IsItemSelected(2));
    EXPECT_TRUE(list.IsSortAscending());
    EXPECT_TRUE(list.GetHeaderCtrl()->IsOwnerDrawn(0));
    clickHeader(0);
    EXPECT_EQ(Column(list, 0), QStringList({"c", "b", "a"}));
    EXPECT_FALSE(list.IsSortAscending());
    EXPECT_EQ(list.m_nCurItem, 0);
    clickHeader(0);
    EXPECT_TRUE(list.IsSortAscending());
    clickHeader(0);
    clickHeader(1); // another heading starts ascending
    EXPECT_EQ(list.GetSortColumn(), 1);
    EXPECT_TRUE(list.IsSortAscending());
    EXPECT_EQ(Column(list, 0), QStringList({"c", "a", "b"}));
    EXPECT_TRUE(dlg.messages.isEmpty()); // header clicks stay inside the list

    // A refill keeps the sort; Resort applies it again.
    Fill(list, {"z", "y"});
    list.SortItems(0, FALSE);
    Fill(list, {"1", "3", "2"});
    list.Resort();
    EXPECT_EQ(Column(list, 0), QStringList({"3", "2", "1"}));
    list.SortItems(5, TRUE); // no such column: nothing
    EXPECT_EQ(list.GetSortColumn(), 0);
}

} // namespace
