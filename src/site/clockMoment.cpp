/*
 * Turns the fields of a time page into a Date only when they are a real moment, and limits how far
 * a clock may be off. The fields are checked as text before they become numbers, then compared
 * with what the Date made of them.
 */
#include "site/clockMoment.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include <algorithm>
#include <iterator>

namespace
{

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        // QChar::isDigit would also accept the digits of other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

bool clockOffsetAccepted(qint64 seconds)
{
    constexpr qint64 limit = 48 * 3600;
    // Both ends count: 172800 seconds are accepted, 172801 are not.
    return seconds >= -limit && seconds <= limit;
}

bool clockErrorAccepted(const QDateTime &now, const Date &official)
{
    return clockOffsetAccepted(now.toSecsSinceEpoch() - Date::epochFromPacific(official));
}

std::optional<Date> clockMoment(const QString &year, int month, const QString &day, const QString &time)
{
    const QString hour = Mid(time, 1, 2), minute = Mid(time, 4, 2), second = Mid(time, 7, 2);
    if (month < 1 || month > 12 || Trim(day).length() > 2 || !allDigits(Trim(day)) || year.length() != 4 ||
        !allDigits(year) || time.length() != 8 || Mid(time, 3, 1) != ":" || Mid(time, 6, 1) != ":" ||
        !allDigits(hour) || !allDigits(minute) || !allDigits(second))
        return std::nullopt;
    const int fields[] = {int(Val(year)),   month,           int(Val(day)), int(Val(hour)),
                          int(Val(minute)), int(Val(second))};
    const Date moment(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
    // A Date carries fields that are out of range over; a real date and time come back unchanged.
    const int read[] = {moment.Year(), moment.Month(),  moment.Day(),
                        moment.Hour(), moment.Minute(), moment.Second()};
    // February 30, 2023 would come back as March 2, so the fields differ and nothing is returned.
    if (!std::equal(std::begin(fields), std::end(fields), std::begin(read)))
        return std::nullopt;
    return moment;
}
