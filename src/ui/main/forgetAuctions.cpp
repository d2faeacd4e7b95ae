/*
 * Deletes the snipe rows of removed auctions and then lets their live snipes go. The rows go
 * inside a transaction, with the outcome reported in forgottenRows; releasing snipes and
 * scheduling the groups' next auctions come after it, because a rollback could not undo them.
 * forgetAuctions takes that second step only when the rows were stored,
 * forgetSnipesOfTrackedAuctions in either case.
 */
#include "ui/main/forgetAuctions.h"

#include "core/app.h"
#include "platform/MessageService.h"
#include "sniping/afterFinalBids.h"
#include "sniping/biddingClass.h"
#include "sniping/removedSnipes.h"
#include "store/auctionDatabase.h"

forgottenRows forgetAuctions(const QSet<QString> &items)
{
    auctionDatabase &db = *getApp().auctionDB;
    // An auction, its pending snipe and its bid-group rows go together, or not at all.
    forgottenRows rows;
    // The inner assignment replaces the whole struct, then stored takes the result of the
    // transaction itself. The other two flags tell what was tried, so they may be true although
    // stored is false.
    rows.stored = db.Transaction([&] {
        for (const QString &item : items) {
            if (db.SqlExecute(QStringLiteral("delete from auctions where ID = ?"), {item}) < 0)
                return false;
        }
        rows = forgetAuctionRows(items);
        return rows.stored;
    });
    if (rows.stored)
        releaseForgottenAuctions(items, rows);
    return rows;
}

forgottenRows forgetAuctionRows(const QSet<QString> &items)
{
    app &a = getApp();
    forgottenRows gone;

    const Ref<VCursor> pending =
        a.auctionDB->SqlSelect(QStringLiteral("select auctionID, bidGroupID from pendingSnipes"));
    for (bool more = pending && pending->RecordCount() > 0; more; more = pending->NextRecord()) {
        if (!items.contains(pending->Field(QStringLiteral("auctionID"))->GetString()))
            continue;
        // The group must be read while the row still exists; a snipe with an empty bidGroupID
        // belongs to no group and leaves groupChanged alone.
        gone.groupChanged |= !pending->Field(QStringLiteral("bidGroupID"))->GetString().isEmpty();
        // One failed delete keeps stored false to the end while the loop goes on, so the caller
        // has to roll back.
        gone.stored &= pending->DeleteRecord();
        gone.pendingGone = true;
    }

    // Only entries with status "O" go; an auction's entries with another status stay in their
    // group.
    const Ref<VCursor> groupItems = a.auctionDB->SqlSelect(
        QStringLiteral("select auctionID from BidGroupItems where auctionStatus = ?"), {QStringLiteral("O")});
    for (bool more = groupItems && groupItems->RecordCount() > 0; more; more = groupItems->NextRecord()) {
        if (!items.contains(groupItems->Field(QStringLiteral("auctionID"))->GetString()))
            continue;
        gone.stored &= groupItems->DeleteRecord();
        gone.groupChanged = true;
    }
    return gone;
}

void releaseForgottenAuctions(const QSet<QString> &items, const forgottenRows &rows)
{
    removedSnipes::letGoOfItems(items);
    groupsMoveOn(rows);
}

void groupsMoveOn(const forgottenRows &rows)
{
    // The groups' next auctions: scheduling walks whole tables, so no bid waits for it.
    if (rows.groupChanged)
        afterFinalBids::defer([] { getApp().loadBidGroups(); });
}

forgottenRows forgetSnipesOfTrackedAuctions()
{
    app &a = getApp();
    auctionDatabase &db = *a.auctionDB;
    QStringList live;
    a.forEachLiveSnipe([&](const Ref<biddingClass> &snipe) { live << snipe->currentSnipeID; });
    // One placeholder for each live snipe: two of them give " or ID in (?, ?)". With none the
    // clause is left out, which matches the empty list of bound values.
    QStringList marks;
    marks.fill(QStringLiteral("?"), live.size());
    const QString liveItems =
        live.isEmpty() ? QString() : QStringLiteral(" or ID in (") + marks.join(QStringLiteral(", ")) + u')';
    const Ref<VCursor> tracked = db.SqlSelect(
        QStringLiteral(
            "select ID from auctions where ID in (select auctionID from pendingSnipes union select "
            "auctionID from BidGroupItems where auctionStatus = 'O')") +
            liveItems,
        live);
    QSet<QString> items;
    for (bool more = tracked && tracked->RecordCount() > 0; more; more = tracked->NextRecord())
        items.insert(tracked->Field(QStringLiteral("ID"))->GetString());
    forgottenRows rows;
    // With nothing to remove, the defaults go back (stored true, both other flags false) and no
    // transaction is opened.
    if (items.isEmpty())
        return rows;
    rows.stored = db.Transaction([&] {
        rows = forgetAuctionRows(items);
        return rows.stored;
    });
    // The user removed them: their live snipes go even when their rows could not.
    releaseForgottenAuctions(items, rows);
    return rows;
}

void tellAuctionNotDeleted(bool snipeStopped)
{
    MsgBox(snipeStopped ? QStringLiteral(
                              "Error - The auction could not be deleted; its snipe was stopped all the same.")
                        : QStringLiteral("Error - The auction could not be deleted; nothing was changed."));
}
