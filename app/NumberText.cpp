#include "NumberText.h"

#include "NumberTextFast.h"

#include "platform/shell/Desktop.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Plain number as the formatting accepts it: optional '-', digits, optional '.' and digits,
// at least one digit. Splits it into sign, integer and fraction digits.
bool splitPlainNumber(const QString& s, bool& negative, QString& intPart, QString& fracPart)
{
    int i = 0;
    negative = false;
    if (i < s.size() && s[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    const int intStart = i;
    while (i < s.size() && isAsciiDigit(s[i]))
        ++i;
    intPart = s.mid(intStart, i - intStart);
    fracPart.clear();
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        const int fracStart = i;
        while (i < s.size() && isAsciiDigit(s[i]))
            ++i;
        fracPart = s.mid(fracStart, i - fracStart);
    }
    return i == s.size() && !(intPart.isEmpty() && fracPart.isEmpty());
}

// The one rounding of the program's figures, on decimal digits: digits[0..intLen) the whole
// part, then fracLen decimals, cut to `decimals` half away from zero (the sign is kept apart) or
// padded with '0'. The buffer has room for the padding and for one more digit: a carry into a
// new digit (9,99 becomes 10,0) moves the digits one place right. Returns the new count of
// digits; intLen grows by one on such a carry.
int roundDecimalDigits(char* digits, int& intLen, int fracLen, int decimals)
{
    int n = intLen + std::min(fracLen, decimals);
    for (int k = fracLen; k < decimals; ++k)
        digits[n++] = '0';
    if (fracLen > decimals && digits[intLen + decimals] >= '5') {
        int k = n - 1;
        for (; k >= 0 && digits[k] == '9'; --k)
            digits[k] = '0';
        if (k >= 0) {
            ++digits[k];
        } else {
            std::memmove(digits + 1, digits, size_t(n));
            digits[0] = '1';
            ++intLen;
            ++n;
        }
    }
    return n;
}

// intPart.fracPart (ASCII digits) rounded by roundDecimalDigits.
template <class Text> void roundDigitText(Text& intPart, Text& fracPart, int decimals)
{
    std::string buf(size_t(intPart.size() + fracPart.size() + std::max(decimals, 0) + 2), '0');
    char* const digits = buf.data() + 1;
    int intLen = int(intPart.size());
    for (int i = 0; i < intLen; ++i)
        digits[i] = char(intPart[i]);
    for (int i = 0; i < int(fracPart.size()); ++i)
        digits[intLen + i] = char(fracPart[i]);
    const int n = roundDecimalDigits(digits, intLen, int(fracPart.size()), decimals);
    intPart = Text(digits, intLen);
    fracPart = Text(digits + intLen, n - intLen);
}

void roundDigits(QString& intPart, QString& fracPart, int decimals)
{
    QByteArray i = intPart.toLatin1(), f = fracPart.toLatin1();
    roundDigitText(i, f, decimals);
    intPart = QString::fromLatin1(i);
    fracPart = QString::fromLatin1(f);
}

QString groupThousands(const QString& digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

// Fixed settings: ',' decimal, '.' thousands, groups of 3, leading zero, '-' in front.
bool formatPlain(const QString& s, int decimals, QString& out)
{
    bool negative;
    QString intPart, fracPart;
    if (!splitPlainNumber(s, negative, intPart, fracPart)) return false;
    roundDigits(intPart, fracPart, decimals);
    int lead = 0;
    while (lead < intPart.size() - 1 && intPart[lead] == QLatin1Char('0'))
        ++lead;
    intPart = intPart.mid(lead);
    if (intPart.isEmpty()) intPart = QStringLiteral("0");
    // A value that rounds to zero shows no sign.
    const bool allZero = (intPart + fracPart).count(QLatin1Char('0')) == (intPart + fracPart).size();
    out.clear();
    if (negative && !allZero) out += QLatin1Char('-');
    out += groupThousands(intPart);
    if (decimals > 0) out += QLatin1Char(',') + fracPart;
    return true;
}

// The digits of x rounded half away from zero to `decimals` places. The value is first written
// with 15 significant digits, which drops the binary noise of a sum or a product (2,695 is stored
// as 2,69499999...), so that halves round up as they read. Written into a buffer of its own: the
// lists format thousands of amounts at a time.
struct RoundedDigits
{
    bool negative = false;
    bool zero = true;  // every digit '0'
    int intLen = 0;    // digits before the point, then exactly `decimals` after it
    int len = 0;
    char d[400];
};

// The fraction of r.d + 1 (r.intLen digits, then `fracLen`) cut to `decimals` digits.
void roundFraction(RoundedDigits& r, int fracLen, int decimals)
{
    r.len = roundDecimalDigits(r.d + 1, r.intLen, fracLen, decimals);
}

bool roundDigitsOf(double x, int decimals, RoundedDigits& r)
{
    if (!std::isfinite(x)) return false;
    const double ax = std::fabs(x);
    const int intDigits = ax >= 1 ? int(std::floor(std::log10(ax))) + 1 : 1;
    const int precision = std::clamp(15 - intDigits, 0, 17);
    // The text with `precision` decimals, correctly rounded, an exact half at the last place away
    // from zero. to_chars rounds such a half to even: a value that is one has a binary fraction of
    // at most precision + 1 places, and its exact digits there end in 5; it is written with them
    // and rounded here.
    char buf[400];
    std::to_chars_result res{};
    bool half = false;
    const double scaled = std::ldexp(x, precision + 1);
    if (scaled == std::trunc(scaled)) {
        res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, precision + 1);
        half = res.ec == std::errc() && res.ptr[-1] == '5';
    }
    if (!half) res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, precision);
    if (res.ec != std::errc()) return false;
    const char* p = buf;
    r.negative = *p == '-';
    if (r.negative) ++p;
    char* const digits = r.d + 1;
    int n = 0;
    for (; p < res.ptr && *p != '.'; ++p)
        digits[n++] = *p;
    r.intLen = n;
    const char* const frac = p < res.ptr ? p + 1 : res.ptr;
    int fracLen = int(res.ptr - frac);
    if (size_t(n + fracLen + std::max(decimals, 0) + 2) > sizeof r.d) return false;
    std::memcpy(digits + n, frac, size_t(fracLen));
    if (half) {
        roundFraction(r, fracLen, precision);
        fracLen = precision;
    }
    roundFraction(r, fracLen, decimals);
    std::memmove(r.d, digits, size_t(r.len));
    r.zero = std::all_of(r.d, r.d + r.len, [](char c) { return c == '0'; });
    return true;
}

