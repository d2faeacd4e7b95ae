#pragma once
// The test clock as fixtures use it: stopped before a fixture writes any moment, so that every
// moment written and every remaining time or wait the program makes of it count from one now,
// however long the machine takes in between.
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Numbers.h"

#include <QDateTime>
#include <QString>

namespace TestClock
{
// A Wednesday noon with months to the nearest daylight-saving change in US Pacific, US Eastern
// and Berlin time: a moment days ahead is as many real days ahead, and no day turns during a
// test. Made when asked for, after a test program has set its time zone.
inline QDateTime fixedMoment()
{
    return QDateTime(QDate(2026, 6, 17), QTime(12, 0, 0));
}

// Stops the clock at `at`, the fixed moment unless a test needs another, and gives it.
inline QDateTime freeze(const QDateTime &at = fixedMoment())
{
    Clock::freezeAt(at);
    return at;
}

// A moment (seconds since 1904 on the local wall clock) as every writer stores it: eleven
// digits and ".0".
inline QString stored(qint64 seconds)
{
    return Format(double(seconds), QStringLiteral("00000000000.0"));
}

// The plain form an earlier version wrote, without leading zeros; read by value all the same.
inline QString plain(qint64 seconds)
{
    return Str(seconds) + QStringLiteral(".0");
}

// Seconds from now on the stopped clock. On a running one a second that passes before the test
// reads what the program made of a moment changes what it reads: the fixture stops there.
inline qint64 secondsIn(qint64 seconds)
{
    if (!Clock::frozen())
        qFatal("TestClock: stop the test clock before a fixture writes a moment");
    return Date().TotalSeconds() + seconds;
}

// A stored moment `seconds` from now, in the stored form and in the plain one.
inline QString momentIn(qint64 seconds)
{
    return stored(secondsIn(seconds));
}

inline QString plainMomentIn(qint64 seconds)
{
    return plain(secondsIn(seconds));
}
} // namespace TestClock
