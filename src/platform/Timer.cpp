#include "Timer.h"

#include "Clock.h"

#include <QSet>
#include <QSocketNotifier>
#include <chrono>
#include <limits>
#include <utility>

#include <sys/timerfd.h>
#include <unistd.h>

namespace
{

constexpr qint64 nsPerMs = 1'000'000;
constexpr qint64 qtTimerLimitMs = std::numeric_limits<int>::max();
qint64 longestStepMs = qtTimerLimitMs;
// A wake-up from sleep is noticed within one step of a timer that follows the wall clock.
constexpr qint64 longestWallStepMs = 60'000;
// Linux may end a wait for events late by a thousandth of its length (a two-hundredth for a
// niced program): 3 ms on a 3 s wait. A longer wait stops short of its moment by more than
// that, so that the step which ends it is no longer than this, and as exact as short waits.
constexpr qint64 lastStepMs = 16;
// Timers that follow the wall or the boot clock, re-armed when a test moves either.
QSet<Timer *> clockTimers;
std::function<void(qint64)> wallStepHandler;

// Linux ends a timer that waits for a far moment of the wall clock, flagged so, as soon as
// that clock is set: the setting is noticed at once, not at the next step of a timer.
void watchClockSettings()
{
    const int fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0)
        return;
    const auto arm = [fd] {
        itimerspec far{};
        far.it_value.tv_sec = 4'000'000'000; // in 2096
        return timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) == 0;
    };
    if (!arm()) {
        ::close(fd);
        return;
    }
    auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [arm, fd] {
        quint64 expired = 0;
        // A setting makes the read fail (ECANCELED); the timer is armed again for the next one.
        if (::read(fd, &expired, sizeof expired) < 0)
            arm();
        Timer::clockChanged();
    });
}

qint64 steadyNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// Far enough ahead to mean "not in this program's life", small enough to add to a steady reading.
qint64 boundedPeriodNs(qint64 periodMs)
{
    constexpr qint64 limitMs = 100LL * 365 * 24 * 3600 * 1000;
    return qMin(periodMs, limitMs) * nsPerMs;
}

} // namespace

Timer::Timer(QObject *parent) : QObject(parent)
{
    // The default coarse timer may be 5 % late: 1.5 s on a 30 s wait.
    step.setTimerType(Qt::PreciseTimer);
    step.setSingleShot(true);
    connect(&step, &QTimer::timeout, this, &Timer::stepElapsed);
}

Timer::~Timer()
{
    clockTimers.remove(this);
}

void Timer::setMode(int newMode)
{
    mode = newMode;
    restart();
}

void Timer::setPeriod(qint64 milliseconds)
{
    period = milliseconds;
    restart();
}

void Timer::Stop()
{
    setMode(0);
}

void Timer::Event_Action()
{
    if (onAction)
        onAction();
}

void Timer::callLater(int milliseconds, QObject *context, std::function<void()> action)
{
    QTimer::singleShot(milliseconds, context, std::move(action));
}

void Timer::setLongestStep(qint64 milliseconds)
{
    longestStepMs = qBound<qint64>(1, milliseconds, qtTimerLimitMs);
}

void Timer::setFollowsWallClock(bool on)
{
    setMeasure(on ? measure::wall : measure::steady);
}

void Timer::setFollowsBootClock(bool on)
{
    setMeasure(on ? measure::boot : measure::steady);
}

void Timer::setMeasure(measure kind)
{
    if (kind == clock)
        return;
    clock = kind;
    if (kind == measure::steady)
        clockTimers.remove(this);
    else
        clockTimers.insert(this);
    restart();
}

void Timer::clockChanged()
{
    noticeWallStep();
    rearmClockTimers(nullptr);
}

void Timer::onWallClockStep(std::function<void(qint64)> handler)
{
    if (!wallStepHandler)
        watchClockSettings();
    wallStepHandler = std::move(handler);
    Clock::takeWallStep();
}

bool Timer::noticeWallStep()
{
    if (!wallStepHandler)
        return false;
    const qint64 step = Clock::takeWallStep();
    if (step == 0)
        return false;
    wallStepHandler(step);
    return true;
}

void Timer::rearmClockTimers(const Timer *except)
{
    for (Timer *timer : std::as_const(clockTimers)) {
        if (timer != except && timer->step.isActive())
            timer->armStep();
    }
}

qint64 Timer::nowNs() const
{
    switch (clock) {
    case measure::wall:
        return Clock::nowMs() * nsPerMs;
    case measure::boot:
        return Clock::bootMs() * nsPerMs;
    case measure::steady:
        break;
    }
    return steadyNs();
}

void Timer::restart()
{
    step.stop();
    if (mode != 1 && mode != 2)
        return;
    dueNs = nowNs() + (period > 0 ? boundedPeriodNs(period) : 0);
    armStep();
}

void Timer::armStep()
{
    const qint64 remainingNs = dueNs - nowNs();
    // Rounded up, so that the last step never ends before the due moment.
    qint64 waitMs = remainingNs > 0 ? (remainingNs + nsPerMs - 1) / nsPerMs : 0;
    waitMs = qMin(waitMs, clock != measure::steady ? qMin(longestStepMs, longestWallStepMs) : longestStepMs);
    if (waitMs > lastStepMs)
        waitMs -= waitMs / 128 + lastStepMs / 2;
    step.start(int(waitMs));
}

void Timer::stepElapsed()
{
    // A setting of the clock the system did not tell of: the others are re-armed for it too.
    if (clock == measure::wall && noticeWallStep())
        rearmClockTimers(this);
    // The handler armed this one again.
    if (step.isActive())
        return;
    const qint64 now = nowNs();
    // A wake a fraction of a millisecond early fires: one more step would be a whole one late.
    if (dueNs - now >= nsPerMs) {
        armStep();
        return;
    }
    if (mode == 2) {
        dueNs = period > 0 ? qMax(dueNs + boundedPeriodNs(period), now) : now;
        armStep();
    } else {
        mode = 0;
    }
    // Nothing touches this object after the action: the handler may let it go.
    Event_Action();
}
