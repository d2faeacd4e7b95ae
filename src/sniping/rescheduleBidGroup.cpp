/*
 * Clears the group's unstarted live snipes and its pending rows before loadBidGroups runs, so that
 * the reload does not meet the old schedule.
 */
#include "sniping/rescheduleBidGroup.h"

#include "core/app.h"
#include "sniping/biddingClass.h"
#include "sniping/deletePendingSnipeClass.h"
#include "store/auctionDatabase.h"

void rescheduleBidGroup(const QString &groupID)
{
    app &a = getApp();
    releaseSnipesWhere([&](const Ref<biddingClass> &snipe) {
        return snipe->currentSnipeGroup == groupID && !snipe->hasStarted();
    });
    a.auctionDB->SqlExecute(QStringLiteral("delete from pendingSnipes where bidGroupID = ?"), {groupID});
    a.loadBidGroups();
}
