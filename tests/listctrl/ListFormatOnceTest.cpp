// A number is formatted once on its way to a cell and its sort key is read once when the cell
// is written: both must give exactly what formatting twice and reading at every comparison
// gave. Checked against the two-step road written out here, on many generated texts.
#include "ListTestSupport.h"
#include "QS_Func/QS_ListCtrlSort.h"
#include "app/NumberText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace {

// The column formats' road as it always was: AddItem's FormatNumber, then SetItemText's own.
QString FormatTwice(const QString& text, int nFormat, bool bAddItem)
{
    QString t = text;
    if (bAddItem) {
        if (nFormat >= -1) t = FormatNumber(t, nFormat);
        if (t == QLatin1String("NULL")) t.clear();
    }
    if (nFormat == -1) {
        // Its own decimals, six at most, rounded as every figure is (FormatPlain), at least one.
        const QString f = FormatNumber(FormatPlain(StrToDouble(t), 6), -2);
        return f.contains(QLatin1Char(',')) ? f : f + QStringLiteral(",0");
    }
    // Decimals as every figure of the program is rounded (FormatPlain).
    if (nFormat == 20) return FormatNumber(FormatPlain(StrToDouble(t), std::max(2, CountSignificantDecimals(t))), -1);
    if (nFormat > 0) return FormatNumber(FormatPlain(StrToDouble(t), nFormat), -1);
    if (nFormat == 0) return QString::number(StrToInt(t));
    return t;
}

QStringList Texts()
{
    QStringList texts = {"",         "NULL",     "0",          "-0",        "0,00",     "-0,00",
                         "1.234,50", "1234,5",   "1234.5",     "-1.234,5",  "12,0",     "0,0001",
                         "0,00001",  "-0,0005",  "999.999,9",  "123.456",   "1.000.000,00",
                         "12.345.678.901.234,56", "1,2,3",     "abc",       " 12,5 ",   "+4",
                         "1e5",      "1.23457e+006", "007",    "1.234",     "12,",      ",5",
                         "-,5",      "- 5",      "5-",         "0,125",     "1.000,5",  "99.999,99"};
    // Generated texts: number-like shapes with grouping, signs, stray characters.
    std::mt19937 rng(11);
    const QString alphabet = QStringLiteral("0123456789012345678901234567890.,-+ Ea");
    for (int i = 0; i < 4000; ++i) {
        QString t;
        const int len = int(rng() % 14);
        for (int k = 0; k < len; ++k)
            t += alphabet[int(rng() % alphabet.size())];
        texts << t;
    }
    for (int i = 0; i < 4000; ++i) {
        const double x = (double(rng()) - 2147483648.0) / std::pow(10.0, double(rng() % 9));
        texts << FormatDouble(x, int(rng() % 5)) << QString::number(x, 'f', int(rng() % 7))
              << QString::number(x, 'g', int(rng() % 8) + 1);
    }
    return texts;
}

TEST(ListFormatOnce, CellsAndSortKeysMatchTheTwoStepRoad)
{
    ScriptedDesktop boxes; // texts with two commas warn, on both roads alike
    const QStringList texts = Texts();
    const int formats[] = {-2, -1, 0, 1, 2, 3, 4, 20};
    QS_ListCtrl list;
    list.InsertColumn(0, "Riga", LVCFMT_LEFT, 40);
    for (int c = 0; c < int(std::size(formats)); ++c) {
        list.InsertColumn(c + 1, "Valore", LVCFMT_RIGHT, 80);
        if (formats[c] != -2) list.SetColumnFormat(c + 1, formats[c]);
    }
    list.AddItem(0, 0, "r");
    for (const QString& text : texts) {
        for (int c = 0; c < int(std::size(formats)); ++c) {
            const int nFormat = formats[c];
            list.AddItem(0, c + 1, text);
            ASSERT_EQ(list.GetItemText(0, c + 1), FormatTwice(text, nFormat, true))
                << "AddItem '" << text.toStdString() << "' format " << nFormat;
            list.SetItemText(0, c + 1, text);
            ASSERT_EQ(list.GetItemText(0, c + 1), FormatTwice(text, nFormat, false))
                << "SetItemText '" << text.toStdString() << "' format " << nFormat;
        }
        // The key read at writing compares as the one read at sorting.
        const QS_ListCellKey key = QS_ListCellKeyOf(text);
        QS_ListSortKey late(text), early(text, key);
        ASSERT_EQ(early.IsNumberText(), late.IsNumberText()) << text.toStdString();
        ASSERT_EQ(key.bEmpty, late.Text().isEmpty()) << text.toStdString();
        if (key.bValueKnown) {
            ASSERT_EQ(early.Value(), late.Value()) << text.toStdString();
        } else {
            EXPECT_GT(text.count(QLatin1Char(',')), 1) << text.toStdString();
        }
    }
}

} // namespace

namespace {

// A real from the database written by AddItemReal shows what AddItem shows of the text the
// database reading gives it (two decimals at least, as VariantToStr reads a real), in every
// column format, in the first column and the others, whether the value repeats down the column
// or changes (the column keeps the last value's text).
TEST(ListFormatOnce, RealsShowAsTheirDatabaseText)
{
    ScriptedDesktop boxes;
    const int formats[] = {-2, -1, 0, 1, 2, 3, 4, 6, 20};
    std::vector<double> values = {0.0,     -0.0,    22.0,         22.0,       0.125, 0.125, -0.004, 999.995,
                                  1234.5,  1e6,     1234567.891,  0.0000004,  1e15,  -1e15, 1e20,   36.66,
                                  1e-7,    0.1,     9999999999999.99, 0.0};
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
        const double x = (double(rng()) - 2147483648.0) / std::pow(10.0, double(rng() % 11));
        values.push_back(x);
        if (i % 3 == 0) values.push_back(x); // the same value again: the kept text
    }
    for (bool bFirst : {false, true}) {
        QS_ListCtrl real, text;
        for (QS_ListCtrl* l : {&real, &text})
            for (int c = 0; c < int(std::size(formats)); ++c) {
                l->InsertColumn(c, "Valore", LVCFMT_RIGHT, 80);
                if (formats[c] != -2) l->SetColumnFormat(c, formats[c]);
            }
        int row = 0;
        for (double x : values) {
            for (int c = 0; c < int(std::size(formats)); ++c) {
                // Column 0 opens the row; with bFirst it takes the value, else a name.
                if (c == 0) {
                    if (bFirst) {
                        ASSERT_TRUE(real.AddItemReal(row, 0, x));
                    } else {
                        real.AddItem(row, 0, "r");
                        text.AddItem(row, 0, "r");
                        continue;
                    }
                } else {
                    ASSERT_TRUE(real.AddItemReal(row, c, x));
                }
                text.AddItem(row, c, FormatSixDecimals(x, 2, true));
                ASSERT_EQ(real.GetItemText(row, c), text.GetItemText(row, c))
                    << x << " format " << formats[c] << " column " << c;
            }
            ++row;
        }
    }
    QS_ListCtrl list;
    list.InsertColumn(0, "Valore", LVCFMT_RIGHT, 80);
    EXPECT_FALSE(list.AddItemReal(0, 0, std::nan("")));
    EXPECT_EQ(list.GetItemCount(), 0);
}

} // namespace
