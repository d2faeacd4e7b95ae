/*
 * Converts between stored-moment text and epoch milliseconds, with Date as the step between them
 * in both directions; nowText() is textAt() for the current reading of nowMs().
 */
#include "sniping/snipeMoment.h"

#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Numbers.h"

namespace snipeMoment
{

qint64 nowMs()
{
    return Clock::nowMs();
}

qint64 instantMs(const QString &storedMoment)
{
    return Date::fromTotalSeconds(ToWhole(Val(storedMoment))).toDateTime().toMSecsSinceEpoch();
}

QString nowText(const char *pattern)
{
    return textAt(nowMs(), pattern);
}

QString textAt(qint64 instantMs, const char *pattern)
{
    // Goes through a calendar date because stored moments count wall-clock seconds, not seconds
    // since the Unix epoch.
    const Date moment = Date::fromDateTime(QDateTime::fromMSecsSinceEpoch(instantMs));
    return Format(double(moment.TotalSeconds()), QString::fromLatin1(pattern));
}

QString longText(const QString &storedMoment)
{
    const Date moment = Date::fromTotalSeconds(ToWhole(Val(storedMoment)));
    return moment.LongDate() + QLatin1Char(' ') + moment.LongTime();
}

} // namespace snipeMoment
