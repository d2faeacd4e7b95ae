#include "Clock.h"

#include <chrono>

namespace
{
qint64 testOffsetMs = 0;
}

QDateTime Clock::now()
{
    return QDateTime::currentDateTime().addMSecs(testOffsetMs);
}

qint64 Clock::steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Clock::setTestOffset(qint64 milliseconds)
{
    testOffsetMs = milliseconds;
}

void Clock::setTestNow(const QDateTime &moment)
{
    testOffsetMs = moment.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch();
}

void Clock::clearTestOffset()
{
    testOffsetMs = 0;
}
