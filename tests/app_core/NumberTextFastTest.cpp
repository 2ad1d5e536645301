// The digit-buffer conversion gives the texts of the general road: FormatSixDecimals is the
// "%f" text of the value (six decimals, a tie rounded up) put into the Italian form. Worked
// cases first (with money's, to the cent), then many generated values of the shapes the
// database holds, each against that road.
#include "app/NumberText.h"
#include "app/NumberTextFast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// The "%f" road: six decimals, then the Italian form with the decimals asked.
QString SixDecimalsRoad(double x, int nDecimals, bool bSignificant)
{
    const QString f = QString::asprintf("%f", x);
    return FormatNumber(f, bSignificant ? std::max(nDecimals, CountSignificantDecimals(f)) : nDecimals);
}

TEST(NumberTextFast, WorkedCases)
{
    const struct
    {
        double x;
        int nDecimals;
        bool bSignificant;
        const char* expected;
    } six[] = {
        {1234.5, 2, true, "1.234,50"},
        {0.0, 2, true, "0,00"},
        {-0.0, 2, true, "0,00"},
        {12.345, 2, true, "12,345"},
        {-1234567.891, 2, true, "-1.234.567,891"},
        {100000000000.25, 2, true, "100.000.000.000,25"},
        // 0.9453125 and 2^-7 = 0.0078125 are exact: a tie at the seventh decimal goes up.
        {0.9453125, 2, true, "0,945313"},
        {0.0078125, 2, true, "0,007813"},
        {-0.0078125, 2, true, "-0,007813"},
        // 2.675 is stored just below: its six decimals read 2,675000, which rounds up to 2,68.
        {2.675, 2, false, "2,68"},
        {9.5, 0, false, "10"},
        {999.9999996, 0, false, "1.000"},
        {999.9999996, 3, true, "1.000,000"},
        {-0.25, 1, false, "-0,3"},
        {-0.0078125, 2, false, "-0,01"},
        {0.0078125, 6, false, "0,007813"},
    };
    for (const auto& c : six) {
        QString out;
        ASSERT_TRUE(FormatSixDecimalsFast(c.x, c.nDecimals, c.bSignificant, out)) << c.x;
        EXPECT_EQ(out, QString::fromLatin1(c.expected)) << c.x << " " << c.nDecimals;
        EXPECT_EQ(FormatSixDecimals(c.x, c.nDecimals, c.bSignificant), QString::fromLatin1(c.expected)) << c.x;
    }
    const struct
    {
        double x;
        const char* expected;
    } money[] = {{0.0, "0,00"},         {-0.0, "0,00"},          {2.695, "2,70"},       {2.675, "2,68"},
                 {-2.675, "-2,68"},     {-0.004, "0,00"},        {-0.005, "-0,01"},     {0.125, "0,13"},
                 {999.995, "1.000,00"}, {1234567.125, "1.234.567,13"}, {0.1 + 0.2, "0,30"},
                 {99999999999.995, "100.000.000.000,00"}, {32380.394999999997, "32.380,40"}};
    for (const auto& c : money) {
        EXPECT_EQ(FormatMoney(c.x), QString::fromLatin1(c.expected)) << c.x;
    }
}

// What the buffers leave to the general routines: values too large, too finely split, or not
// numbers.
TEST(NumberTextFast, LeavesTheRestToTheGeneralRoad)
{
    QString out = QStringLiteral("kept");
    for (double x : {1e12, -1e15, 1e-9, 0.001, std::nan(""), double(INFINITY)})
        EXPECT_FALSE(FormatSixDecimalsFast(x, 2, true, out)) << x;
    EXPECT_FALSE(FormatSixDecimalsFast(1.5, 7, true, out));
    EXPECT_FALSE(FormatSixDecimalsFast(1.5, -1, true, out));
    EXPECT_EQ(out, QStringLiteral("kept"));
    EXPECT_EQ(FormatSixDecimals(0.001, 2, true), QStringLiteral("0,001"));
    EXPECT_EQ(FormatMoney(123456789012.345), QStringLiteral("123.456.789.012,35"));
}

TEST(NumberTextFast, GeneratedValuesReadAsTheGeneralRoad)
{
    std::mt19937_64 rng(2026);
    std::vector<double> values;
    for (int i = 0; i < 15000; ++i) {
        const double segno = rng() % 2 ? -1.0 : 1.0;
        // Cents and mills as stored; sums and products of them; exact binary fractions (ties);
        // values near a half at the sixth and second decimal; large amounts.
        values.push_back(segno * double(rng() % 100000000) / 100.0);
        values.push_back(segno * double(rng() % 10000000) / 1000.0);
        values.push_back(segno * double(rng() % 100000) / 100.0 * double(rng() % 1000) / 10.0 *
                         (1.0 - double(rng() % 50) / 100.0));
        values.push_back(segno * double(rng() % (1u << 20)) / double(1u << (rng() % 21)));
        values.push_back(segno * (double(rng() % 1000000) + 0.5) / 1e6);
        values.push_back(segno * (double(rng() % 1000000) + 0.5) / 100.0);
        values.push_back(segno * std::ldexp(double(rng() >> 11), -int(rng() % 60)));
        values.push_back(segno * double(rng() % 100000000000ull) + double(rng() % 100) / 100.0);
    }
    int sei = 0;
    for (double x : values) {
        QString out;
        for (int n : {0, 2, 3, 6})
            for (bool sig : {true, false})
                if (FormatSixDecimalsFast(x, n, sig, out)) {
                    ++sei;
                    ASSERT_EQ(out, SixDecimalsRoad(x, n, sig)) << QString::number(x, 'g', 17).toStdString() << " " << n << sig;
                }
    }
    // Most of them went through the buffer, not the general road.
    EXPECT_GT(sei, int(values.size()) * 8 * 3 / 4);
}

} // namespace
