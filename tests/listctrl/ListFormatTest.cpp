// Column formats, the row store and AddItem.
#include "ListTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct FormatCase
{
    bool addItem; // AddItem instead of SetItemText
    int format;   // -2: no format
    const char* text;
    const char* shown;
};

class ListFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(ListFormat, CellShowsAndStoresTheFormattedText)
{
    const FormatCase& c = GetParam();
    ScriptedDesktop boxes;
    QS_ListCtrl list;
    list.InsertColumn(0, "Codice", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "Valore", LVCFMT_RIGHT, 80);
    if (c.format != -2) list.SetColumnFormat(1, c.format);
    list.AddItem(0, 0, "r");
    if (c.addItem)
        list.AddItem(0, 1, c.text);
    else
        EXPECT_TRUE(list.SetItemText(0, 1, QString::fromUtf8(c.text)));
    EXPECT_EQ(list.GetItemText(0, 1), QString::fromUtf8(c.shown));
    EXPECT_EQ(list.model()->index(0, 1).data().toString(), QString::fromUtf8(c.shown));
    EXPECT_TRUE(boxes.boxTexts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListFormat,
    ::testing::Values(FormatCase{false, 2, "1234,5", "1.234,50"}, FormatCase{false, 2, "1234.5", "1.234,50"},
                      FormatCase{false, 2, "1234567,89", "1.234.567,89"}, FormatCase{false, 2, "", "0,00"},
                      FormatCase{false, 2, "abc", "0,00"}, FormatCase{false, 0, "1.234,56", "1234"},
                      FormatCase{true, 0, "1.234,56", "1235"}, FormatCase{false, -1, "12", "12,0"},
                      FormatCase{false, -1, "1234,5678", "1.234,5678"}, FormatCase{false, -1, "12345,67", "12.345,67"},
                      FormatCase{false, -1, "1234567", "1.234.567,0"}, FormatCase{false, 20, "3", "3,00"},
                      FormatCase{false, 20, "0,125", "0,125"}, FormatCase{true, 20, "0,125", "0,125"},
                      FormatCase{true, -2, "NULL", ""}, FormatCase{true, 2, "NULL", "0,00"},
                      FormatCase{false, -2, "1234,5", "1234,5"}, FormatCase{false, 4, "-2,5", "-2,5000"}));

// A quantity column (its own decimals, at least two) takes a text already in its form as it is,
// and reads it as the figure it shows, as the footers and the windows' totals read a cell; any
// other text is formatted as the column says. By hand: 1234,5 shows 1.234,50; 0,1250 shows 0,125.
TEST(ListQuantita, TextInTheColumnsFormIsTakenAsGivenAndReadAsItsFigure)
{
    struct Caso
    {
        const char* text;
        const char* shown;
        double value;
    };
    const Caso casi[] = {
        {"12,50", "12,50", 12.5},          {"0,125", "0,125", 0.125},
        {"1.234,00", "1.234,00", 1234},    {"-2,75", "-2,75", -2.75},
        {"123.456,789", "123.456,789", 123456.789}, {"999.999,000001", "999.999,000001", 999999.000001},
        {"3", "3,00", 3},                  {"12,5", "12,50", 12.5},
        {"0,1250", "0,125", 0.125},        {"1234,5", "1.234,50", 1234.5},
        {"-0,00", "0,00", 0},
    };
    ScriptedDesktop boxes;
    QS_ListCtrl list;
    list.InsertColumn(0, "Codice", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "Giacenza", LVCFMT_RIGHT, 80);
    list.SetColumnFormat(1, 20);
    list.SetColumnTipo(1, TipoColonna::Quantita);
    for (bool bAddItem : {true, false}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.text) + (bAddItem ? " AddItem" : " SetItemText"));
            list.DeleteAllItems();
            list.AddItem(0, 0, "r");
            if (bAddItem)
                list.AddItem(0, 1, c.text);
            else
                list.SetItemText(0, 1, QString::fromUtf8(c.text));
            EXPECT_EQ(list.GetItemText(0, 1), QString::fromUtf8(c.shown));
            double x = -1;
            EXPECT_TRUE(list.GetItemValue(0, 1, x));
            EXPECT_DOUBLE_EQ(x, c.value);
        }
    }
    EXPECT_TRUE(boxes.boxTexts().isEmpty());
}