// x as plain text ('.' point, no grouping) rounded half away from zero to nDecimals.
QString roundedText(double x, int nDecimals)
{
    RoundedDigits r;
    const int decimals = std::max(0, nDecimals);
    if (!roundDigitsOf(x, decimals, r)) return QStringLiteral("0");
    char out[404];
    int n = 0;
    if (r.negative && !r.zero) out[n++] = '-';
    std::memcpy(out + n, r.d, size_t(r.intLen));
    n += r.intLen;
    if (nDecimals > 0) {
        out[n++] = '.';
        std::memcpy(out + n, r.d + r.intLen, size_t(decimals));
        n += decimals;
    }
    return QString::fromLatin1(out, n);
}

double roundTo(double x, int nDecimals)
{
    if (nDecimals < 1 || nDecimals > 4) return 0;
    if (x == 0) return 0; // no "-0"
    // Most amounts are already on the cent: x is then the double nearest to k / 10^n, which its
    // digits read back to, so the text below would give x again. Only for a value well inside the
    // 15 digits the text keeps; anything else (a half, a sum's noise) goes through the text.
    static constexpr double kScala[] = {1, 10, 100, 1000, 10000};
    if (std::fabs(x) < 1e9) {
        const double k = std::round(x * kScala[nDecimals]);
        if (k / kScala[nDecimals] == x) return x;
    }
    RoundedDigits r;
    if (!roundDigitsOf(x, nDecimals, r)) return 0;
    char t[404];
    int n = 0;
    if (r.negative && !r.zero) t[n++] = '-';
    std::memcpy(t + n, r.d, size_t(r.intLen));
    n += r.intLen;
    t[n++] = '.';
    std::memcpy(t + n, r.d + r.intLen, size_t(nDecimals));
    n += nDecimals;
    double value = 0;
    std::from_chars(t, t + n, value, std::chars_format::general);
    return value;
}

} // namespace

