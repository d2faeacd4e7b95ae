#include "Clock.h"

#include "Timer.h"

#include <atomic>
#include <chrono>
#include <limits>
#include <optional>
#include <time.h>

namespace
{
qint64 testOffsetMs = 0;
QDateTime frozenAt;
// Read by the network threads too (the last check of a final bid's byte before its write).
std::atomic<qint64> bootOffsetMs{0};
constexpr qint64 bootRuns = std::numeric_limits<qint64>::min();
std::atomic<qint64> bootFrozenAt{bootRuns};
// The computer's clock less the boot clock when takeWallStep last looked.
std::optional<qint64> wallLessBootMs;
// A step smaller than this is taken for the two clocks read a moment apart.
constexpr qint64 smallestStepMs = 1000;

qint64 realBootMs()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}
// A test setter moved a clock: what it did is no setting of the computer's clock.
void clocksMoved()
{
    wallLessBootMs = Clock::nowMs() - Clock::bootMs();
    Timer::clockChanged();
}
} // namespace

QDateTime Clock::now()
{
    if (frozenAt.isValid()) {
        return frozenAt;
    }
    return QDateTime::currentDateTime().addMSecs(testOffsetMs);
}

qint64 Clock::nowMs()
{
    return frozenAt.isValid() ? frozenAt.toMSecsSinceEpoch()
                              : QDateTime::currentMSecsSinceEpoch() + testOffsetMs;
}

qint64 Clock::steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

qint64 Clock::bootMs()
{
    const qint64 frozen = bootFrozenAt.load();
    return frozen != bootRuns ? frozen : realBootMs() + bootOffsetMs.load();
}

qint64 Clock::takeWallStep()
{
    const qint64 now = nowMs() - bootMs();
    if (!wallLessBootMs)
        wallLessBootMs = now;
    const qint64 step = now - *wallLessBootMs;
    if (qAbs(step) <= smallestStepMs)
        return 0;
    wallLessBootMs = now;
    return step;
}

void Clock::setTestOffset(qint64 milliseconds)
{
    testOffsetMs = milliseconds;
    clocksMoved();
}

qint64 Clock::testOffset()
{
    return testOffsetMs;
}

void Clock::setTestNow(const QDateTime &moment)
{
    if (frozenAt.isValid())
        frozenAt = moment;
    else
        testOffsetMs = moment.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch();
    Timer::clockChanged();
}

void Clock::freezeAt(const QDateTime &moment)
{
    frozenAt = moment;
    if (bootFrozenAt.load() == bootRuns)
        bootFrozenAt = bootMs();
    clocksMoved();
}

bool Clock::frozen()
{
    return frozenAt.isValid();
}

void Clock::passBootTime(qint64 milliseconds)
{
    if (bootFrozenAt.load() != bootRuns)
        bootFrozenAt += milliseconds;
    else
        bootOffsetMs += milliseconds;
    clocksMoved();
}

void Clock::passTime(qint64 milliseconds)
{
    if (frozenAt.isValid())
        frozenAt = frozenAt.addMSecs(milliseconds);
    else
        testOffsetMs += milliseconds;
    passBootTime(milliseconds);
}

void Clock::clearTestOffset()
{
    testOffsetMs = 0;
    frozenAt = QDateTime();
    bootOffsetMs = 0;
    bootFrozenAt = bootRuns;
    clocksMoved();
}
