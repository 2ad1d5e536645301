// A date as the office types it into a date box: "05/03/2025", "5/3/2025", "05/03/25", "05032025",
// "050325" ('.' and '-' separate as '/' does); a two-digit year is 20yy. Given the date the box
// shows, the day alone ("31") or day and month ("31/1") take the rest from it.
#pragma once

#include <QDate>
#include <QString>

enum class EsitoDataDigitata
{
    Vuota,       // nothing typed
    Valida,      // a day of the calendar
    Inesistente, // read, but no such day (31/02/2026)
    FuoriAnni,   // a day of the calendar in a year the archive cannot keep (31/12/9999)
    Illeggibile, // no date form at all ("5/3/", "abc")
};

// The years a date box takes. Dates are written with a two-digit year and read back 70 to 99
// as 19yy and 00 to 69 as 20yy: any other year would be stored as another date.
constexpr int kPrimoAnnoData = 1970;
constexpr int kUltimoAnnoData = 2069;

// Reads `testo`; *pData receives the date when it is valid, *pMostrata the day, month and year
// read as "dd/mm/yyyy" (as typed, padded) when the text has the form of a date. `riferimento`
// is the date the box shows: the month and year a shorter text leaves out (none: only whole
// dates are read).
EsitoDataDigitata LeggiDataDigitata(const QString& testo, QDate* pData = nullptr, QString* pMostrata = nullptr,
                                    const QDate& riferimento = QDate());
// True when the year of a typed date is written whole (four digits): the text cannot grow into
// another date any more.
bool DataDigitataCompleta(const QString& testo);