QString NumberStrToDb(QString str)
{
    const int commas = str.count(QLatin1Char(','));
    if (commas == 0) {
        const int firstDot = str.indexOf(QLatin1Char('.'));
        if (firstDot <= 0) return str;
        if (str.count(QLatin1Char('.')) == 1) return str;
        // Several dots: the last is the decimal point, the others group thousands.
        const int lastDot = str.lastIndexOf(QLatin1Char('.'));
        QString out;
        for (int i = 0; i < str.size(); ++i)
            if (str[i] != QLatin1Char('.') || i == lastDot) out += str[i];
        return out;
    }
    if (commas == 1 || str.startsWith(QLatin1Char(','))) {
        str.remove(QLatin1Char('.'));
        str.replace(QLatin1Char(','), QLatin1Char('.'));
        return str;
    }
    AfxMessageBox(
        QStringLiteral("Attenzione!! Formato numerico contiene una doppia ,, \n Es: 1,236,45 converto in "
                       "1.236,45"),
        MB_OK);
    const int lastComma = str.lastIndexOf(QLatin1Char(','));
    QString out;
    for (int i = 0; i < str.size(); ++i) {
        const QChar c = str[i];
        if (i == lastComma)
            out += QLatin1Char('.');
        else if (c != QLatin1Char(',') && c != QLatin1Char('.'))
            out += c;
    }
    return out;
}

QString FormatNumber(QString str, int nDecimals)
{
    if (nDecimals == -1 && CountDecimals(str) < 2) nDecimals = 1;
    const QString norm = NumberStrToDb(str);
    if (norm.isEmpty()) return QString();
    const int dot = norm.indexOf(QLatin1Char('.'));
    int shown = nDecimals;
    if (nDecimals == -1) {
        shown = dot < 0 ? 0 : int(norm.size() - dot - 1);
    } else if (nDecimals <= -2) {
        shown = 0;
        if (dot >= 0) {
            int end = norm.size();
            while (end > dot + 1 && norm[end - 1] == QLatin1Char('0'))
                --end;
            shown = end - dot - 1;
        }
    }
    QString out;
    if (!formatPlain(norm, shown, out)) return norm;
    return out;
}

QString FormatDouble(double x, int nDecimals)
{
    // FormatNumber(roundedText(x, nDecimals), -1) in one pass: at least one decimal shown.
    RoundedDigits r;
    const int decimals = std::max(0, nDecimals);
    if (!roundDigitsOf(x, decimals, r)) return QStringLiteral("0,0");
    const int shown = std::max(decimals, 1);
    char out[600];
    int n = 0;
    if (r.negative && !r.zero) out[n++] = '-';
    for (int i = 0; i < r.intLen; ++i) {
        if (i > 0 && (r.intLen - i) % 3 == 0) out[n++] = '.';
        out[n++] = r.d[i];
    }
    out[n++] = ',';
    std::memcpy(out + n, r.d + r.intLen, size_t(decimals));
    n += decimals;
    for (int k = decimals; k < shown; ++k)
        out[n++] = '0';
    return QString::fromLatin1(out, n);
}

QString FormatPlain(double x, int nDecimals)
{
    return roundedText(x, nDecimals);
}

QString FormatMoney(double x)
{
    return FormatDouble(x, 2);
}

namespace {

// intPart.fracPart rounded half up (away from zero) to `decimals` digits after the point; fewer
// digits stay as they are.
void RoundHalfUp(std::string& intPart, std::string& fracPart, size_t decimals)
{
    if (fracPart.size() > decimals) roundDigitText(intPart, fracPart, int(decimals));
}

} // namespace

