#include "endDateFormat.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

namespace
{

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString endDateFormat::numberedForm(const QString &displayFormat, const Date &end)
{
    const QString MM = twoDigits(end.Month());
    const QString DD = twoDigits(end.Day());
    const QString YY = Mid(Str(end.Year()), 3, 2);
    const int hour = end.Hour();
    // A leading "0" makes the 12-hour clock's single-digit hours two digits wide.
    const QString P =
        ((hour >= 1 && hour <= 9) || (hour >= 13 && hour <= 21)) ? QStringLiteral("0") : QString();
    const QString twelveHour = QStringLiteral(" ") + P + end.LongTime();
    const QString twentyFourHour =
        QStringLiteral(" ") + twoDigits(hour) + ":" + twoDigits(end.Minute()) + ":" + twoDigits(end.Second());

    const int code = displayFormat.size() == 1 ? displayFormat.at(0).unicode() - '0' : 0;
    switch (code) {
    case 1:
        return MM + "/" + DD + "/" + YY + twelveHour;
    case 2:
        return MM + "/" + DD + "/" + YY + twentyFourHour;
    case 3:
        return DD + "." + MM + "." + YY + twelveHour;
    case 4:
        return DD + "." + MM + "." + YY + twentyFourHour;
    case 5:
        return DD + "/" + MM + "/" + YY + twelveHour;
    case 6:
        return DD + "/" + MM + "/" + YY + twentyFourHour;
    case 7:
        return MM + "." + DD + "." + YY + twelveHour;
    case 8:
        return MM + "." + DD + "." + YY + twentyFourHour;
    default:
        return MM + "/" + DD + "/" + YY + " " + end.LongTime();
    }
}

QString endDateFormat::displayText(const QString &displayFormat, const QString &endingTime,
                                   const QString &endDate)
{
    const Date end = Date::fromTotalSeconds(ToWhole(Val(endingTime)));
    if (end.Year() < 2011) {
        return QStringLiteral("Buy it now");
    }
    if (displayFormat == QLatin1String("9")) {
        return endDate + " PT";
    }
    return numberedForm(displayFormat, end);
}
