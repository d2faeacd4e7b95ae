// The bid group scheduling: every group without a winner holds one pending snipe, for its
// open auction that ends first. It runs again whenever a group's snipe ends without a win. A
// group whose last final bid was placed moves on only once that auction is known lost: until
// then its winner check is armed and its pending snipe held (placedGroupBids).
#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "sniping/bidMarks.h"
#include "sniping/biddingClass.h"
#include "sniping/completedSnipeRow.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/placedGroupBids.h"
#include "sniping/runningBidGroups.h"
#include "sniping/snipeChanges.h"
#include "sniping/snipeMoment.h"
#include "store/auctionDatabase.h"
#include "store/storedMoment.h"

#include <QSet>
#include <optional>

namespace
{

// The group's open auction that ends first, by the number of its end: an end of "0" (no end
// time), or one whose bid moment (the end less the group's lead) has passed, is never scheduled.
QString earliestOpenItem(VCursor &items, const QString &difference, const QSet<QString> &passedOver,
                         QString &endingTime)
{
    const qint64 now = snipeMoment::nowMs();
    const double leadMs = Val(difference) * 1000;
    QString earliest;
    double earliestEnd = 0;
    for (bool row = items.RecordCount() > 0; row; row = items.NextRecord()) {
        const QString end = items.Field(QStringLiteral("endingTime"))->GetString();
        const double value = Val(end);
        if (value <= 0 || double(snipeMoment::instantMs(end)) - leadMs <= double(now) ||
            passedOver.contains(items.Field(QStringLiteral("auctionID"))->GetString()))
            continue;
        if (earliest.isEmpty() || value < earliestEnd) {
            earliest = items.Field(QStringLiteral("auctionID"))->GetString();
            earliestEnd = value;
            endingTime = end;
        }
    }
    return earliest;
}

// Whether `item` has a snipe other than bid group `group`'s: a pending row or a live snipe.
bool snipedOtherwise(app &a, const QString &item, const QString &group)
{
    const Ref<VCursor> pending = a.auctionDB->SqlSelect(
        QStringLiteral(
            "select auctionID from pendingSnipes where auctionID = ? and ifnull(bidGroupID, '') <> ?"),
        {item, group});
    return (pending && pending->RecordCount() > 0) || a.anyLiveSnipe([&](const Ref<biddingClass> &snipe) {
        return snipe->currentSnipeID == item && snipe->currentSnipeGroup != group && !snipe->ended;
    });
}

// The group's open auction that ends first and has no other snipe: one that has is taken out of
// the group's schedule (its entry closed), logged and told. Nothing when the entries cannot be read.
std::optional<QString> nextOpenItem(app &a, const QString &group, const QString &difference,
                                    const QString &price, QString &endingTime)
{
    QSet<QString> passedOver;
    for (;;) {
        const Ref<VCursor> items = a.auctionDB->SqlSelect(
            QStringLiteral("select auctionID, endingTime from BidGroupItems where auctionStatus = 'O' and "
                           "bidGroupID = ?"),
            {group});
        if (!items)
            return std::nullopt;
        const QString item = earliestOpenItem(*items, difference, passedOver, endingTime);
        if (item.isEmpty() || !snipedOtherwise(a, item, group))
            return item;
        passedOver.insert(item);
        if (!completedSnipeRow::closeGroupEntry(item, group))
            continue;
        biddingClass values;
        values.currentSnipeID = item;
        values.currentSnipeGroup = group;
        values.currentSnipePrice = price;
        values.username = a.username;
        snipeChanges::tellNotSet(
            values, QStringLiteral("Item %1: the snipe of bid group %2 for %3 was not set, since the "
                                   "auction has another snipe, which bids instead. The group moves "
                                   "on to its next auction.")
                        .arg(item, group, price));
    }
}

// Its bid moment is over, to the second, as loading a pending row judges it: loading it ends it
// as passed ("8", told), never bidding.
bool momentPassed(const QString &moment)
{
    return snipeMoment::instantMs(moment) / 1000 < snipeMoment::nowMs() / 1000;
}

} // namespace

void app::loadBidGroups()
{
    if (Quitting())
        return;
    const Ref<VCursor> groups = auctionDB->SqlSelect(QStringLiteral(
        "select ID, difference, price, winner, hasWinner from bidGroups where hasWinner <> 'Y'"));
    if (!groups) {
        MsgBox(QStringLiteral("(116) Error: unable to connect to database."));
        Quit();
        return;
    }
    snipeChanges::refuseSecondSnipes();
    const QList<bidMarks::mark> marks =
        groups->RecordCount() > 0 ? bidMarks::left(auctionDB->FilePath()) : QList<bidMarks::mark>();
    for (bool group = groups->RecordCount() > 0; group; group = groups->NextRecord()) {
        const QString groupID = groups->Field(QStringLiteral("ID"))->GetString();
        // A blank or "0" id is no group: its pending "snipe" would be every ordinary one.
        // A group whose snipe is under way gets its next one when that has ended.
        if (Val(groupID) < 1 || runningBidGroups::snipeRuns(groupID))
            continue;
        const QString difference = groups->Field(QStringLiteral("difference"))->GetString();
        const QString price = groups->Field(QStringLiteral("price"))->GetString();
        placedGroupBids::checkWhenDue(groupID, difference, marks);
        QString endingTime;
        const std::optional<QString> next = nextOpenItem(*this, groupID, difference, price, endingTime);
        if (!next) {
            MsgBox(QStringLiteral("(117) Error - Unable to retrieve auction information from database."));
            Quit();
            return;
        }
        const QString openItem = *next;

        QString pendingItem;
        const Ref<VCursor> pending = auctionDB->SqlSelect(
            QStringLiteral("select auctionID, endingTime from pendingSnipes where bidGroupID = ?"),
            {groupID});
        if (pending && pending->RecordCount() > 0)
            pendingItem = pending->Field(QStringLiteral("auctionID"))->GetString();
        // Its snipe ran and its move out of pendingSnipes waits for the disk: the group runs still.
        if (!pendingItem.isEmpty() && completedSnipeRow::moveWaits(pendingItem))
            continue;
        // Held past its moment (the group waited for an outcome, or the program was not running):
        // it stays, to end as passed when it is loaded, and the group moves on after that.
        if (!pendingItem.isEmpty() && momentPassed(pending->Field(QStringLiteral("endingTime"))->GetString()))
            continue;
        if (!pendingItem.isEmpty() && pendingItem != openItem) {
            pending->DeleteRecord();
            // The group's own snipe of it, never another of the auction.
            releaseSnipesWhere([&](const Ref<biddingClass> &snipe) {
                return snipe->currentSnipeID == pendingItem && snipe->currentSnipeGroup == groupID;
            });
            pendingItem.clear();
        }
        if (!openItem.isEmpty() && pendingItem.isEmpty()) {
            tblPendingSnipes &row = *auctionDB->mPendingSnipes;
            row.SetBlank();
            row.auctionID->SetString(openItem);
            row.price->SetString(price);
            row.quantity->SetString(QStringLiteral("1"));
            row.endingTime->SetString(storedMoment::text(ToWhole(Val(endingTime) - Val(difference))));
            row.difference->SetString(difference);
            row.bidGroupID->SetString(groupID);
            row.AddRecord();
        }
    }
    loadSnipeBids();
}