// A figure worked out and set into a cell rounds its decimal half away from zero, as by hand:
// 9,2625 x 1,2 = 11,115 shows 11,12 although the double lies just below the half.
TEST(ListFormatRounding, HalfCentOfAComputedFigureRoundsAwayFromZero)
{
    ScriptedDesktop boxes;
    QS_ListCtrl list;
    list.InsertColumn(0, "Codice", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "Valore", LVCFMT_RIGHT, 80);
    list.SetColumnFormat(1, 2);
    list.AddItem(0, 0, "r");
    const std::pair<double, const char*> casi[] = {{9.2625 * 1.2, "11,12"}, {-9.2625 * 1.2, "-11,12"},
                                                   {1.0049999 * 1, "1,00"}};
    for (const auto& [x, atteso] : casi) {
        EXPECT_TRUE(list.SetItemText(0, 1, x, 2));
        EXPECT_EQ(list.GetItemText(0, 1), QString::fromUtf8(atteso)) << x;
    }
    EXPECT_TRUE(boxes.boxTexts().isEmpty());
}

struct NumberCase
{
    int format; // -2: no format
    double value;
    const char* dbText; // the database's text of the value ("%f"), which AddItem takes
    const char* shown;  // nullptr: refused, the cell left to the text's way
};

class ListNumber : public ::testing::TestWithParam<NumberCase>
{
};

// A real from the database shows as AddItem shows the database's text of it.
TEST_P(ListNumber, ShowsWhatTheDatabaseTextWouldShow)
{
    const NumberCase& c = GetParam();
    ScriptedDesktop boxes;
    QS_ListCtrl list;
    for (int col = 0; col < 3; ++col)
        list.InsertColumn(col, "C", LVCFMT_RIGHT, 80);
    if (c.format != -2) {
        list.SetColumnFormat(1, c.format);
        list.SetColumnFormat(2, c.format);
    }
    list.AddItem(0, 0, "r");
    list.AddItem(0, 2, c.dbText);
    if (!c.shown) {
        EXPECT_FALSE(list.AddItemNumber(0, 1, c.value));
        EXPECT_EQ(list.GetItemText(0, 1), "");
        return;
    }
    EXPECT_TRUE(list.AddItemNumber(0, 1, c.value));
    EXPECT_EQ(list.GetItemText(0, 1), QString::fromUtf8(c.shown));
    EXPECT_EQ(list.GetItemText(0, 2), QString::fromUtf8(c.shown));
    EXPECT_TRUE(boxes.boxTexts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListNumber,
    ::testing::Values(NumberCase{2, 1234.5, "1234.500000", "1.234,50"}, NumberCase{2, 122, "122.000000", "122,00"},
                      NumberCase{2, -1234567.891, "-1234567.891000", "-1.234.567,89"},
                      NumberCase{2, 0.125, "0.125000", "0,13"}, NumberCase{2, 999.995, "999.995000", "1.000,00"},
                      NumberCase{2, -0.004, "-0.004000", "0,00"}, NumberCase{2, -0.0, "-0.000000", "0,00"},
                      NumberCase{1, 36.66, "36.660000", "36,7"}, NumberCase{4, 0.1, "0.100000", "0,1000"},
                      NumberCase{2, 9999999999999.99, "9999999999999.990234", "9.999.999.999.999,99"},
                      NumberCase{2, 1e15, "1000000000000000.000000", nullptr},
                      NumberCase{0, 12.5, "12.500000", nullptr}, NumberCase{-1, 12.5, "12.500000", nullptr},
                      NumberCase{20, 12.5, "12.500000", nullptr}, NumberCase{-2, 12.5, "12.500000", nullptr}));

// Rows written that way sort by their values.
TEST(ListNumberSort, NumbersWrittenInOneConversionSortByValue)
{
    QS_ListCtrl list;
    list.InsertColumn(0, "ID", LVCFMT_LEFT, 50);
    list.InsertColumn(1, "Totale", LVCFMT_RIGHT, 80);
    list.SetColumnFormat(1, 2);
    const double valori[] = {1234.5, 99, -5, 100000};
    for (int i = 0; i < 4; ++i) {
        list.AddItem(i, 0, QString::number(i));
        ASSERT_TRUE(list.AddItemNumber(i, 1, valori[i]));
    }
    list.SortItems(1, TRUE);
    QStringList ordine;
    for (int i = 0; i < 4; ++i)
        ordine << list.GetItemText(i, 1);
    EXPECT_EQ(ordine, QStringList({"-5,00", "99,00", "1.234,50", "100.000,00"}));
}

TEST(ListFormatSlots, FirstSlotOfAColumnWinsAndTheThirtyFirstIsIgnored)
{
    QS_ListCtrl list;
    list.SetColumnFormat(1, 2);
    list.SetColumnFormat(1, 0); // shadowed by the first
    EXPECT_EQ(list.GetColumnFormat(1), 2);
    EXPECT_EQ(list.GetColumnFormat(5), -2);
    for (int c = 2; c < 31; ++c) // 28 more slots fill the table
        list.SetColumnFormat(c, 4);
    EXPECT_EQ(list.GetColumnFormat(29), 4);
    EXPECT_EQ(list.GetColumnFormat(30), -2);
}

TEST(ListRows, AddItemPastTheEndFillsTheRowWhereTheInsertWent)
{
    QS_ListCtrl list;
    list.InsertColumn(0, "A", LVCFMT_LEFT, 50);
    list.InsertColumn(1, "B", LVCFMT_LEFT, 50);
    list.AddItem(0, 0, "first");
    list.AddItem(7, 0, "second"); // lands on row 1
    list.AddItem(7, 1, "b2");
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(1, 1), "b2");
    // A row inserted where asked clears the redirect.
    list.AddItem(0, 0, "zero");
    list.AddItem(0, 1, "b0");
    EXPECT_EQ(list.GetItemText(0, 1), "b0");
    EXPECT_EQ(list.GetItemText(2, 1), "b2");
    // Cells of rows and columns that do not exist read as empty.
    EXPECT_EQ(list.GetItemText(9, 0), "");
    EXPECT_EQ(list.GetItemText(0, 5), "");
    EXPECT_FALSE(list.SetItemText(9, 0, "x"));
}

