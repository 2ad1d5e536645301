#include "support/ScriptedDesktop.h"

#include "app/NumberText.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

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
    EXPECT_EQ(StrToInt(QStringLiteral("-1.234,9")), -1234);
    EXPECT_EQ(StrToInt(QStringLiteral("abc")), 0);
    EXPECT_EQ(StrToInt(QStringLiteral("")), 0);
    EXPECT_EQ(StrToInt(QStringLiteral("1,2,3")), 1);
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

TEST(NumberText, Rounding)
{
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
    const std::pair<const char*, int> significant[] = {
        {"1.250000", 2}, {"1.500000", 1}, {"1.000000", 0}, {"1.100100", 4}, {"1.123456", 6}, {"1234", 0},
    };
    for (const auto& [text, n] : significant)
        EXPECT_EQ(CountSignificantDecimals(QString::fromLatin1(text)), n) << text;

    EXPECT_EQ(CountDecimals(QStringLiteral("12,345")), 3);
    EXPECT_EQ(CountDecimals(QStringLiteral(".5")), 0);
    EXPECT_EQ(CountDecimals(QStringLiteral("12")), 0);
    EXPECT_EQ(NumberStrToDb(QStringLiteral("1.234,56")), QStringLiteral("1234.56"));
    EXPECT_EQ(NumberStrToDb(QStringLiteral("1.234.567")), QStringLiteral("1234.567"));
    EXPECT_EQ(NumberStrToDb(QStringLiteral(",5")), QStringLiteral(".5"));
}

TEST(NumberText, Predicates)
{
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
    for (const char* no : {"tre", "abc", "", " ", "-", "1e9", "1E3", "+4", "12,3,4", "1,236,45", "1.00.0", "1.000.00",
                           "12.3.4", "1.23,4", "0.123,5", "1 000", "12%", "3-", "--3", "1,2.3"}) {
        QString out = QStringLiteral("untouched");
        EXPECT_FALSE(TypedNumberToDb(QString::fromUtf8(no), &out)) << no;
        EXPECT_EQ(out, QStringLiteral("untouched")) << no;
    }
    EXPECT_TRUE(boxes.boxTexts().isEmpty()); // refusing is the caller's to say, with its own words
}

} // namespace
