/*
 * Decides whether a snipe may be added or changed, and settles auctions that have more than one
 * pending snipe. The checks combine live snipes with database rows, because a snipe can be pending
 * without being live. The why functions return the refusal text itself, so an empty string means
 * yes. refuseSecondSnipes walks the duplicates in an order that puts the snipe to keep first, then
 * removes the group rows behind it one transaction at a time.
 */
#include "sniping/snipeChanges.h"

#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "sniping/afterFinalBids.h"
#include "sniping/biddingClass.h"
#include "sniping/completedSnipeRow.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/logSnipeStep.h"
#include "store/auctionDatabase.h"

namespace snipeChanges
{

namespace
{

bool startedWhere(const std::function<bool(const biddingClass &)> &pick)
{
    // The caller's pick narrows the search, while the started and not ended tests are applied here
    // for item and group alike.
    return getApp().anyLiveSnipe(
        [&](const Ref<biddingClass> &snipe) { return pick(*snipe) && snipe->hasStarted() && !snipe->ended; });
}

// The first row's field `name` of a select, empty for none.
QString firstOf(const QString &select, const QString &name, const QString &item)
{
    const Ref<VCursor> rows = getApp().auctionDB->SqlSelect(select, {item});
    // A null cursor and an empty one give the same empty string, which callers read as no such
    // row.
    if (!rows || rows->RecordCount() == 0)
        return {};
    return rows->Field(name)->GetString();
}

// The bid group, still bidding, that holds `item` open; empty for none.
QString openGroupOf(const QString &item)
{
    // Both conditions matter: an entry that is no longer open, or one in a group that already has
    // its winner, does not hold the auction back.
    return firstOf(
        QStringLiteral("select bidGroupID from BidGroupItems where auctionID = ? and auctionStatus = 'O' "
                       "and bidGroupID in (select ID from bidGroups where hasWinner <> 'Y')"),
        QStringLiteral("bidGroupID"), item);
}

// Whether `item` has a snipe of its own, pending or live.
bool hasOwnSnipe(const QString &item)
{
    // A group number below 1 means the snipe belongs to no group. Started snipes count here as
    // well, until they have ended.
    const bool live = getApp().anyLiveSnipe([&](const Ref<biddingClass> &snipe) {
        return snipe->currentSnipeID == item && Val(snipe->currentSnipeGroup) < 1 && !snipe->ended;
    });
    // The pending table is asked only when no live snipe was found. A null or empty bidGroupID
    // casts to 0 and so counts as the auction's own snipe.
    return live || !firstOf(QStringLiteral("select auctionID from pendingSnipes where auctionID = ? and "
                                           "cast(ifnull(bidGroupID, '') as integer) < 1"),
                            QStringLiteral("auctionID"), item)
                        .isEmpty();
}

QString snipeText(const QString &price, const QString &group)
{
    return Val(group) >= 1 ? QStringLiteral("the snipe of bid group %1 for %2").arg(group, price)
                           : QStringLiteral("its own snipe for %1").arg(price);
}

} // namespace

QString startedMessage()
{
    return QStringLiteral("Error: This snipe has already started and can no longer be changed.");
}

bool itemSnipeStarted(const QString &item)
{
    // moveWaits is asked as well, so the answer can be yes even when no started live snipe is
    // found.
    return startedWhere([&](const biddingClass &snipe) { return snipe.currentSnipeID == item; }) ||
           completedSnipeRow::moveWaits(item);
}

bool groupSnipeStarted(const QString &group)
{
    // Without the lower bound, group "0" would match any started snipe that has no group.
    return Val(group) >= 1 &&
           startedWhere([&](const biddingClass &snipe) { return snipe.currentSnipeGroup == group; });
}

QString whyNoOwnSnipe(const QString &item)
{
    const QString group = openGroupOf(item);
    if (group.isEmpty())
        return {};
    return QStringLiteral("Error: This auction is in bid group %1, which snipes it. Take it out of the group "
                          "to snipe it on its own.")
        .arg(group);
}

QString whyNoGroupEntry(const QString &item, const QString &group)
{
    // The auction's own snipe is tested first, so its message wins when a group entry exists too.
    if (hasOwnSnipe(item))
        return QStringLiteral(
            "Error: This auction has a snipe of its own. Delete that snipe to add the auction "
            "to a bid group.");
    const QString other = openGroupOf(item);
    if (other.isEmpty())
        return {};
    // Being in the requested group already is also a refusal, but with its own text, since taking
    // the auction out of another group would not help.
    if (other == group)
        return QStringLiteral("Error: This auction is in bid group %1 already.").arg(group);
    return QStringLiteral("Error: This auction is in bid group %1, which snipes it. An auction can be in one "
                          "bid group at a time.")
        .arg(other);
}

void tellNotSet(const biddingClass &values, const QString &why)
{
    // Logged even while the main window is closed, so a record remains whatever happens to the
    // alert, which waits until no bid is near.
    logSnipeStep(values, why, logWhen::always);
    afterFinalBids::defer([why] { ShowAlert(why); });
}

bool refuseSecondSnipes()
{
    app &a = getApp();
    // The order decides who wins. Within an auction, the comparison with 1 gives 0 for its own
    // snipes and 1 for group snipes, so its own come first; then the earlier end, then the lower
    // rowid. With an own snipe, group 4 ending at 2000 and group 7 ending at 1000, the rows come
    // as own, 7, 4: own is kept, and both groups go. Without the own snipe, 7 is kept and 4 goes.
    const Ref<VCursor> rows = a.auctionDB->SqlSelect(QStringLiteral(
        "select rowid as pendingRow, auctionID, bidGroupID, price, quantity, endingTime, difference "
        "from pendingSnipes where auctionID in "
        "(select auctionID from pendingSnipes group by auctionID having count(*) > 1) "
        "order by auctionID, cast(ifnull(bidGroupID, '') as integer) >= 1, cast(endingTime as real), rowid"));
    bool groupsChanged = false;
    QString item;
    QString kept;
    for (bool row = rows && rows->RecordCount() > 0; row; row = rows->NextRecord()) {
        const auto field = [&](const char *name) {
            return rows->Field(QString::fromLatin1(name))->GetString();
        };
        biddingClass values;
        values.currentSnipeID = field("auctionID");
        values.currentSnipeGroup = field("bidGroupID");
        values.currentSnipePrice = field("price");
        values.currentSnipeQuantity = field("quantity");
        values.currentSnipeTime = field("endingTime");
        values.currentSnipeDifference = field("difference");
        values.username = a.username;
        const bool ofGroup = Val(values.currentSnipeGroup) >= 1;
        // A second snipe of its own waits for the first to end, as one added while it ran does.
        if (values.currentSnipeID != item || !ofGroup) {
            // The text of the kept snipe is taken from an auction's first row only, so a second
            // snipe of its own does not replace it in the messages for the group rows that follow.
            if (values.currentSnipeID != item)
                kept = snipeText(values.currentSnipePrice, values.currentSnipeGroup);
            item = values.currentSnipeID;
            continue;
        }
        const qint64 pendingRow = ToWhole(Val(field("pendingRow")));
        // The row's delete and the closing of the group's entry succeed or fail together; a
        // deleted row with its entry still open could be scheduled again.
        const bool stored = a.auctionDB->Transaction([&] {
            return a.auctionDB->SqlExecute(QStringLiteral("delete from pendingSnipes where rowid = ?"),
                                           {QString::number(pendingRow)}) >= 0 &&
                   completedSnipeRow::closeGroupEntry(item, values.currentSnipeGroup);
        });
        // On failure the live snipe is left alone and nothing is told, since the pending row still
        // stands; the walk goes on with the next row.
        if (!stored)
            continue;
        // Matching by row number rather than by item spares the kept snipe, which is for the same
        // auction.
        releaseSnipesWhere([&](const Ref<biddingClass> &snipe) { return snipe->pendingRow == pendingRow; });
        tellNotSet(values, QStringLiteral("Item %1: %2 was not set, since the auction has %3, which bids "
                                          "instead. Bid group %4 moves on to its next auction.")
                               .arg(item, snipeText(values.currentSnipePrice, values.currentSnipeGroup), kept,
                                    values.currentSnipeGroup));
        groupsChanged = true;
    }
    // True only if at least one removal was stored, which tells the caller that some group has to
    // move on.
    return groupsChanged;
}

} // namespace snipeChanges