TEST(ListRows, AutomaticSortStyleRedirectsTheFollowingCells)
{
    QS_ListCtrl list;
    list.ModifyStyle(0, LVS_SORTASCENDING);
    list.InsertColumn(0, "A", LVCFMT_LEFT, 50);
    list.InsertColumn(1, "B", LVCFMT_LEFT, 50);
    list.AddItem(0, 0, "m");
    list.AddItem(0, 1, "m1");
    list.AddItem(1, 0, "c"); // sorts to row 0
    list.AddItem(1, 1, "c1");
    EXPECT_EQ(list.GetItemText(0, 0), "c");
    EXPECT_EQ(list.GetItemText(0, 1), "c1");
    EXPECT_EQ(list.GetItemText(1, 1), "m1");
}

TEST(ListRows, HiddenColumnsCarryTheirTextsAndInsertedColumnsShiftTheStores)
{
    QS_ListCtrl list;
    list.InsertColumn(0, "Nome", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "ID", LVCFMT_LEFT, 0);
    list.AddItem(0, 0, "Rossi");
    list.AddItem(0, 1, "42");
    EXPECT_EQ(list.GetColumnWidth(1), 0);
    EXPECT_EQ(list.GetItemText(0, 1), "42");
    list.InsertColumn(1, "Nuova", LVCFMT_LEFT, 40);
    EXPECT_EQ(list.GetItemText(0, 1), "");
    EXPECT_EQ(list.GetItemText(0, 2), "42");
    EXPECT_EQ(list.GetColumnWidth(2), 0);
    EXPECT_TRUE(list.DeleteColumn(1));
    EXPECT_EQ(list.GetItemText(0, 1), "42");
}

