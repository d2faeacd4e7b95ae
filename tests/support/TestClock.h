#pragma once
// The test clock as fixtures use it: stopped before a fixture writes any moment, so that every
// moment written and every remaining time or wait the program makes of it count from one now,
// however long the machine takes in between.
#include "platform/Clock.h"

#include <QDateTime>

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
} // namespace TestClock
