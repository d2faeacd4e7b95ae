#include "sniping/rescheduleBidGroup.h"

#include "core/app.h"
#include "sniping/biddingClass.h"
#include "sniping/deletePendingSnipeClass.h"
#include "store/auctionDatabase.h"

void rescheduleBidGroup(const QString &groupID)
{
    app &a = getApp();
    for (int slot = 0; slot < 100; ++slot) {
        const Ref<biddingClass> &held = a.myBiddingClass[slot];
        if (held && held->currentSnipeGroup == groupID && !held->hasStarted())
            deletePendingSnipeClass(slot);
    }
    a.auctionDB->SqlExecute(QStringLiteral("delete from pendingSnipes where bidGroupID = ?"), {groupID});
    a.loadBidGroups();
}
