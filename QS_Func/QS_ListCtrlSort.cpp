#include "QS_ListCtrlSort.h"

#include "app/NumberText.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <charconv>

namespace {

QCollator& Collator()
{
    // Rebuilt when the program's locale changes, so the order follows the user's settings.
    static QLocale s_locale;
    static QCollator s_collator = [] {
        QCollator c(QLocale{});
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    if (s_locale != QLocale{}) {
        s_locale = QLocale{};
        s_collator = QCollator(s_locale);
        s_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }
    return s_collator;
}

int Sign(int n)
{
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

std::optional<QDate> ParseDatePart(const QString& part)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,4})[/.\\-](\\d{1,2})[/.\\-](\\d{1,4})$"));
    const QRegularExpressionMatch m = re.match(part);
    if (!m.hasMatch()) return std::nullopt;
    const QString a = m.captured(1), b = m.captured(2), c = m.captured(3);
    int y = 0, mo = 0, d = 0;
    bool bFullYear = false;
    if (a.size() > 2) { // a written-out year first is read as year, month, day
        y = a.toInt();
        mo = b.toInt();
        d = c.toInt();
        bFullYear = true;
    } else {
        // The lists write dates day first (dd/mm/yy) whatever the desktop's language, so they
        // are read back that way, not in the desktop's order.
        d = a.toInt(), mo = b.toInt(), y = c.toInt();
        bFullYear = c.size() > 2;
    }
    if (!bFullYear) y += y < 30 ? 2000 : 1900;
    const QDate date(y, mo, d);
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<QTime> ParseTimePart(const QString& part)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})[:.](\\d{2})(?:[:.](\\d{2}))?\\s*([AaPp][Mm])?$"));
    const QRegularExpressionMatch m = re.match(part);
    if (!m.hasMatch()) return std::nullopt;
    int h = m.captured(1).toInt();
    const QString ampm = m.captured(4).toUpper();
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12) return std::nullopt;
        h = (h % 12) + (ampm == QLatin1String("PM") ? 12 : 0);
    }
    const QTime t(h, m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!t.isValid()) return std::nullopt;
    return t;
}

} // namespace

bool QS_ListIsNumberText(const QString& text)
{
    if (text.isEmpty()) return false;
    bool bComma = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
            c == QLatin1Char('+'))
            continue;
        if (c == QLatin1Char(',') && !bComma) {
            bComma = true;
            continue;
        }
        if (c == QLatin1Char('-') && i == 0 && text.size() >= 2) continue;
        return false;
    }
    return true;
}

std::optional<double> QS_ListParseDateTime(const QString& text)
{
    const QString s = text.simplified();
    if (s.isEmpty()) return std::nullopt;
    // A date, a time, or a date followed by a time.
    const qsizetype space = s.indexOf(QLatin1Char(' '));
    const QString first = space < 0 ? s : s.left(space);
    const QString rest = space < 0 ? QString() : s.mid(space + 1);

    // Dates without one count from the day the platform's date values start.
    QDate date(1899, 12, 30);
    QTime time(0, 0);
    if (auto d = ParseDatePart(first)) {
        date = *d;
        if (!rest.isEmpty()) {
            auto t = ParseTimePart(rest);
            if (!t) return std::nullopt;
            time = *t;
        }
    } else if (auto t = ParseTimePart(s)) {
        time = *t;
    } else {
        return std::nullopt;
    }
    return double(date.toJulianDay()) * 86400.0 + time.msecsSinceStartOfDay() / 1000.0;
}

