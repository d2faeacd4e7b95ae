#pragma once
// The one source of the current time. Tests move it with an offset; timers measure with the
// steady clock, which no offset touches, except those that follow the wall clock: they are
// re-armed whenever a test moves the clock.
#include <QDateTime>

class Clock
{
  public:
    // The current moment in local time, test offset included.
    static QDateTime now();
    // The same moment as milliseconds since the epoch, without the time-zone work of now().
    static qint64 nowMs();
    // Milliseconds of a monotonic clock, for measuring intervals.
    static qint64 steadyMs();

    static void setTestOffset(qint64 milliseconds);
    static qint64 testOffset();
    // Offsets the clock so that now() reads `moment` at this instant.
    static void setTestNow(const QDateTime &moment);
    // Stops the clock at `moment` until clearTestOffset, for tests whose checks must not
    // depend on how long the machine takes.
    static void freezeAt(const QDateTime &moment);
    // Whether freezeAt stopped the clock: test fixtures write no moment on a running one.
    static bool frozen();
    static void clearTestOffset();
};
