/*
 * Feeds typed date texts to LeggiDataDigitata and compares three results for each: the returned
 * outcome, the QDate and the text to show back. One table calls it without a date from the box,
 * the other passes one that fills in what was not typed. The texts cover separators, digits alone,
 * short years, days that do not exist and years out of range. DataDigitataCompleta is checked
 * beside them on one finished and one unfinished text.
 */
#include "app/DataDigitata.h"

#include <gtest/gtest.h>

TEST(DataDigitata, FormsTheOfficeTypes)
{
    using E = EsitoDataDigitata;
    // The date is null unless the outcome is Valida, but the shown text is still filled for a
    // nonexistent or out-of-years date, so 31022026 comes back as 31/02/2026. Digits alone are
    // read at six or eight characters; the seven of 5032025 are not.
    const struct
    {
        const char* testo;
        E esito;
        QDate data;
        const char* mostrata;
    } casi[] = {
        {"05/03/2025", E::Valida, QDate(2025, 3, 5), "05/03/2025"},
        {"5/3/2025", E::Valida, QDate(2025, 3, 5), "05/03/2025"},
        {"05/03/25", E::Valida, QDate(2025, 3, 5), "05/03/2025"},
        {"05032025", E::Valida, QDate(2025, 3, 5), "05/03/2025"},
        {"050325", E::Valida, QDate(2025, 3, 5), "05/03/2025"},
        {" 5-3-69 ", E::Valida, QDate(2069, 3, 5), "05/03/2069"}, // two digits are always 20yy
        // Stored with a two-digit year, only 1970 to 2069 come back as typed.
        {" 5-3-99 ", E::FuoriAnni, QDate(), "05/03/2099"},
        {"31/12/9999", E::FuoriAnni, QDate(), "31/12/9999"},
        {"31/12/1969", E::FuoriAnni, QDate(), "31/12/1969"},
        {"01/01/1970", E::Valida, QDate(1970, 1, 1), "01/01/1970"},
        {"31122069", E::Valida, QDate(2069, 12, 31), "31/12/2069"},
        {"01/01/2070", E::FuoriAnni, QDate(), "01/01/2070"},
        {"29/02/2024", E::Valida, QDate(2024, 2, 29), "29/02/2024"},
        {"31/02/2026", E::Inesistente, QDate(), "31/02/2026"},
        {"31022026", E::Inesistente, QDate(), "31/02/2026"},
        {"29/2/27", E::Inesistente, QDate(), "29/02/2027"},
        {"05/13/2025", E::Inesistente, QDate(), "05/13/2025"},
        {"00/03/2025", E::Inesistente, QDate(), "00/03/2025"},
        {"", E::Vuota, QDate(), ""},
        {"5/3", E::Illeggibile, QDate(), ""},
        {"0503", E::Illeggibile, QDate(), ""},
        {"5032025", E::Illeggibile, QDate(), ""},
        {"05/03/202", E::Illeggibile, QDate(), ""},
        {"5/3/2025x", E::Illeggibile, QDate(), ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        QDate d;
        QString mostrata;
        EXPECT_EQ(LeggiDataDigitata(QString::fromLatin1(c.testo), &d, &mostrata), c.esito);
        EXPECT_EQ(d, c.data);
        EXPECT_EQ(mostrata, QString::fromLatin1(c.mostrata));
    }
    // Complete does not mean existing: 31 February 2026 counts as complete, while the same text
    // cut to 31/02/20 does not.
    EXPECT_TRUE(DataDigitataCompleta(QStringLiteral("31/02/2026")));
    EXPECT_FALSE(DataDigitataCompleta(QStringLiteral("31/02/20")));
}

// The day alone, or day and month, take the rest from the date the box shows (10/01/2026); the
// whole forms ignore it; without a date shown only whole dates are read.
TEST(DataDigitata, DayAloneTakesMonthAndYearFromTheBox)
{
    using E = EsitoDataDigitata;
    // January has 31 days, so a bare 31 is valid here, while 31/2 takes only the year from the box
    // and does not exist. Four digits without a separator stay unreadable even with a box date.
    const QDate box(2026, 1, 10);
    const struct
    {
        const char* testo;
        E esito;
        QDate data;
        const char* mostrata;
    } casi[] = {
        {"31", E::Valida, QDate(2026, 1, 31), "31/01/2026"},
        {"5", E::Valida, QDate(2026, 1, 5), "05/01/2026"},
        {"31/1", E::Valida, QDate(2026, 1, 31), "31/01/2026"},
        {"31/01", E::Valida, QDate(2026, 1, 31), "31/01/2026"},
        {"5.3", E::Valida, QDate(2026, 3, 5), "05/03/2026"},
        {"5-3", E::Valida, QDate(2026, 3, 5), "05/03/2026"},
        {"05/03/25", E::Valida, QDate(2025, 3, 5), "05/03/2025"},
        {"31/2", E::Inesistente, QDate(), "31/02/2026"},
        {"32", E::Inesistente, QDate(), "32/01/2026"},
        {"0", E::Inesistente, QDate(), "00/01/2026"},
        {"5/13", E::Inesistente, QDate(), "05/13/2026"},
        {"310", E::Illeggibile, QDate(), ""},
        {"0503", E::Illeggibile, QDate(), ""},
        {"5/3/", E::Illeggibile, QDate(), ""},
        {"/3", E::Illeggibile, QDate(), ""},
        {"5//3", E::Illeggibile, QDate(), ""},
        {"5/3/2", E::Illeggibile, QDate(), ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        QDate d;
        QString mostrata;
        EXPECT_EQ(LeggiDataDigitata(QString::fromLatin1(c.testo), &d, &mostrata, box), c.esito);
        EXPECT_EQ(d, c.data);
        EXPECT_EQ(mostrata, QString::fromLatin1(c.mostrata));
    }
    // With no box date passed, the same 31 that was valid above is unreadable.
    EXPECT_EQ(LeggiDataDigitata(QStringLiteral("31")), E::Illeggibile);
}
