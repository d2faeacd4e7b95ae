/*
 * Stops live snipes whose source the user removed, and deletes pending rows together with what
 * depends on them. The letGo variants differ only in how they pick snipes; letGo itself either
 * frees the slot or, when mayStand holds, leaves the snipe running and reports its item.
 * deletePendingSnipes commits its database work first and touches live snipes only after that.
 * Alerts and the reload of bid groups are deferred, so neither holds up a bid.
 */
#include "sniping/removedSnipes.h"

#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "sniping/afterFinalBids.h"
#include "sniping/biddingClass.h"
#include "sniping/completedSnipeRow.h"
#include "sniping/deletePendingSnipeClass.h"
#include "store/auctionDatabase.h"

namespace removedSnipes
{

namespace
{

// Its final bid's last byte has been let go: cutting it now could leave the site a bid cut short
// with a row that says it may stand. It is left to end by itself.
bool mayStand(const biddingClass &snipe)
{
    // All three must hold: a snipe that has ended has nothing left to protect, and one that has
    // not started has sent no final bid.
    return snipe.hasStarted() && !snipe.ended && snipe.finalBidMayStand();
}

// A window takes a while to build: it waits, as longer work does, until no bid is near.
void tellStays(const QString &item)
{
    afterFinalBids::defer([item] {
        ShowAlert(QStringLiteral("The final bid for item %1 may already have reached eBay: its record stays "
                                 "until its outcome is in.")
                      .arg(item));
    });
}

} // namespace

QStringList letGo(const Pick &removed)
{
    QStringList stays;
    getApp().forEachLiveSnipe([&](int slot, const Ref<biddingClass> &snipe) {
        if (!removed(*snipe))
            return;
        if (mayStand(*snipe)) {
            stays << snipe->currentSnipeID;
            tellStays(snipe->currentSnipeID);
            return;
        }
        deletePendingSnipeClass(slot);
    });
    return stays;
}

QStringList letGoOfItems(const QSet<QString> &items)
{
    return letGo([&](const biddingClass &snipe) { return items.contains(snipe.currentSnipeID); });
}

QStringList letGoOfGroup(const QString &group)
{
    // "0" marks a snipe without a group, so letting it through would pick the live snipes that
    // belong to no group at all.
    if (group.isEmpty() || group == QLatin1String("0"))
        return {};
    const QStringList stays =
        letGo([&](const biddingClass &snipe) { return snipe.currentSnipeGroup == group; });
    // This runs after letGo, which needs the group number to find the snipes. Matching the item as
    // well as the group limits the change to snipes reported as staying.
    getApp().forEachLiveSnipe([&](const Ref<biddingClass> &snipe) {
        if (snipe->currentSnipeGroup == group && stays.contains(snipe->currentSnipeID))
            snipe->currentSnipeGroup = QStringLiteral("0");
    });
    return stays;
}

bool deletePendingSnipes(const QString &item, const QString &group, const std::function<bool()> &alsoWrite)
{
    auctionDatabase &db = *getApp().auctionDB;
    QString ofGroup = QStringLiteral(" where auctionID = ?");
    QStringList values{item};
    if (!group.isEmpty()) {
        ofGroup += QStringLiteral(" and bidGroupID = ?");
        values << group;
    }
    QStringList groups;
    const bool stored = db.Transaction([&] {
        // A group named by the caller is listed even if no pending row turns up, so its entry is
        // closed all the same.
        groups = group.isEmpty() ? QStringList() : QStringList{group};
        // The groups have to be read before the delete below, which removes the rows that name
        // them.
        const Ref<VCursor> rows =
            db.SqlSelect(QStringLiteral("select bidGroupID from pendingSnipes") + ofGroup, values);
        if (!rows)
            return false;
        for (bool row = rows->RecordCount() > 0; row; row = rows->NextRecord()) {
            const QString rowGroup = rows->Field(QStringLiteral("bidGroupID"))->GetString();
            // Snipes outside a group are skipped and each group is listed once: rows with groups
            // "0", "4" and "4" give just "4".
            if (Val(rowGroup) >= 1 && !groups.contains(rowGroup))
                groups << rowGroup;
        }
        if (db.SqlExecute(QStringLiteral("delete from pendingSnipes") + ofGroup, values) < 0)
            return false;
        for (const QString &each : std::as_const(groups)) {
            if (!completedSnipeRow::closeGroupEntry(item, each))
                return false;
        }
        // An empty alsoWrite counts as success; one that returns false fails the whole
        // transaction, deletes included.
        return !alsoWrite || alsoWrite();
    });
    if (!stored)
        return false;
    // Live snipes go only once the rows are stored as deleted; after a failed transaction they
    // stay armed, in step with their rows. The returned items are not needed, as letGo has already
    // told the user about each bid that stays.
    letGo([&](const biddingClass &snipe) {
        return snipe.currentSnipeID == item && (group.isEmpty() || snipe.currentSnipeGroup == group);
    });
    // The groups' next auctions: scheduling walks whole tables, so no bid waits for it.
    if (!groups.isEmpty())
        afterFinalBids::defer([] { getApp().loadBidGroups(); });
    return true;
}

bool bidStays(const QString &item)
{
    return getApp().anyLiveSnipe(
        [&](const Ref<biddingClass> &snipe) { return snipe->currentSnipeID == item && mayStand(*snipe); });
}

} // namespace removedSnipes
