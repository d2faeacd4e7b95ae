#pragma once
// The one source of the current time. Tests move it with an offset; timers measure with the
// steady clock, which no offset touches, except those that follow the wall clock or the boot
// clock: they are re-armed whenever a test moves the clock.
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
    // Milliseconds of the boot clock (Linux's CLOCK_BOOTTIME): it runs on while the machine
    // sleeps, where the monotonic clock stops, and it never jumps when the computer's clock is
    // set. For waits that must end at a real instant whatever the wall clock does meanwhile.
    static qint64 bootMs();

    // The change of the computer's clock against the boot clock since this last looked, when
    // more than a second either way: the clock was set (a sleep moves both clocks together).
    // 0 otherwise; each step is told once.
    static qint64 takeWallStep();

    // The test setters below move the clocks without a step of the computer's clock against the
    // boot clock being told, but for setTestNow, which stands for a setting of that clock.
    static void setTestOffset(qint64 milliseconds);
    static qint64 testOffset();
    // Offsets the clock so that now() reads `moment` at this instant (a stopped clock stays
    // stopped there): the computer's clock is set. The boot clock does not move.
    static void setTestNow(const QDateTime &moment);
    // Stops the clock at `moment` until clearTestOffset, for tests whose checks must not
    // depend on how long the machine takes; the boot clock stops where it stands.
    static void freezeAt(const QDateTime &moment);
    // Whether freezeAt stopped the clock: test fixtures write no moment on a running one.
    static bool frozen();
    // Time passes by `milliseconds` on the boot clock, as on the wall clock when a test moves
    // that on: the boot clock of a stopped clock stays stopped there.
    static void passBootTime(qint64 milliseconds);
    // Time passes by `milliseconds` on both clocks, as in a sleep of the machine.
    static void passTime(qint64 milliseconds);
    // Both clocks run again, without offsets.
    static void clearTestOffset();
};
