// The bid group scheduling: every group without a winner holds one pending snipe, for its
// open auction that ends first. It runs again whenever a group's snipe ends without a win.
#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "sniping/completedSnipeRow.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/runningBidGroups.h"
#include "sniping/snipeMoment.h"
#include "store/auctionDatabase.h"
#include "store/storedMoment.h"

namespace
{

// The group's open auction that ends first, by the number of its end: an end of "0" (no end
// time), or one whose bid moment (the end less the group's lead) has passed, is never scheduled.
QString earliestOpenItem(VCursor &items, const QString &difference, QString &endingTime)
{
    const qint64 now = snipeMoment::nowMs();
    const double leadMs = Val(difference) * 1000;
    QString earliest;
    double earliestEnd = 0;
    for (bool row = items.RecordCount() > 0; row; row = items.NextRecord()) {
        const QString end = items.Field(QStringLiteral("endingTime"))->GetString();
        const double value = Val(end);
        if (value <= 0 || double(snipeMoment::instantMs(end)) - leadMs <= double(now))
            continue;
        if (earliest.isEmpty() || value < earliestEnd) {
            earliest = items.Field(QStringLiteral("auctionID"))->GetString();
            earliestEnd = value;
            endingTime = end;
        }
    }
    return earliest;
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
    for (bool group = groups->RecordCount() > 0; group; group = groups->NextRecord()) {
        const QString groupID = groups->Field(QStringLiteral("ID"))->GetString();
        // A blank or "0" id is no group: its pending "snipe" would be every ordinary one.
        // A group whose snipe is under way gets its next one when that has ended.
        if (Val(groupID) < 1 || runningBidGroups::contains(groupID))
            continue;
        const QString difference = groups->Field(QStringLiteral("difference"))->GetString();
        const Ref<VCursor> items =
            auctionDB->SqlSelect(QStringLiteral("select auctionID, endingTime from BidGroupItems where "
                                                "auctionStatus = 'O' and bidGroupID = ?"),
                                 {groupID});
        if (!items) {
            MsgBox(QStringLiteral("(117) Error - Unable to retrieve auction information from database."));
            Quit();
            return;
        }
        QString endingTime;
        const QString openItem = earliestOpenItem(*items, difference, endingTime);

        QString pendingItem;
        const Ref<VCursor> pending = auctionDB->SqlSelect(
            QStringLiteral("select auctionID from pendingSnipes where bidGroupID = ?"), {groupID});
        if (pending && pending->RecordCount() > 0)
            pendingItem = pending->Field(QStringLiteral("auctionID"))->GetString();
        // Its snipe ran and its move out of pendingSnipes waits for the disk: the group runs still.
        if (!pendingItem.isEmpty() && completedSnipeRow::moveWaits(pendingItem))
            continue;
        if (!pendingItem.isEmpty() && pendingItem != openItem) {
            pending->DeleteRecord();
            releaseSnipesOf(pendingItem);
            pendingItem.clear();
        }
        if (!openItem.isEmpty() && pendingItem.isEmpty()) {
            tblPendingSnipes &row = *auctionDB->mPendingSnipes;
            row.SetBlank();
            row.auctionID->SetString(openItem);
            row.price->SetString(groups->Field(QStringLiteral("price"))->GetString());
            row.quantity->SetString(QStringLiteral("1"));
            row.endingTime->SetString(storedMoment::text(ToWhole(Val(endingTime) - Val(difference))));
            row.difference->SetString(difference);
            row.bidGroupID->SetString(groupID);
            row.AddRecord();
        }
    }
    loadSnipeBids();
}
