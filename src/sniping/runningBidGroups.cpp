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
    if (checking.contains(group))
        return true;
    for (const Ref<biddingClass> &snipe : getApp().myBiddingClass) {
        if (snipe && snipe->hasStarted() && snipe->currentSnipeGroup == group)
            return true;
    }
    return false;
}

void runningBidGroups::awaitWinnerCheck(const QString &group)
{
    checking.insert(group);
}

void runningBidGroups::winnerCheckDone(const QString &group)
{
    checking.remove(group);
}
