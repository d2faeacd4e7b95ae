#include "ui/main/forgetAuctions.h"

#include "core/app.h"
#include "sniping/biddingClass.h"
#include "sniping/deletePendingSnipeClass.h"
#include "store/auctionDatabase.h"

bool dropAuctionSnipes(forgottenAuctions &gone)
{
    app &a = getApp();
    const Ref<VCursor> pending =
        a.auctionDB->SqlSelect(QStringLiteral("select auctionID, bidGroupID from pendingSnipes"));
    if (!pending)
        return false;
    for (bool more = pending->RecordCount() > 0; more; more = pending->NextRecord()) {
        if (!gone.items.contains(pending->Field(QStringLiteral("auctionID"))->GetString()))
            continue;
        gone.groupChanged |= !pending->Field(QStringLiteral("bidGroupID"))->GetString().isEmpty();
        if (!pending->DeleteRecord())
            return false;
        gone.pendingGone = true;
    }

    const Ref<VCursor> groupItems = a.auctionDB->SqlSelect(
        QStringLiteral("select auctionID from BidGroupItems where auctionStatus = ?"), {QStringLiteral("O")});
    if (!groupItems)
        return false;
    for (bool more = groupItems->RecordCount() > 0; more; more = groupItems->NextRecord()) {
        if (!gone.items.contains(groupItems->Field(QStringLiteral("auctionID"))->GetString()))
            continue;
        if (!groupItems->DeleteRecord())
            return false;
        gone.groupChanged = true;
    }
    return true;
}

void releaseForgotten(const forgottenAuctions &gone)
{
    app &a = getApp();
    for (int slot = 0; slot < 100; ++slot) {
        const Ref<biddingClass> &held = a.myBiddingClass[slot];
        if (held && gone.items.contains(held->currentSnipeID))
            releaseSnipesOf(held->currentSnipeID);
    }
    if (gone.groupChanged)
        a.loadBidGroups();
}

bool forgetAuctions(const QSet<QString> &items)
{
    forgottenAuctions gone{items};
    dropAuctionSnipes(gone);
    releaseForgotten(gone);
    return gone.pendingGone;
}
