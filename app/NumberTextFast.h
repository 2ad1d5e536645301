// The two conversions every list fill and footer makes thousands of times, worked on the
// number's digits in a buffer: the same texts as the general routines of NumberText.h, which
// they stand in front of for the values they cover.
#pragma once

#include <QString>

// FormatSixDecimals for a finite value below 10^12 in size that is 0 or has at most 60 binary
// places: false (nothing written) for any other.
bool FormatSixDecimalsFast(double x, int nDecimals, bool bSignificant, QString& out);
// FormatMoney for a finite value below 10^11 in size: false (nothing written) for any other.
bool FormatMoneyFast(double x, QString& out);
