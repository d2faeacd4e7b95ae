#pragma once
// How the lists show an auction's end, by the display format of the preferences ("1" to "9").
#include "platform/Date.h"

#include <QString>

class endDateFormat
{
  public:
    // The forms "1" to "8" of an end moment; any other code gives month/day/year with the long
    // time text, which is also how a new database (empty code) shows it.
    static QString numberedForm(const QString &displayFormat, const Date &end);
    // The shown end of a stored auction: "Buy it now" before 2011 (no end time), the item page's
    // own end text for "9", otherwise the numbered form.
    static QString displayText(const QString &displayFormat, const QString &endingTime,
                               const QString &endDate);
};
