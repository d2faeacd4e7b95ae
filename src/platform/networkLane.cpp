/*
 * Makes a lane's manager on demand, drops it when a connection stalls, and keeps the fastest
 * answer time.
 */
#include "networkLane.h"

#include "networkDefaults.h"

#include <QNetworkAccessManager>
#include <utility>

networkLane::~networkLane()
{
    networkDefaults::retire(current);
}

QNetworkAccessManager &networkLane::manager()
{
    if (!current)
        current = networkDefaults::newManager();
    return *current;
}

void networkLane::givenUpBeforeItsConnection(const QNetworkAccessManager *used)
{
    // A report about an already replaced manager changes nothing, so the fresh one stays.
    if (used && used == current)
        networkDefaults::retire(std::exchange(current, nullptr));
}

void networkLane::answeredAfter(qint64 microseconds)
{
    if (shortestAnswerUs < 0 || microseconds < shortestAnswerUs)
        shortestAnswerUs = qMax<qint64>(0, microseconds);
}

qint64 networkLane::roundTripMs() const
{
    // 1000 microseconds give 1, 1001 give 2.
    return shortestAnswerUs < 0 ? -1 : (shortestAnswerUs + 999) / 1000;
}
