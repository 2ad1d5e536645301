/*
 * Pins down how number texts are read, rounded and written, in the Italian form (1.234,56) and the
 * database form (1234.56). Most tests are tables of inputs and expected results; where a routine
 * may raise a message box, a ScriptedDesktop counts the boxes. The formatting of doubles is also
 * compared, over thousands of generated values, with RuleText, a separate and slower statement of
 * the same rounding rule. The readers differ on purpose: "1.234" is 1.234 to StrToDouble but 1234
 * to StrToInt and TypedNumberToDb, so a change to one must not be copied blindly to another.
 */
#include "support/ScriptedDesktop.h"

#include "app/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

// The figures in this text are fixed: it is the same whatever input caused the box.
const QString kDoubleComma = QStringLiteral(
    "Attenzione!! Formato numerico contiene una doppia ,, \n Es: 1,236,45 converto in 1.236,45");

struct DoubleCase
{
    const char* input;
    double expected;
    int boxes;
};

TEST(NumberText, StrToDoubleReadsItalianAndDatabaseForms)
{
    // With several dots only the last is the decimal point, so "1.234.567" gives 1234.567; with
    // two commas the last one counts and a box is shown. Reading stops at the first character that
    // does not fit, so "1-2" gives 1, while a blank on either side gives 0.
    const DoubleCase cases[] = {
        {"1.234,56", 1234.56, 0},
        {"1.234", 1.234, 0},
        {"1.234.567", 1234.567, 0},
        {"1,236,45", 1236.45, 1},
        {"", 0, 0},
        {"abc", 0, 0},
        {" 12", 0, 0},
        {"12 ", 0, 0},
        {"0,5", 0.5, 0},
        {"12e3", 12000, 0},
        {"1-2", 1, 0},
        {"-3,5", -3.5, 0},
        {"+4", 4, 0},
        {"+-4", 0, 0},
        {".5", 0.5, 0},
        {"1E3", 1000, 0},
    };
    for (const DoubleCase& c : cases) {
        // A new recorder for each case, so the count belongs to that input alone.
        ScriptedDesktop boxes;
        EXPECT_DOUBLE_EQ(StrToDouble(QString::fromUtf8(c.input)), c.expected) << c.input;
        EXPECT_EQ(boxes.boxTexts().size(), c.boxes) << c.input;
        for (const QString& t : boxes.boxTexts())
            EXPECT_EQ(t, kDoubleComma);
    }
}

TEST(NumberText, StrToIntTreatsDotAsThousands)
{
    ScriptedDesktop boxes;
    EXPECT_EQ(StrToInt(QStringLiteral("1.234")), 1234);
    EXPECT_EQ(StrToInt(QStringLiteral("12,7")), 12);
    // The part after the comma is cut off, not rounded: ",9" does not turn -1234 into -1235.
    EXPECT_EQ(StrToInt(QStringLiteral("-1.234,9")), -1234);
    EXPECT_EQ(StrToInt(QStringLiteral("abc")), 0);
    EXPECT_EQ(StrToInt(QStringLiteral("")), 0);
    // Two commas raise no box here, unlike in StrToDouble; reading just ends at the first.
    EXPECT_EQ(StrToInt(QStringLiteral("1,2,3")), 1);
    // A value too large stops at the greatest int instead of wrapping round.
    EXPECT_EQ(StrToInt(QStringLiteral("99999999999")), 2147483647);
    EXPECT_TRUE(boxes.boxTexts().isEmpty());
}

struct FormatCase
{
    const char* input;
    int decimals;
    const char* expected;
    int boxes;
};

