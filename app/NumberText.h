// Italian number text: numbers travel as text, typed and shown the Italian way (1.234,56) and
// written into SQL and read by the standard conversions with '.' and no grouping (1234.56).
// The separators are fixed; the machine's locale plays no part. Texts are taken by value.
#pragma once

#include <QString>

// The text normalised to the database form ('.' as decimal point, no grouping). A text with
// more than one ',' shows the double-comma warning and then takes the last ',' as the point.
QString NumberStrToDb(QString str);

// The Italian display form of the number in the text. nDecimals: n >= 0 exactly n; -1 as many
// as the text has (at least 1); -2 as many as the text has without trailing zeros. A text that
// is not a plain number comes back normalised but unformatted.
QString FormatNumber(QString str, int nDecimals);
// Every amount the program writes is rounded here: half away from zero, after the binary noise of
// the computation is dropped (2,695 gives 2,70). FormatDouble is the Italian form (FormatNumber
// with -1 of the rounded value); FormatPlain the "%.*f" form with '.' and no grouping.
QString FormatDouble(double x, int nDecimals);
QString FormatPlain(double x, int nDecimals);
// Two decimals.
QString FormatMoney(double x);
// A real read from the database as its "%f" text (six decimals) in the Italian form, in one pass:
// with bSignificant the decimals up to the last that is not '0', at least nDecimals; else
// exactly nDecimals, the six rounded half up to them. Thousands grouped, no sign on a value that
// shows as zero: the text FormatNumber makes of that "%f" text. Empty for a value that is not
// finite. nDecimals from 0 to 6.
QString FormatSixDecimals(double x, int nDecimals, bool bSignificant);
// Grouped whole number.
QString FormatInt(int n);

// The value of the text (0 for a text that is not a number; the longest valid prefix is read).
double StrToDouble(QString str);
// StrToDouble rounded half away from zero to nDecimals (1 to 4); 0 for any other nDecimals.
double StrToDoubleRound(QString str, int nDecimals);
// x rounded as FormatDouble rounds, to nDecimals (1 to 4); 0 for any other nDecimals.
double RoundDouble(double x, int nDecimals);
// '.' always a thousands separator, ',' the decimal point; the integer part (12,7 gives 12).
int StrToInt(QString str);

// Characters after the '.' of the normalised text; 0 when there is none or it comes first.
int CountDecimals(QString str);
// Decimals up to the last one that is not '0' ("1.250000" gives 2).
int CountSignificantDecimals(QString str);

// A number as the staff type it into a box or a grid cell, read into its database form ("-",
// digits, "." and decimals): blanks around it are dropped; ',' is the decimal point; '.' groups
// the thousands where every group after it has three digits and the first does not start with 0
// (1.000.000 is a million, 1.234,5 is 1234.5); otherwise a single '.' without ',' is the decimal
// point (12.50, 0.125). Anything else is refused: letters, exponents (1e9), a '+', a second ',',
// groups of other sizes (1.00.0). False, with pDb untouched, when the text is not such a number.
bool TypedNumberToDb(QString str, QString* pDb);

// Not empty, only digits and "+,-.Ee", at least one digit.
bool IsNumber(QString str);
// Not empty, digits only.
bool IsDigits(QString str);