QString FormatSixDecimals(double x, int nDecimals, bool bSignificant)
{
    if (QString out; FormatSixDecimalsFast(x, nDecimals, bSignificant, out)) return out;
    if (!std::isfinite(x) || nDecimals < 0 || nDecimals > 6) return QString();
    // The exact decimal digits of x (a double's fraction has at most 52 binary places, so 60
    // decimal places hold it whole), rounded half up to six as the "%f" text of it reads.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 60);
    if (r.ec != std::errc()) return QString();
    const char* p = buf;
    const char* const end = r.ptr;
    const bool negative = *p == '-';
    if (negative) ++p;
    const char* point = std::find(p, end, '.');
    std::string intPart(p, point);
    std::string fracPart = point < end ? std::string(point + 1, end) : std::string();
    RoundHalfUp(intPart, fracPart, 6);
    if (bSignificant) {
        while (int(fracPart.size()) > nDecimals && fracPart.back() == '0')
            fracPart.pop_back();
    } else {
        RoundHalfUp(intPart, fracPart, size_t(nDecimals));
    }
    intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size() - 1));
    const bool zero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
    QString out;
    out.reserve(qsizetype(intPart.size() + intPart.size() / 3 + fracPart.size()) + 2);
    if (negative && !zero) out += QLatin1Char('-');
    for (size_t i = 0; i < intPart.size(); ++i) {
        if (i > 0 && (intPart.size() - i) % 3 == 0) out += QLatin1Char('.');
        out += QLatin1Char(intPart[i]);
    }
    if (!fracPart.empty()) out += QLatin1Char(',') + QLatin1String(fracPart.data(), qsizetype(fracPart.size()));
    return out;
}

QString FormatInt(int n)
{
    return FormatNumber(QString::number(n), 0);
}

namespace {

// The number at the start of a text NumberStrToDb gave ("1234.5"). The standard conversion reads
// the longest valid prefix; from_chars does so without the locale, but knows no leading '+'.
double NumeroNormalizzato(const char* begin, const char* end)
{
    if (begin < end && *begin == '+') {
        ++begin;
        if (begin < end && (*begin == '+' || *begin == '-')) return 0;
    }
    double value = 0;
    const auto res = std::from_chars(begin, end, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Like the standard conversion: overflow to infinity is not a usable amount, underflow is 0.
        return 0;
    }
    if (res.ec != std::errc()) return 0;
    return value;
}

} // namespace

double StrToDouble(QString str)
{
    // A short text with at most one comma (every cell and amount the windows read) is normalised
    // as NumberStrToDb does it, into a buffer on the stack: the archives read thousands of them.
    constexpr qsizetype kBreve = 64;
    const qsizetype n = str.size();
    if (n == 0) return 0;
    if (n <= kBreve) {
        const QChar* s = str.constData();
        int virgole = 0, punti = 0;
        qsizetype primoPunto = -1, ultimoPunto = -1;
        bool cifra = false, ammesso = true;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = s[i].unicode();
            if (c >= u'0' && c <= u'9')
                cifra = true;
            else if (c == u',')
                ++virgole;
            else if (c == u'.') {
                if (primoPunto < 0) primoPunto = i;
                ultimoPunto = i;
                ++punti;
            } else if (c != u'+' && c != u'-' && c != u'E' && c != u'e')
                ammesso = false;
        }
        if (virgole <= 1) {
            if (!ammesso || !cifra) return 0; // IsNumber's refusal
            char buf[kBreve];
            int k = 0;
            for (qsizetype i = 0; i < n; ++i) {
                const char16_t c = s[i].unicode();
                // With a comma every dot groups thousands; without, several dots after the first
                // character keep only the last as the decimal point.
                if (c == u'.' && (virgole == 1 || (primoPunto > 0 && punti > 1 && i != ultimoPunto))) continue;
                buf[k++] = c == u',' ? '.' : char(c);
            }
            return NumeroNormalizzato(buf, buf + k);
        }
    }
    const QString norm = NumberStrToDb(str);
    if (!IsNumber(norm)) return 0;
    const QByteArray text = norm.toLatin1();
    return NumeroNormalizzato(text.constData(), text.constData() + text.size());
}

double StrToDoubleRound(QString str, int nDecimals)
{
    if (nDecimals < 1 || nDecimals > 4) return 0;
    return roundTo(StrToDouble(str), nDecimals);
}

