#include "NumberTextFast.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// digits[0..n) with a '.' before every third from the right, then ',' and the decimals, a '-'
// in front when asked: one allocation.
QString Italian(bool negative, const char* intDigits, int nInt, const char* dec, int nDec)
{
    char buf[64];
    char* p = buf;
    if (negative) *p++ = '-';
    for (int i = 0; i < nInt; ++i) {
        if (i > 0 && (nInt - i) % 3 == 0) *p++ = '.';
        *p++ = intDigits[i];
    }
    if (nDec > 0) {
        *p++ = ',';
        std::memcpy(p, dec, size_t(nDec));
        p += nDec;
    }
    return QString::fromLatin1(buf, qsizetype(p - buf));
}

// The decimal digits of v, most significant first, without leading zeros ("0" for 0); their count.
int Digits(std::uint64_t v, char* out)
{
    char tmp[24];
    int n = 0;
    do {
        tmp[n++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    for (int i = 0; i < n; ++i)
        out[i] = tmp[n - 1 - i];
    return n;
}

} // namespace

bool FormatSixDecimalsFast(double x, int nDecimals, bool bSignificant, QString& out)
{
    if (!std::isfinite(x) || nDecimals < 0 || nDecimals > 6) return false;
    const bool negative = std::signbit(x);
    const double ax = std::fabs(x);
    if (!(ax < 1e12)) return false;
    // ax = m * 2^e exactly; ax * 10^6 rounded half up from its exact value.
    int e = 0;
    const double f = std::frexp(ax, &e); // ax = f * 2^e, 0.5 <= f < 1
    const auto m = std::uint64_t(std::ldexp(f, 53));
    e -= 53;
    std::uint64_t q = 0;
    if (m != 0) {
        const unsigned __int128 p = (unsigned __int128)m * 1000000u;
        if (e >= 0) {
            q = std::uint64_t(p << e); // ax < 10^12: ax * 10^6 < 2^63
        } else if (-e <= 60) {
            const int k = -e;
            q = std::uint64_t(p >> k);
            const unsigned __int128 resto = p & ((((unsigned __int128)1) << k) - 1);
            if (resto >= (((unsigned __int128)1) << (k - 1))) ++q;
        } else {
            // More than 60 binary places: the general routine, which reads 60 decimals of it.
            return false;
        }
    }
    std::uint64_t intero = q / 1000000u;
    char dec[6];
    std::uint32_t frazione = std::uint32_t(q % 1000000u);
    for (int i = 5; i >= 0; --i) {
        dec[i] = char('0' + frazione % 10);
        frazione /= 10;
    }
    int nDec = 6;
    if (bSignificant) {
        while (nDec > nDecimals && dec[nDec - 1] == '0')
            --nDec;
    } else if (nDecimals < 6) {
        // The six decimals rounded half up to nDecimals, a carry running into the whole part.
        const bool su = dec[nDecimals] >= '5';
        nDec = nDecimals;
        if (su) {
            int k = nDec - 1;
            for (; k >= 0 && dec[k] == '9'; --k)
                dec[k] = '0';
            if (k >= 0)
                ++dec[k];
            else
                ++intero;
        }
    }
    bool zero = intero == 0;
    for (int i = 0; i < nDec && zero; ++i)
        zero = dec[i] == '0';
    char cifre[24];
    const int nInt = Digits(intero, cifre);
    out = Italian(negative && !zero, cifre, nInt, dec, nDec);
    return true;
}