TEST(NumberText, FormatNumberTable)
{
    // A negative count is a mode: -1 keeps the decimals present but shows at least one ("12" gives
    // "12,0"), and -2 drops the closing zeros ("7,000" gives "7"). Text that is not a number comes
    // back unchanged, as does "+5". A value that rounds to zero loses its minus.
    const FormatCase cases[] = {
        {"1234.5", 2, "1.234,50", 0},
        {"1234,567", 2, "1.234,57", 0},
        {"0.5", 2, "0,50", 0},
        {"", 2, "", 0},
        {"abc", 2, "abc", 0},
        {"1e5", 2, "1e5", 0},
        {"-1234", 0, "-1.234", 0},
        {"12", -1, "12,0", 0},
        {"12,345", -1, "12,345", 0},
        {"1,2,3", -1, "12,3", 2},
        {"12,3400", -2, "12,34", 0},
        {"7,000", -2, "7", 0},
        // Rounding is on the decimal text, half away from zero, with carries.
        {"999.995", 2, "1.000,00", 0},
        {"-2.125", 2, "-2,13", 0},
        {"-0.001", 2, "0,00", 0},
        {"1234567.891", 1, "1.234.567,9", 0},
        {"007", 0, "7", 0},
        {".5", 2, "0,50", 0},
        {"+5", 2, "+5", 0},
        {"1.2.3", 2, "12,30", 0},
        {"1 2", 2, "1 2", 0},
    };
    for (const FormatCase& c : cases) {
        ScriptedDesktop boxes;
        EXPECT_EQ(FormatNumber(QString::fromUtf8(c.input), c.decimals), QString::fromUtf8(c.expected))
            << c.input << " / " << c.decimals;
        EXPECT_EQ(boxes.boxTexts().size(), c.boxes) << c.input;
    }
}