QS_ListCellKey QS_ListCellKeyOf(const QString& text)
{
    QS_ListCellKey key;
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty()) return key;
    key.bEmpty = false;
    // One look at the characters: a number text, or one the conversion reads as 0 outright
    // (a character it never accepts), or one to convert.
    bool bNumber = true, bConvertible = true, bPlain = t.size() < 48, bDigit = false;
    int nCommas = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            bDigit = true;
        } else if (c == u'.') {
        } else if (c == u',') {
            if (++nCommas > 1) bNumber = false;
        } else if (c == u'-') {
            if (i != 0 || t.size() < 2) bNumber = false;
            if (i != 0) bPlain = false;
        } else if (c == u'+') {
            bPlain = false;
        } else if (c == u'E' || c == u'e') {
            bNumber = bPlain = false;
        } else {
            bNumber = bPlain = bConvertible = false;
        }
    }
    key.bNumber = bNumber;
    if (nCommas > 1) {
        // Converted by the sort that needs it, with the conversion's double-comma warning.
        key.bValueKnown = false;
        return key;
    }
    if (!bConvertible || !bDigit) return key; // value 0
    if (bPlain && (nCommas == 1 || !t.contains(u'.'))) {
        // The database form of "-1.234,5" is "-1234.5": the dots go, the comma is the point.
        char buf[64];
        int n = 0;
        for (const QChar ch : t) {
            if (ch == u'.') continue;
            buf[n++] = ch == u',' ? '.' : char(ch.unicode());
        }
        double value = 0;
        const auto res = std::from_chars(buf, buf + n, value, std::chars_format::general);
        key.value = res.ec == std::errc() ? value : 0;
        return key;
    }
    key.value = StrToDouble(t.toString());
    return key;
}

QS_ListSortKey::QS_ListSortKey(const QString& text)
    : m_text(text.trimmed()), m_bNumber(QS_ListIsNumberText(m_text))
{
}

QS_ListSortKey::QS_ListSortKey(const QString& text, const QS_ListCellKey& key)
    : m_text(text.trimmed()), m_bNumber(key.bNumber)
{
    if (key.bValueKnown) m_value = key.value;
}

double QS_ListSortKey::Value()
{
    if (!m_value) m_value = StrToDouble(m_text);
    return *m_value;
}

std::optional<double> QS_ListSortKey::DateValue()
{
    if (!m_date) m_date = QS_ListParseDateTime(m_text);
    return *m_date;
}

const QCollatorSortKey& QS_ListSortKey::CollationKey()
{
    if (!m_collationKey)
        m_collationKey = Collator().sortKey(m_text.toCaseFolded()); // case alone never orders
    return *m_collationKey;
}

int QS_ListSortKey::CompareText(QS_ListSortKey& other)
{
    return Sign(CollationKey().compare(other.CollationKey()));
}

int QS_ListSortKey::Kind()
{
    if (m_bNumber) return 0;
    return DateValue() ? 1 : 2;
}

int QS_ListCompareKeys(QS_ListSortKey& a, QS_ListSortKey& b, bool bAscending)
{
    // Empty texts after every other one, whatever the direction.
    if (a.Text().isEmpty() || b.Text().isEmpty()) {
        if (a.Text().isEmpty() == b.Text().isEmpty()) return 0;
        return a.Text().isEmpty() ? 1 : -1;
    }
    // One order, whichever text of the pair comes first: number texts by value, then dates and
    // times by date, then the other texts as texts; descending is its exact reverse.
    const int ka = a.Kind(), kb = b.Kind();
    int r = 0;
    if (ka != kb) {
        r = ka < kb ? -1 : 1;
    } else if (ka == 0) {
        const double x = a.Value(), y = b.Value();
        r = x < y ? -1 : (x > y ? 1 : 0);
    } else if (ka == 1) {
        const double x = *a.DateValue(), y = *b.DateValue();
        r = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        r = a.CompareText(b);
    }
    return bAscending ? r : -r;
}

void QS_ListMergeSort(std::vector<int>& order, const std::function<int(int, int)>& compare)
{
    const size_t n = order.size();
    std::vector<int> buffer(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            // Ties and any answer that is not "second first" keep the left run's row first.
            while (i < mid && j < hi)
                buffer[k++] = compare(order[i], order[j]) <= 0 ? order[i++] : order[j++];
            while (i < mid)
                buffer[k++] = order[i++];
            while (j < hi)
                buffer[k++] = order[j++];
        }
        order.swap(buffer);
    }
}
