// The conversion every list fill makes thousands of times for the amounts it reads, worked on
// the number's digits in a buffer: the same texts as the general routine of NumberText.h, which
// it stands in front of for the values it covers.
#pragma once

#include <QString>

// FormatSixDecimals for a finite value below 10^12 in size that is 0 or has at most 60 binary
// places: false (nothing written) for any other.
bool FormatSixDecimalsFast(double x, int nDecimals, bool bSignificant, QString& out);