TEST(ListRows, DeleteHelpers)
{
    QS_ListCtrl list;
    list.InsertColumn(0, "A", LVCFMT_LEFT, 50);
    for (int i = 0; i < 5; ++i)
        list.AddItem(i, 0, QString::number(i));
    // Deleting the current row with select-next makes the row that took its index current.
    ASSERT_TRUE(list.SelectItem(2, FALSE));
    EXPECT_TRUE(list.DeleteItem(2, TRUE));
    EXPECT_EQ(list.m_nCurItem, 2);
    EXPECT_TRUE(list.IsItemSelected(2));
    EXPECT_EQ(list.GetItemText(2, 0), "3");
    // Deleting the last row selects the new last row.
    EXPECT_TRUE(list.DeleteItem(3, TRUE));
    EXPECT_EQ(list.m_nCurItem, 2);
    EXPECT_FALSE(list.DeleteItem(7, TRUE));

    // A filter that refuses stops the deleting.
    list.SetItemUserData(0, 7);
    auto refuseSeven = [](quintptr v, void*) -> BOOL { return v != 7; };
    EXPECT_EQ(list.DeleteAllItems(refuseSeven, nullptr), 0);
    EXPECT_EQ(list.GetItemCount(), 3);

    list.DeselectAll();
    list.SelectItem(1, FALSE);
    list.SelectItem(2, FALSE);
    EXPECT_EQ(list.DeleteSelectedItems(), 2);
    EXPECT_EQ(list.GetItemCount(), 1);

    list.m_nCurItem = 0;
    EXPECT_EQ(list.DeleteAllItems(), 1);
    EXPECT_EQ(list.m_nCurItem, 0);         // left as it was
    EXPECT_EQ(list.GetColumnWidth(0), 50); // the columns stay
}

TEST(ListSelection, SelectItemClampsOnlyWhenAsked)
{
    QS_ListCtrl list;
    list.InsertColumn(0, "A", LVCFMT_LEFT, 50);
    for (int i = 0; i < 10; ++i)
        list.AddItem(i, 0, QString::number(i));
    EXPECT_TRUE(list.SelectItem(-5, TRUE));
    EXPECT_EQ(list.m_nCurItem, 0);
    EXPECT_TRUE(list.IsItemSelected(0));
    EXPECT_TRUE(list.SelectItem(12, TRUE));
    EXPECT_EQ(list.m_nCurItem, 9);
    EXPECT_TRUE(list.IsItemSelected(9));
    EXPECT_TRUE(list.IsItemSelected(0)); // others keep their state
    EXPECT_FALSE(list.SelectItem(12, FALSE));
    EXPECT_EQ(list.m_nCurItem, 9);
    EXPECT_EQ(list.GetNextSelectedItem(-1), 0);
    EXPECT_EQ(list.GetNextSelectedItem(0), 9);
    EXPECT_EQ(list.GetNextSelectedItem(9), -1);
    EXPECT_TRUE(list.DeselectItem(9));
    EXPECT_EQ(list.m_nCurItem, -1);
    EXPECT_FALSE(list.DeselectItem(10));
    list.SelectItem(4, FALSE);
    list.DeselectAll();
    EXPECT_EQ(list.GetNextSelectedItem(-1), -1);
    EXPECT_EQ(list.m_nCurItem, -1);
}

TEST(ListColours, CellColoursFromThePaletteAndTheCurrentRow)
{
    QS_ListCtrl list;
    list.InsertColumn(0, "A", LVCFMT_LEFT, 50);
    list.InsertColumn(1, "B", LVCFMT_LEFT, 50);
    for (int i = 0; i < 3; ++i)
        list.AddItem(i, 0, QString::number(i));
    list.m_nCurItem = -1;
    COLORREF bk = 0, text = 0;
    list.GetCellDrawColors(0, 0, bk, text);
    EXPECT_EQ(bk, RGB(240, 247, 249)); // palette white keeps the stripes
    list.GetCellDrawColors(1, 0, bk, text);
    EXPECT_EQ(bk, RGB(229, 232, 239));

    list.SetCellBkColor(10 /* RED */, 1, 1);
    list.SetCellTextColor(15 /* DARKGREEN */, 1, 1);
    list.SetCellBkColor(13 /* WHITE */, 1, 0);
    list.GetCellDrawColors(1, 1, bk, text);
    EXPECT_EQ(bk, RGB(255, 0, 0));
    EXPECT_EQ(text, RGB(0, 128, 0));
    list.GetCellDrawColors(1, 0, bk, text);
    EXPECT_EQ(bk, RGB(229, 232, 239));

    EXPECT_TRUE(list.SetRowBkColor(26 /* COLOR_ARTICOLO */, 2));
    list.GetCellDrawColors(2, 1, bk, text);
    EXPECT_EQ(bk, RGB(231, 179, 54));
    EXPECT_FALSE(list.SetRowBkColor(26, 9));
    list.SetCellBkColor(10, 2, 5); // beyond the store's colours: ignored

    list.m_nCurItem = 1;
    list.GetCellDrawColors(1, 1, bk, text);
    EXPECT_EQ(bk, RGB(0, 191, 255));
    EXPECT_EQ(text, RGB(255, 255, 255));

    // What the view is told to draw is the same.
    EXPECT_EQ(list.model()->index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0, 191, 255));
    EXPECT_EQ(list.model()->index(2, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(231, 179, 54));

    QS_ListCtrl empty;
    EXPECT_FALSE(empty.SetRowTextColor(10, 0));
}

} // namespace

