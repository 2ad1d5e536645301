/*
 * Converts stored bytes to a QString and back, giving each byte that is not valid UTF-8 a code
 * unit from 0xDC80 to 0xDCFF. Both directions first scan for such an exception and hand clean
 * input to Qt in one call. Only when one turns up do they go on piece by piece from that point, so
 * the two must agree on the same range.
 */
#include "platform/dao/TestoGrezzo.h"

namespace {

constexpr char16_t kPrimoTenuto = 0xDC80; // the byte 0x80 kept; 0xDCFF is 0xFF

// The length of the valid UTF-8 sequence at p (n bytes left), 0 when the byte there starts none.
// Overlong forms, surrogates and code points above U+10FFFF are not valid.
int Sequenza(const unsigned char* p, qsizetype n, char32_t* cp)
{
    const unsigned char b = p[0];
    int len = 0;
    char32_t v = 0, minimo = 0;
    if (b < 0x80) {
        *cp = b;
        return 1;
    }
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        v = b & 0x1F;
        minimo = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        v = b & 0x0F;
        minimo = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        v = b & 0x07;
        minimo = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the data is invalid, so its bytes are then kept one by
    // one.
    if (n < len) return 0;
    for (int k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        v = (v << 6) | (p[k] & 0x3F);
    }
    // The lead byte ranges let some overlong forms through: E0 80 80 gives v = 0, below minimo
    // 0x800, and is refused here.
    if (v < minimo || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    *cp = v;
    return len;
}

bool Tenuto(char16_t u)
{
    return u >= kPrimoTenuto && u <= 0xDCFF;
}

} // namespace

QString TestoDaByte(const char* p, qsizetype n)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    qsizetype i = 0;
    // Valid throughout (nearly always): the usual conversion, in one go.
    for (char32_t cp = 0; i < n;) {
        const int len = Sequenza(u + i, n - i, &cp);
        if (len == 0) break;
        i += len;
    }
    if (i == n) return QString::fromUtf8(p, n);
    QString out = QString::fromUtf8(p, i);
    out.reserve(n);
    while (i < n) {
        char32_t cp = 0;
        const int len = Sequenza(u + i, n - i, &cp);
        if (len == 0) {
            // ASCII bytes have length 1, so u[i] is at least 0x80 here: a lone E8 becomes 0xDCE8.
            out += QChar(char16_t(0xDC00 + u[i]));
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            out += QChar(QChar::highSurrogate(cp));
            out += QChar(QChar::lowSurrogate(cp));
        } else {
            out += QChar(char16_t(cp));
        }
        i += len;
    }
    return out;
}

QByteArray ByteDaTesto(const QString& s)
{
    const char16_t* d = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype n = s.size();
    qsizetype primo = -1;
    for (qsizetype i = 0; i < n; ++i) {
        // Real pairs are skipped whole, since their low half can fall in the kept range: U+1F480
        // is D83D DC80.
        if (QChar::isHighSurrogate(d[i]) && i + 1 < n && QChar::isLowSurrogate(d[i + 1])) {
            ++i;
            continue;
        }
        if (Tenuto(d[i])) {
            primo = i;
            break;
        }
    }
    if (primo < 0) return s.toUtf8();
    QByteArray out = QStringView(s).left(primo).toUtf8();
    out.reserve(n + n / 2);
    qsizetype da = primo;
    for (qsizetype i = primo; i < n; ++i) {
        if (QChar::isHighSurrogate(d[i]) && i + 1 < n && QChar::isLowSurrogate(d[i + 1])) {
            ++i;
            continue;
        }
        if (!Tenuto(d[i])) continue;
        // The run since the last kept byte, possibly empty, goes out before the byte itself to
        // hold the order.
        out += QStringView(s).mid(da, i - da).toUtf8();
        out += char(d[i] - 0xDC00);
        da = i + 1;
    }
    out += QStringView(s).mid(da).toUtf8();
    return out;
}
