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
    return getApp().anyLiveSnipe([&](const Ref<biddingClass> &snipe) {
        return snipe->hasStarted() && snipe->currentSnipeGroup == group;
    });
}

void runningBidGroups::awaitWinnerCheck(const QString &group)
{
    checking.insert(group);
}

void runningBidGroups::winnerCheckDone(const QString &group)
{
    checking.remove(group);
}
