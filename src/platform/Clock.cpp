#include "Clock.h"

#include "Timer.h"

#include <chrono>

namespace
{
qint64 testOffsetMs = 0;
QDateTime frozenAt;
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

void Clock::setTestOffset(qint64 milliseconds)
{
    testOffsetMs = milliseconds;
    Timer::clockChanged();
}

qint64 Clock::testOffset()
{
    return testOffsetMs;
}

void Clock::setTestNow(const QDateTime &moment)
{
    testOffsetMs = moment.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch();
    Timer::clockChanged();
}

void Clock::freezeAt(const QDateTime &moment)
{
    frozenAt = moment;
    Timer::clockChanged();
}

bool Clock::frozen()
{
    return frozenAt.isValid();
}

void Clock::clearTestOffset()
{
    testOffsetMs = 0;
    frozenAt = QDateTime();
    Timer::clockChanged();
}
