#include "NumberText.h"

#include "platform/shell/Desktop.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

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

// Decimal digits rounded half away from zero (the sign is kept apart), padded with '0'.
void roundDigits(QString& intPart, QString& fracPart, int decimals)
{
    if (fracPart.size() <= decimals) {
        fracPart = fracPart.leftJustified(decimals, QLatin1Char('0'));
        return;
    }
    const bool up = fracPart[decimals] >= QLatin1Char('5');
    fracPart.truncate(decimals);
    if (!up) return;
    QString digits = intPart + fracPart;
    int k = digits.size() - 1;
    for (; k >= 0; --k) {
        if (digits[k] == QLatin1Char('9')) {
            digits[k] = QLatin1Char('0');
        } else {
            digits[k] = QChar(digits[k].unicode() + 1);
            break;
        }
    }
    if (k < 0) digits.prepend(QLatin1Char('1'));
    intPart = digits.left(digits.size() - decimals);
    fracPart = digits.right(decimals);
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

double roundTo(double x, int nDecimals)
{
    static const double factors[] = {10.0, 100.0, 1000.0, 10000.0};
    if (nDecimals < 1 || nDecimals > 4) return 0;
    const double m = factors[nDecimals - 1];
    const double y = x * m;
    if (y > 0) return std::floor(y + 0.5) / m;
    return -std::floor(0.5 - y) / m;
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
    if (!std::isfinite(x) || nDecimals < 0) return FormatNumber(QString::asprintf("%.*f", nDecimals, x), -1);
    // The binary noise goes first: 15 significant digits are what a double holds, so 2.675
    // (2.67499999...) reads as 2.675 and then rounds half away from zero, like a decimal.
    const double a = std::fabs(x);
    const int nIntDigits = a >= 1 ? int(std::floor(std::log10(a))) + 1 : 1;
    const int nExact = std::max(nDecimals, std::min(15 - nIntDigits, 20));
    bool negative;
    QString intPart, fracPart;
    if (!splitPlainNumber(QString::asprintf("%.*f", nExact, x), negative, intPart, fracPart))
        return FormatNumber(QString::asprintf("%.*f", nDecimals, x), -1);
    roundDigits(intPart, fracPart, nDecimals);
    QString plain = negative ? QStringLiteral("-") + intPart : intPart;
    if (nDecimals > 0) plain += QLatin1Char('.') + fracPart;
    return FormatNumber(plain, -1);
}

QString FormatMoney(double x)
{
    return FormatDouble(x, 2);
}

QString FormatInt(int n)
{
    return FormatNumber(QString::number(n), 0);
}

double StrToDouble(QString str)
{
    const QString norm = NumberStrToDb(str);
    if (!IsNumber(norm)) return 0;
    // The standard conversion reads the longest valid prefix; from_chars does so without the
    // locale, but knows no leading '+'.
    QByteArray text = norm.toLatin1();
    const char* begin = text.constData();
    const char* end = begin + text.size();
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