double RoundDouble(double x, int nDecimals)
{
    return roundTo(x, nDecimals);
}

int StrToInt(QString str)
{
    str.remove(QLatin1Char('.'));
    str.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!IsNumber(str)) return 0;
    // Leading sign and digits, as the standard text-to-integer conversion reads them.
    int i = 0;
    bool negative = false;
    if (i < str.size() && (str[i] == QLatin1Char('+') || str[i] == QLatin1Char('-'))) {
        negative = str[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < str.size() && isAsciiDigit(str[i]); ++i) {
        value = value * 10 + (str[i].unicode() - '0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1) break;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(value);
}

int CountDecimals(QString str)
{
    const QString norm = NumberStrToDb(str);
    const int dot = norm.indexOf(QLatin1Char('.'));
    if (dot <= 0) return 0;
    return int(norm.size() - dot - 1);
}

int CountSignificantDecimals(QString str)
{
    const QString norm = NumberStrToDb(str);
    const int dot = norm.indexOf(QLatin1Char('.'));
    if (dot < 0) return 0;
    const QString decimals = norm.mid(dot + 1);
    for (int i = decimals.size() - 1; i >= 0; --i)
        if (decimals[i] != QLatin1Char('0')) return i + 1;
    return 0;
}

bool IsNumber(QString str)
{
    if (str.isEmpty()) return false;
    bool digit = false;
    for (const QChar c : str) {
        if (isAsciiDigit(c))
            digit = true;
        else if (!QStringLiteral("+,-.Ee").contains(c))
            return false;
    }
    return digit;
}

bool IsDigits(QString str)
{
    if (str.isEmpty()) return false;
    for (const QChar c : str)
        if (!isAsciiDigit(c)) return false;
    return true;
}

namespace {

// Digits grouped by three with '.': a first group of one to three digits without a leading 0,
// then groups of exactly three. The digits without the dots into out.
bool ungroupThousands(const QString& s, QString& out)
{
    const QStringList groups = s.split(QLatin1Char('.'));
    if (groups.size() < 2) return false;
    const QString& first = groups.front();
    if (first.isEmpty() || first.size() > 3 || first[0] == QLatin1Char('0') || !IsDigits(first)) return false;
    for (qsizetype k = 1; k < groups.size(); ++k)
        if (groups[k].size() != 3 || !IsDigits(groups[k])) return false;
    out = groups.join(QString());
    return true;
}

} // namespace

bool TypedNumberToDb(QString str, QString* pDb)
{
    str = str.trimmed();
    QString sign;
    if (str.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        str.remove(0, 1);
    }
    if (str.count(QLatin1Char(',')) > 1) return false;
    const qsizetype comma = str.indexOf(QLatin1Char(','));
    QString intPart = comma < 0 ? str : str.left(comma);
    QString fracPart = comma < 0 ? QString() : str.mid(comma + 1);
    if (!fracPart.isEmpty() && !IsDigits(fracPart)) return false;
    if (intPart.contains(QLatin1Char('.'))) {
        QString digits;
        if (ungroupThousands(intPart, digits)) {
            intPart = digits;
        } else if (comma < 0 && intPart.count(QLatin1Char('.')) == 1) {
            // One '.' that groups nothing is the decimal point, as in the database form.
            const qsizetype dot = intPart.indexOf(QLatin1Char('.'));
            fracPart = intPart.mid(dot + 1);
            intPart = intPart.left(dot);
            if (!fracPart.isEmpty() && !IsDigits(fracPart)) return false;
        } else {
            return false;
        }
    }
    if (!intPart.isEmpty() && !IsDigits(intPart)) return false;
    if (intPart.isEmpty() && fracPart.isEmpty()) return false;
    while (intPart.size() > 1 && intPart[0] == QLatin1Char('0'))
        intPart.remove(0, 1);
    if (intPart.isEmpty()) intPart = QStringLiteral("0");
    if (pDb) *pDb = sign + intPart + (fracPart.isEmpty() ? QString() : QStringLiteral(".") + fracPart);
    return true;
}
