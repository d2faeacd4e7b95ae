#pragma once
#include "platform/Date.h"
#include <QString>
#include <optional>

// The moment that the fields cut from an official time page give, or nothing when they do not
// make a real date and time: the whole clock moves by what the page says, so a page in another
// layout must change nothing. The year is four digits, the day one or two digits (blanks
// around them allowed) and the time "hh:mm:ss".
std::optional<Date> clockMoment(const QString &year, int month, const QString &day, const QString &time);

// Whether a clock offset read from an official time page may be taken: at most 48 hours either
// way. A page stating a moment further off is wrong, or the local clock is; shifting every
// stored moment and snipe by it would do harm either way.
bool clockOffsetAccepted(qint64 seconds);

// Whether the computer's clock, reading `now`, may be set by the official time `official` (US
// Pacific wall time): the two taken as instants are at most 48 hours apart. The offset stored
// is another thing: the difference of the two wall clocks, time zones included.
bool clockErrorAccepted(const QDateTime &now, const Date &official);
