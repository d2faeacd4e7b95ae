/*
 * A group counts as running on either of two grounds: a started live snipe, looked up afresh on
 * each call, or membership of a set filled by awaitWinnerCheck and emptied by winnerCheckDone. The
 * set lives in memory only, so it starts empty with each run.
 */
#include "sniping/runningBidGroups.h"

#include "core/app.h"
#include "sniping/biddingClass.h"

#include <QSet>

namespace
{
QSet<QString> checking;
}

bool runningBidGroups::contains(const QString &group)
{
    return awaitsOutcome(group) || snipeRuns(group);
}

bool runningBidGroups::snipeRuns(const QString &group)
{
    return getApp().anyLiveSnipe([&](const Ref<biddingClass> &snipe) {
        return snipe->hasStarted() && snipe->currentSnipeGroup == group;
    });
}

bool runningBidGroups::awaitsOutcome(const QString &group)
{
    return checking.contains(group);
}

void runningBidGroups::awaitWinnerCheck(const QString &group)
{
    checking.insert(group);
}

void runningBidGroups::winnerCheckDone(const QString &group)
{
    checking.remove(group);
}