TEST(NumberText, FormatDoubleMoneyInt)
{
    // Zero decimals still show ",0": FormatDouble rounds to the text "3" and then passes it
    // through the -1 form of FormatNumber, which adds one decimal.
    EXPECT_EQ(FormatDouble(3, 0), QStringLiteral("3,0"));
    EXPECT_EQ(FormatDouble(1234.5, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(FormatDouble(-0.5, 3), QStringLiteral("-0,500"));
    EXPECT_EQ(FormatInt(-1234567), QStringLiteral("-1.234.567"));
    EXPECT_EQ(FormatInt(0), QStringLiteral("0"));
    EXPECT_EQ(FormatMoney(0), QStringLiteral("0,00"));
    EXPECT_EQ(FormatMoney(1234567.125), QStringLiteral("1.234.567,13"));
}

// Half cents round away from zero even when the double lies just below them; a value truly
// below the half stays below.
TEST(NumberText, MoneyRoundsHalfCentsAfterBinaryNoise)
{
    // Printed with 15 significant digits, 1.005 becomes 1.00500000000000, so its third decimal is
    // a 5 and it rounds to 1,01. The third decimal of 0.004999 is a 4, so it stays at 0,00.
    const struct
    {
        double x;
        const char* expected;
    } cases[] = {{2.675, "2,68"},           {-2.675, "-2,68"},         {5.125, "5,13"},
                 {32380.394999999997, "32.380,40"}, {1.005, "1,01"}, {0.004999, "0,00"},
                 {-0.004, "0,00"},          {999.995, "1.000,00"},     {0.1 + 0.2, "0,30"},
                 {123456789012.345, "123.456.789.012,35"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatMoney(c.x), QString::fromLatin1(c.expected)) << c.x;
    EXPECT_EQ(FormatDouble(0.0005, 3), QStringLiteral("0,001"));
}

// The rule written out on printf's own text: "%.*f" with 15 significant digits, its digits then
// rounded half away from zero, no sign on a value that shows as zero.
QString RuleText(double x, int nDecimals)
{
    // NaN and both infinities show as a plain zero, with no decimals whatever was asked.
    if (!std::isfinite(x)) return QStringLiteral("0");
    const double ax = std::fabs(x);
    // A value below 1 counts its leading 0 as one digit, which also keeps log10 away from zero.
    const int intDigits = ax >= 1 ? int(std::floor(std::log10(ax))) + 1 : 1;
    // The digits left after the integer part become decimals: 2.675 has one integer digit and so
    // gets 14. From 1e15 upwards the difference would be negative, and the clamp holds it at none.
    const QString s = QString::asprintf("%.*f", std::clamp(15 - intDigits, 0, 17), x);
    const bool negative = s.startsWith(QLatin1Char('-'));
    const QString body = negative ? s.mid(1) : s;
    QString intPart = body.section(QLatin1Char('.'), 0, 0), frac = body.section(QLatin1Char('.'), 1);
    const int n = std::max(0, nDecimals);
    // The sign has been taken off, so rounding the digits up moves the value away from zero on
    // either side. Only the first dropped digit decides.
    const bool up = frac.size() > n && frac[n] >= QLatin1Char('5');
    // Large values are printed with fewer decimals than may be asked, so zeros fill the gap; the
    // split further down relies on exactly n decimal digits being there.
    QString digits = intPart + frac.left(n).leftJustified(n, QLatin1Char('0'));
    // Carries from the right while the digits are nines. For 9.995 with two decimals, "999" turns
    // into "000", k falls below 0 and a 1 is put in front: "1000", split below into 10.00.
    for (int k = digits.size() - 1; up; --k) {
        if (k < 0) {
            digits.prepend(QLatin1Char('1'));
            break;
        }
        const bool nine = digits[k] == QLatin1Char('9');
        digits[k] = nine ? QLatin1Char('0') : QChar(digits[k].unicode() + 1);
        if (!nine) break;
    }
    // Counted from the right, so the split still holds when the carry has added a digit.
    const QString i = digits.left(digits.size() - n), f = digits.right(n);
    // Judged after rounding: -0.001 with two decimals has become "000" and must not show a minus.
    const bool zero = digits.count(QLatin1Char('0')) == digits.size();
    return (negative && !zero ? QStringLiteral("-") : QString()) + i + (nDecimals > 0 ? QLatin1Char('.') + f : QString());
}

// Every amount the lists and totals show, checked against the rule over values of every size: cents
// and their sums, products of quantities and prices, halves that lie exactly on a binary fraction,
// nines that carry into a new digit, huge and tiny values, zeros with a sign, values that are no
// number.
TEST(NumberText, FormattingFollowsTheRuleOnEveryKindOfValue)
{
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, 0.125, 0.375, 2.675, 1.005, 999.995, 9.9999999,
                                  -9.995, 99999.995, 0.1 + 0.2, 1e15, 1e15 + 0.5, 123456789012345.6, 1e17, 1e21,
                                  1.7e308, -1.7e308, 1e-7, 5e-7, 4.9999999e-5, 1e-300, 4.9e-324,
                                  std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    // Binary fractions: exact ties at the printed precision and at the rounding place.
    for (int m = 1; m <= 60; ++m)
        for (double k : {1.0, 3.0, 5.0, 12345.0, 999999.0, -7.0, -99999.0})
            values.push_back(std::ldexp(k, -m));
    // The fixed seed makes a failure repeatable with the same standard library; the distributions
    // may give other values with another one.
    std::mt19937_64 rnd(44);
    std::uniform_int_distribution<int> cents(-100000000, 100000000), pezzi(-500, 5000), esp(-12, 18);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 4000; ++i) {
        values.push_back(cents(rnd) / 100.0);
        values.push_back(pezzi(rnd) * (cents(rnd) / 10000.0));
        values.push_back(cents(rnd) / 100.0 + cents(rnd) / 100.0 - cents(rnd) / 1000.0);
        // Exponents from -12 to 18 cover values that vanish at six decimals as well as values with
        // more than 15 integer digits.
        values.push_back((unit(rnd) - 0.5) * std::pow(10.0, esp(rnd)));
    }
    for (const double x : values)
        for (int n = -1; n <= 6; ++n) {
            const QString rule = RuleText(x, n);
            ASSERT_EQ(FormatPlain(x, n).toStdString(), rule.toStdString()) << x << " / " << n;
            // The rule's text is already rounded, so FormatNumber gets -1, which groups the
            // thousands and keeps the decimals as they are.
            ASSERT_EQ(FormatDouble(x, n).toStdString(), FormatNumber(rule, -1).toStdString()) << x << " / " << n;
            // RoundDouble is held to the rule only for 1 to 4 decimals; with 0 it returns 0, as
            // the Rounding test shows. The comparison is exact: the result must be the very double
            // its rounded text reads as.
            if (n >= 1 && n <= 4) {
                ASSERT_EQ(RoundDouble(x, n), rule.toDouble()) << x << " / " << n;
            }
        }
}

TEST(NumberText, Rounding)
{
    // A count of 0 or 5 decimals gives 0, not the value unrounded.
    EXPECT_EQ(StrToDoubleRound(QStringLiteral("2,5"), 0), 0);
    EXPECT_EQ(StrToDoubleRound(QStringLiteral("2,5"), 5), 0);
    EXPECT_DOUBLE_EQ(StrToDoubleRound(QStringLiteral("0,125"), 2), 0.13);
    EXPECT_DOUBLE_EQ(StrToDoubleRound(QStringLiteral("-0,125"), 2), -0.13);
    EXPECT_DOUBLE_EQ(StrToDoubleRound(QStringLiteral("0"), 2), 0);
    EXPECT_DOUBLE_EQ(StrToDoubleRound(QStringLiteral("1,23456"), 4), 1.2346);
    EXPECT_DOUBLE_EQ(RoundDouble(2.675, 1), 2.7);
    EXPECT_EQ(RoundDouble(2.675, 0), 0);
}

TEST(NumberText, DecimalCounts)
{
    // Closing zeros do not count but inner ones do: "1.100100" has four.
    const std::pair<const char*, int> significant[] = {
        {"1.250000", 2}, {"1.500000", 1}, {"1.000000", 0}, {"1.100100", 4}, {"1.123456", 6}, {"1234", 0},
    };
    for (const auto& [text, n] : significant)
        EXPECT_EQ(CountSignificantDecimals(QString::fromLatin1(text)), n) << text;

    EXPECT_EQ(CountDecimals(QStringLiteral("12,345")), 3);
    // The dot in ".5" is not taken as a decimal comma, so no decimals are counted.
    EXPECT_EQ(CountDecimals(QStringLiteral(".5")), 0);
    EXPECT_EQ(CountDecimals(QStringLiteral("12")), 0);
    EXPECT_EQ(NumberStrToDb(QStringLiteral("1.234,56")), QStringLiteral("1234.56"));
    EXPECT_EQ(NumberStrToDb(QStringLiteral("1.234.567")), QStringLiteral("1234.567"));
    // No zero is put before the point, whereas TypedNumberToDb turns the same text into "0.5".
    EXPECT_EQ(NumberStrToDb(QStringLiteral(",5")), QStringLiteral(".5"));
}

TEST(NumberText, Predicates)
{
    // The exponent form passes here although TypedNumberToDb refuses it, so this check cannot
    // stand in for that one.
    for (const char* yes : {"1.234,5", "-3", "1E3"})
        EXPECT_TRUE(IsNumber(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"", "+-", "1 2", "12%"})
        EXPECT_FALSE(IsNumber(QString::fromLatin1(no))) << no;
    EXPECT_TRUE(IsDigits(QStringLiteral("0123")));
    EXPECT_FALSE(IsDigits(QStringLiteral("12.3")));
    EXPECT_FALSE(IsDigits(QString()));
    EXPECT_FALSE(IsDigits(QStringLiteral("١٢"))); // other scripts' digits are not digits here
}

// What the staff type: dots group thousands when they group by three, ',' is the decimal point,
// and whatever is not plainly a number is refused rather than read as something else.
TEST(NumberText, TypedNumbersAreReadTheItalianWayOrRefused)
{
    // A single dot followed by three digits groups thousands, so "1.234" is 1234. In "12.50" the
    // group is too short, and in "0.125" a lone 0 cannot lead a group, so both dots are decimal
    // points. Leading zeros go, and a bare comma at either end is accepted.
    const std::pair<const char*, const char*> read[] = {
        {"3", "3"},          {"1.000.000", "1000000"}, {"1.234", "1234"},     {"1.234,56", "1234.56"},
        {"12,5", "12.5"},    {"12.50", "12.50"},       {"0.125", "0.125"},    {",5", "0.5"},
        {"5,", "5"},         {"-10", "-10"},           {" 7 ", "7"},          {"007,50", "7.50"},
        {"999.999", "999999"},
    };
    ScriptedDesktop boxes;
    for (const auto& [in, db] : read) {
        QString out;
        EXPECT_TRUE(TypedNumberToDb(QString::fromUtf8(in), &out)) << in;
        EXPECT_EQ(out, QString::fromLatin1(db)) << in;
    }
    // Among these are groups of the wrong length ("1.00.0", "1.23,4"), a dot after the comma
    // ("1,2.3"), a thousands group led by 0 ("0.123,5"), and the sign and exponent forms that
    // StrToDouble would read.
    for (const char* no : {"tre", "abc", "", " ", "-", "1e9", "1E3", "+4", "12,3,4", "1,236,45", "1.00.0", "1.000.00",
                           "12.3.4", "1.23,4", "0.123,5", "1 000", "12%", "3-", "--3", "1,2.3"}) {
        // A marker value, to show that a refusal leaves the caller's text alone.
        QString out = QStringLiteral("untouched");
        EXPECT_FALSE(TypedNumberToDb(QString::fromUtf8(no), &out)) << no;
        EXPECT_EQ(out, QStringLiteral("untouched")) << no;
    }
    EXPECT_TRUE(boxes.boxTexts().isEmpty()); // refusing is the caller's to say, with its own words
}

} // namespace
