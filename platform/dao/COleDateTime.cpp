/*
 * Checks, stores and formats a date and time kept to the second, with a status beside them. Values
 * given as numbers pass through SetDateTime, which sets date, time and status together or marks
 * the object invalid. The getters and Format look at that status before they use the parts, so an
 * invalid or null date gives -1 or an empty text.
 */
#include "platform/dao/Dao.h"

#include <QLocale>

namespace {
constexpr int kError = -1; // what the getters give for a date that is not valid
QDateTime g_orologio;      // set by tests; invalid = the system clock
} // namespace

void COleDateTime::SetClockForTests(const QDateTime& now)
{
    g_orologio = now;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const QDateTime& dt)
{
    if (dt.isValid()) {
        m_date = dt.date();
        // Rebuilt without milliseconds, so that two values of the same second compare equal.
        m_time = QTime(dt.time().hour(), dt.time().minute(), dt.time().second());
    } else
        m_status = invalid;
}

COleDateTime COleDateTime::GetCurrentTime()
{
    // A clock that was set stands still: each call gives that same instant until it is set again.
    return COleDateTime(g_orologio.isValid() ? g_orologio : QDateTime::currentDateTime());
}

int COleDateTime::SetDate(int year, int month, int day)
{
    return SetDateTime(year, month, day, 0, 0, 0);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    // Qt refuses what the calendar or clock lacks: 29/02/2023 or 24:00:00 ends in the branch that
    // returns 1.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // The same range as the OLE date: years 100 to 9999.
    if (!date.isValid() || !time.isValid() || year < 100 || year > 9999) {
        // Only the status changes: the date and time held before stay in place, hidden from the
        // getters.
        m_status = invalid;
        return 1;
    }
    m_date = date;
    m_time = time;
    m_status = valid;
    return 0;
}

int COleDateTime::GetYear() const
{
    return m_status == valid ? m_date.year() : kError;
}

int COleDateTime::GetMonth() const
{
    return m_status == valid ? m_date.month() : kError;
}

int COleDateTime::GetDay() const
{
    return m_status == valid ? m_date.day() : kError;
}

int COleDateTime::GetHour() const
{
    return m_status == valid ? m_time.hour() : kError;
}

int COleDateTime::GetMinute() const
{
    return m_status == valid ? m_time.minute() : kError;
}

int COleDateTime::GetSecond() const
{
    return m_status == valid ? m_time.second() : kError;
}

int COleDateTime::GetDayOfWeek() const
{
    // Qt counts Monday 1 to Sunday 7. The remainder makes Sunday 0, so Sunday gives 1, Monday 2
    // and Saturday 6 % 7 + 1 = 7.
    return m_status == valid ? m_date.dayOfWeek() % 7 + 1 : kError;
}

QString COleDateTime::Format(const QString& format) const
{
    if (m_status != valid) return QString();
    // Day and month names are Italian whatever the system's locale; the object is built once and
    // shared by later calls.
    static const QLocale italian(QLocale::Italian, QLocale::Italy);
    const QDate d = m_date;
    const QTime t = m_time;
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString out;
    out.reserve(format.size() + 8);
    for (int i = 0; i < format.size(); ++i) {
        // A lone % at the very end has no code after it and is copied as it is.
        if (format[i] != u'%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        QChar c = format[++i];
        bool noPad = false; // "%#d": without the leading zero
        // With nothing after the #, c stays '#' and the default branch writes "%#" back unchanged.
        if (c == u'#' && i + 1 < format.size()) {
            noPad = true;
            c = format[++i];
        }
        // Only the codes that go through num obey the #; %y and %j, for example, keep their zeros.
        auto num = [&](int v) { return noPad ? QString::number(v) : two(v); };
        switch (c.unicode()) {
        case 'd':
            out += num(d.day());
            break;
        case 'm':
            out += num(d.month());
            break;
        case 'y':
            out += two(d.year() % 100);
            break;
        case 'Y':
            out += QString::number(d.year());
            break;
        case 'H':
            out += num(t.hour());
            break;
        case 'I':
            // Midnight and noon both leave remainder 0 and show as 12, while 15 gives 03, or 3
            // with the #.
            out += num(t.hour() % 12 == 0 ? 12 : t.hour() % 12);
            break;
        case 'M':
            out += num(t.minute());
            break;
        case 'S':
            out += num(t.second());
            break;
        case 'p':
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            break;
        case 'j':
            out += QStringLiteral("%1").arg(d.dayOfYear(), 3, 10, QLatin1Char('0'));
            break;
        case 'w':
            // Sunday is 0 and Saturday 6, one less than GetDayOfWeek gives.
            out += QString::number(d.dayOfWeek() % 7);
            break;
        case 'a':
            out += italian.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            break;
        case 'A':
            out += italian.dayName(d.dayOfWeek(), QLocale::LongFormat);
            break;
        case 'b':
            out += italian.monthName(d.month(), QLocale::ShortFormat);
            break;
        case 'B':
            out += italian.monthName(d.month(), QLocale::LongFormat);
            break;
        case 'x':
            out += two(d.day()) + u'/' + two(d.month()) + u'/' + two(d.year() % 100);
            break;
        case 'X':
            out += two(t.hour()) + u':' + two(t.minute()) + u':' + two(t.second());
            break;
        case 'c':
            out += two(d.day()) + u'/' + two(d.month()) + u'/' + two(d.year() % 100) + u' ' + two(t.hour()) +
                   u':' + two(t.minute()) + u':' + two(t.second());
            break;
        case '%':
            out += u'%';
            break;
        default:
            // An unknown code stays in the text, so "%q" gives "%q"; a # before it is dropped, so
            // "%#q" gives "%q" too.
            out += u'%';
            out += c;
        }
    }
    return out;
}
