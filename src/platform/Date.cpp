#include "Date.h"

#include "Clock.h"

#include <QTimeZone>

namespace
{

constexpr qint64 secondsPerDay = 86400;
// 1904-01-01 counted from 1970-01-01.
constexpr qint64 epochDays1904 = -24107;

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

qint64 floorMod(qint64 a, qint64 b)
{
    return a - floorDiv(a, b) * b;
}

// Days since 1970-01-01 of a day on the proleptic Gregorian calendar; `day` may lie outside its
// month and then counts on from the month's first day.
qint64 daysFromCivil(qint64 year, int month, qint64 day)
{
    year -= month <= 2;
    const qint64 era = floorDiv(year, 400);
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + day - 1;
}

struct Civil {
    qint64 year, month, day;
};

Civil civilFromDays(qint64 days)
{
    days += 719468;
    const qint64 era = floorDiv(days, 146097);
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shifted = (5 * dayOfYear + 2) / 153;
    const qint64 day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const qint64 month = shifted < 10 ? shifted + 3 : shifted - 9;
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

const char *const monthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
const char *const dayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// Seconds since 1970-01-01 00:00 read on the local wall clock as if it were UTC.
qint64 wallSeconds(qint64 totalSeconds)
{
    return totalSeconds + epochDays1904 * secondsPerDay;
}

// Moments far outside any calendar in use (a garbled page can give one) are held to some
// million years either side, so that no sum below overflows.
qint64 bounded(qint64 seconds)
{
    constexpr qint64 limit = 100'000'000'000'000;
    return qBound(-limit, seconds, limit);
}

qint64 localOffsetAt(qint64 utcSeconds)
{
    return QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::LocalTime).offsetFromUtc();
}

} // namespace

Date::Date() : Date(fromDateTime(Clock::now())) {}

Date::Date(int year, int month, int day, int hour, int minute, int second)
{
    setFields({year, month, day, hour, minute, second});
}

Date Date::fromTotalSeconds(qint64 totalSeconds)
{
    Date date(1904, 1, 1);
    date.total = totalSeconds;
    return date;
}

Date Date::fromDateTime(const QDateTime &instant)
{
    const QDateTime local = instant.toLocalTime();
    const QDate day = local.date();
    const QTime time = local.time();
    return Date(day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second());
}

qint64 Date::pacificOffsetByRule(qint64 secondsSince1970)
{
    constexpr qint64 standard = -8 * 3600, daylight = -7 * 3600;
    const qint64 instant = bounded(secondsSince1970);
    const qint64 year = civilFromDays(floorDiv(instant + standard, secondsPerDay)).year;
    // The n-th Sunday of a month, as days since 1970 (1970-01-01 was a Thursday).
    const auto sunday = [year](int month, int n) {
        const qint64 first = daysFromCivil(year, month, 1);
        return first + floorMod(3 - first, 7) + 7 * (n - 1);
    };
    // 2 a.m. standard time in March, 2 a.m. daylight time in November.
    const qint64 start = sunday(3, 2) * secondsPerDay + 2 * 3600 - standard;
    const qint64 end = sunday(11, 1) * secondsPerDay + 2 * 3600 - daylight;
    return instant >= start && instant < end ? daylight : standard;
}

namespace
{
qint64 pacificOffsetAt(qint64 instant)
{
    // One per thread: readers run on worker threads too, and a time zone is not shared safely.
    thread_local const QTimeZone pacific("America/Los_Angeles");
    return pacific.isValid() ? pacific.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, Qt::UTC))
                             : Date::pacificOffsetByRule(instant);
}
} // namespace

Date Date::pacificFromEpoch(qint64 secondsSince1970)
{
    const qint64 instant = bounded(secondsSince1970);
    return fromTotalSeconds(instant + pacificOffsetAt(instant) - epochDays1904 * secondsPerDay);
}

qint64 Date::epochFromPacific(const Date &pacificWall)
{
    // The reading taken as daylight time and as standard time; a real reading fits its offset.
    const qint64 wall = wallSeconds(bounded(pacificWall.total));
    const qint64 byDaylight = wall - pacificOffsetAt(wall + 7 * 3600);
    const qint64 byStandard = wall - pacificOffsetAt(wall + 8 * 3600);
    const bool daylightFits = wall - pacificOffsetAt(byDaylight) == byDaylight;
    const bool standardFits = wall - pacificOffsetAt(byStandard) == byStandard;
    if (daylightFits != standardFits)
        return daylightFits ? byDaylight : byStandard;
    return qMin(byDaylight, byStandard);
}

Date::Fields Date::fields() const
{
    const qint64 days = floorDiv(total, secondsPerDay) + epochDays1904;
    const qint64 secondOfDay = floorMod(total, secondsPerDay);
    const Civil civil = civilFromDays(days);
    return {civil.year, civil.month, civil.day, secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60};
}

void Date::setFields(const Fields &f)
{
    const qint64 year = f.year + floorDiv(f.month - 1, 12);
    const int monthInYear = int(floorMod(f.month - 1, 12)) + 1;
    const qint64 days = daysFromCivil(year, monthInYear, f.day) - epochDays1904;
    total = days * secondsPerDay + f.hour * 3600 + f.minute * 60 + f.second;
}

void Date::setField(qint64 Fields::*field, int value)
{
    Fields f = fields();
    f.*field = value;
    setFields(f);
}

QString Date::LongDate() const
{
    const Fields f = fields();
    const qint64 days = floorDiv(total, secondsPerDay) + epochDays1904;
    // 1970-01-01 was a Thursday.
    const char *weekday = dayNames[floorMod(days + 4, 7)];
    return QStringLiteral("%1, %2 %3, %4")
        .arg(QLatin1String(weekday), QLatin1String(monthNames[f.month - 1]))
        .arg(f.day)
        .arg(f.year);
}

QString Date::LongTime() const
{
    const Fields f = fields();
    const qint64 hour12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(hour12)
        .arg(twoDigits(f.minute), twoDigits(f.second),
             f.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString Date::ShortDate() const
{
    const Fields f = fields();
    const QString year = QString::number(f.year).rightJustified(4, QLatin1Char('0'));
    return twoDigits(f.month) + QLatin1Char('/') + twoDigits(f.day) + QLatin1Char('/') + year.mid(2, 2);
}

QDateTime Date::toDateTime() const
{
    // The offsets in force a day either side cover any change near this moment. A reading that
    // fits its own offset is a real instant; when the clock skips the moment neither fits.
    const qint64 wall = wallSeconds(bounded(total));
    const qint64 byOffsetBefore = wall - localOffsetAt(wall - secondsPerDay);
    const qint64 byOffsetAfter = wall - localOffsetAt(wall + secondsPerDay);
    const bool beforeFits = wall - localOffsetAt(byOffsetBefore) == byOffsetBefore;
    const bool afterFits = wall - localOffsetAt(byOffsetAfter) == byOffsetAfter;
    qint64 instant = qMin(byOffsetBefore, byOffsetAfter);
    if (beforeFits != afterFits)
        instant = beforeFits ? byOffsetBefore : byOffsetAfter;
    return QDateTime::fromSecsSinceEpoch(instant, Qt::LocalTime);
}

qint64 Date::millisecondsUntil(qint64 totalSeconds)
{
    return fromTotalSeconds(totalSeconds).toDateTime().toMSecsSinceEpoch() - Clock::now().toMSecsSinceEpoch();
}
