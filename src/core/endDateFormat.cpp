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
    if (code < 1 || code > 8) {
        return MM + "/" + DD + "/" + YY + " " + end.LongTime();
    }
    // Codes come in pairs of one date order: the odd one with the 12-hour clock, the even one
    // with the 24-hour clock.
    const QString dates[] = {MM + "/" + DD + "/" + YY, DD + "." + MM + "." + YY, DD + "/" + MM + "/" + YY,
                             MM + "." + DD + "." + YY};
    return dates[(code - 1) / 2] + (code % 2 == 1 ? twelveHour : twentyFourHour);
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