// The rows keep their texts packed, the row being written apart: any order of writes, column
// changes, deletes, moves and sorts leaves every cell as a plain table of texts kept beside it
// says, accented and wide characters and a row longer than 65,535 characters included; and a
// footer's value is read from the text as it is now.
TEST(ListRows, TextsSurviveEveryChangeOfRowsAndColumns)
{
    QS_ListCtrl list;
    QList<QStringList> expected;
    auto check = [&](const char* step) {
        ASSERT_EQ(list.GetItemCount(), expected.size()) << step;
        for (int r = 0; r < expected.size(); ++r)
            for (int c = 0; c < list.GetColumnCount(); ++c)
                ASSERT_EQ(list.GetItemText(r, c), expected[r].value(c)) << step << " row " << r << " col " << c;
    };
    for (int c = 0; c < 3; ++c)
        list.InsertColumn(c, "C", LVCFMT_LEFT, 60);
    const QString longText(70000, QLatin1Char('x'));
    const QStringList texts = {"Però", "5 €", "", longText, "ARTICOLO 1", "Città", "12,50", "-"};
    for (int r = 0; r < 6; ++r) {
        list.AddItem(r, 0, texts[r % texts.size()]);
        expected.append({texts[r % texts.size()], QString(), QString()});
    }
    check("rows opened");
    // Out of order: a later row, an earlier one, the later one again, a cell shortened and lengthened.
    const int writes[][2] = {{4, 2}, {0, 1}, {4, 1}, {0, 2}, {3, 1}, {0, 1}, {5, 2}, {5, 2}};
    int k = 0;
    for (const auto& w : writes) {
        const QString t = texts[(k * 3) % texts.size()] + QString::number(k + 1);
        ++k;
        ASSERT_TRUE(list.SetItemText(w[0], w[1], t));
        expected[w[0]][w[1]] = t;
    }
    ASSERT_TRUE(list.SetItemText(5, 2, ""));
    expected[5][2].clear();
    check("cells written out of order");
    list.InsertColumn(1, "N", LVCFMT_LEFT, 40);
    for (auto& row : expected)
        row.insert(1, QString());
    ASSERT_TRUE(list.SetItemText(2, 1, "nuova è"));
    expected[2][1] = "nuova è";
    check("column inserted");
    ASSERT_TRUE(list.DeleteColumn(0));
    for (auto& row : expected)
        row.removeFirst();
    check("column deleted");
    ASSERT_TRUE(list.SetItemText(1, 2, "aperta"));
    expected[1][2] = "aperta";
    ASSERT_TRUE(list.DeleteItem(1)); // the row being written
    expected.removeAt(1);
    ASSERT_TRUE(list.SetItemText(3, 0, "dopo"));
    expected[3][0] = "dopo";
    ASSERT_TRUE(list.DeleteItem(0)); // a row before the one being written
    expected.removeAt(0);
    check("rows deleted");
    ASSERT_TRUE(list.SwapItems(0, 2));
    expected.swapItemsAt(0, 2);
    check("rows swapped");
    // A sort moves whole rows: the same rows as before, in another order.
    list.SortItems(1, TRUE);
    QList<QStringList> rows;
    for (int r = 0; r < list.GetItemCount(); ++r)
        rows.append({list.GetItemText(r, 0), list.GetItemText(r, 1), list.GetItemText(r, 2)});
    auto byTexts = [](const QStringList& a, const QStringList& b) { return a.join('|') < b.join('|'); };
    std::sort(rows.begin(), rows.end(), byTexts);
    std::sort(expected.begin(), expected.end(), byTexts);
    EXPECT_EQ(rows, expected);
    // A value read when asked: written, then rewritten, the sum takes the last text.
    list.SetColumnFormat(2, 2);
    list.SetItemText(0, 2, "1.234,5");
    double x = 0;
    ASSERT_TRUE(list.GetItemValue(0, 2, x));
    EXPECT_EQ(x, 1234.5);
    list.SetItemText(0, 2, "7");
    ASSERT_TRUE(list.GetItemValue(0, 2, x));
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(list.GetItemText(0, 2), "7,00");
}
