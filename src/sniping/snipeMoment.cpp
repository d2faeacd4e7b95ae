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
    return Format(double(Date().TotalSeconds()), QString::fromLatin1(pattern));
}

QString longText(const QString &storedMoment)
{
    const Date moment = Date::fromTotalSeconds(ToWhole(Val(storedMoment)));
    return moment.LongDate() + QLatin1Char(' ') + moment.LongTime();
}

} // namespace snipeMoment
