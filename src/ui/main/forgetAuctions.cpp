#include "ui/main/forgetAuctions.h"

#include "core/app.h"
#include "sniping/biddingClass.h"
#include "sniping/deletePendingSnipeClass.h"
#include "store/auctionDatabase.h"

bool forgetAuctions(const QSet<QString> &items)
{
    app &a = getApp();
    bool pendingGone = false;
    bool groupChanged = false;

    // An auction's pending snipe and its bid-group rows go together, or not at all.
    a.auctionDB->Transaction([&] {
        const Ref<VCursor> pending =
            a.auctionDB->SqlSelect(QStringLiteral("select auctionID, bidGroupID from pendingSnipes"));
        for (bool more = pending && pending->RecordCount() > 0; more; more = pending->NextRecord()) {
            if (!items.contains(pending->Field(QStringLiteral("auctionID"))->GetString()))
                continue;
            groupChanged |= !pending->Field(QStringLiteral("bidGroupID"))->GetString().isEmpty();
            pending->DeleteRecord();
            pendingGone = true;
        }

        const Ref<VCursor> groupItems = a.auctionDB->SqlSelect(
            QStringLiteral("select auctionID from BidGroupItems where auctionStatus = ?"),
            {QStringLiteral("O")});
        for (bool more = groupItems && groupItems->RecordCount() > 0; more; more = groupItems->NextRecord()) {
            if (!items.contains(groupItems->Field(QStringLiteral("auctionID"))->GetString()))
                continue;
            groupItems->DeleteRecord();
            groupChanged = true;
        }
        return true;
    });

    for (int slot = 0; slot < 100; ++slot) {
        const Ref<biddingClass> &held = a.myBiddingClass[slot];
        if (held && items.contains(held->currentSnipeID))
            deletePendingSnipeClass(slot);
    }
    if (groupChanged)
        a.loadBidGroups();
    return pendingGone;
}
