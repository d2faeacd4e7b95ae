// The snipe scheduling: every pending snipe gets a live snipe in a free slot with its start
// timer, 30 seconds before its bid moment.
#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/networkDefaults.h"
#include "site/itemNumber.h"
#include "sniping/afterFinalBids.h"
#include "sniping/biddingClass.h"
#include "sniping/completedSnipeRow.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/logSnipeStep.h"
#include "sniping/runningBidGroups.h"
#include "sniping/snipeChanges.h"
#include "sniping/snipeFailure.h"
#include "sniping/snipeMoment.h"
#include "sniping/snipingTimerClass.h"
#include "store/auctionDatabase.h"

#include <QSet>

namespace
{

// The slot a new snipe takes: the one at `preferred` when it is a free slot, else the first free.
int freeSlot(const decltype(app::myBiddingClass) &held, int preferred)
{
    if (preferred < app::snipeSlots && !held[preferred])
        return preferred;
    for (int slot = 0; slot < app::snipeSlots; ++slot) {
        if (!held[slot])
            return slot;
    }
    return -1;
}

// Rows refused a slot are told once in a run when the slots are filled again by themselves, and
// get the next slot that frees.
QSet<QString> toldFull;
bool rowsWaitForSlot = false;
bool reloadAsked = false;
// A pass that fills freed slots makes this many snipes at most, then lets the loop turn.
constexpr int mostPerPass = 10;

// Gives every pending row without a live snipe a slot; with `most` above 0, no more than that
// many, and then true when a further pass has rows to load.
bool loadPendingRows(app &a, bool tellEveryRefusal, int most)
{
    if (a.Quitting() || !a.auctionDB)
        return false;
    // A snipe's connections, let go of when it ends, are closed only while no final bid is near:
    // closing them waits for their network thread.
    networkDefaults::setQuietWhen([] { return !afterFinalBids::finalBidNear(); });
    // One auction, one snipe: a group that loses a second snipe of an auction moves on.
    if (snipeChanges::refuseSecondSnipes())
        afterFinalBids::defer([] { getApp().loadBidGroups(); });
    // The soonest first: when slots are few, they go to the rows due first.
    const Ref<VCursor> rows =
        a.auctionDB->SqlSelect(QStringLiteral("select rowid as pendingRow, auctionID, price, quantity, "
                                              "endingTime, bidGroupID, difference from pendingSnipes "
                                              "order by cast(endingTime as real), rowid"));
    if (!rows) {
        ShowAlert(QStringLiteral("(114) Error: unable to connect to database."));
        return false;
    }
    rowsWaitForSlot = false;
    int made = 0;
    bool more = false;
    a.currentSnipeCount = 0;
    for (bool row = rows->RecordCount() > 0; row; row = rows->NextRecord(), ++a.currentSnipeCount) {
        const QString auctionID = rows->Field(QStringLiteral("auctionID"))->GetString();
        const QString bidGroupID = rows->Field(QStringLiteral("bidGroupID"))->GetString();
        // It would sign in (the password goes out) and then fail at its first bid.
        if (!isItemNumber(auctionID))
            continue;
        // Its group waits for the outcome of its last final bid: held, whatever its moment.
        if (Val(bidGroupID) >= 1 && runningBidGroups::awaitsOutcome(bidGroupID))
            continue;
        // A snipe of the item runs, or ran in this run and its move out of this table waits for
        // the disk.
        if (a.anyLiveSnipe(
                [&](const Ref<biddingClass> &snipe) { return snipe->currentSnipeID == auctionID; }) ||
            completedSnipeRow::moveWaits(auctionID))
            continue;

        const int slot = freeSlot(a.myBiddingClass, a.currentSnipeCount);
        a.snipeMaximumReached = slot < 0 ? QStringLiteral("Y") : QStringLiteral("N");
        if (slot < 0) {
            rowsWaitForSlot = true;
            const QString row =
                auctionID + QLatin1Char('\n') + rows->Field(QStringLiteral("endingTime"))->GetString();
            if (tellEveryRefusal || !toldFull.contains(row))
                ShowAlert(QStringLiteral(
                    "(210) Error - Cannot add your snipe bid because Corvane currently has 100 "
                    "pending snipe bids.  Please try again later."));
            toldFull.insert(row);
            continue;
        }
        if (most > 0 && made == most) {
            more = true;
            break;
        }
        ++made;

        const Ref<biddingClass> snipe = makeRef<biddingClass>();
        a.myBiddingClass[slot] = snipe;
        snipe->currentSnipeID = auctionID;
        snipe->pendingRow = ToWhole(Val(rows->Field(QStringLiteral("pendingRow"))->GetString()));
        snipe->currentSnipePrice = rows->Field(QStringLiteral("price"))->GetString();
        snipe->currentSnipeQuantity = rows->Field(QStringLiteral("quantity"))->GetString();
        snipe->currentSnipeTime = rows->Field(QStringLiteral("endingTime"))->GetString();
        snipe->currentSnipeDifference = rows->Field(QStringLiteral("difference"))->GetString();
        snipe->username = a.username;
        snipe->password = a.password;
        snipe->currentSnipeGroup = Val(bidGroupID) < 1 ? QStringLiteral("0") : bidGroupID;
        // Connections of its own: snipes due together or stuck on their way never wait for each
        // other's.
        snipe->lane = makeRef<networkLane>();

        // The log rows carry the row's group as stored and its bid moment as the end of bidding.
        biddingClass logged = *snipe;
        logged.currentSnipeGroup = bidGroupID;
        logged.endOfBidTime = snipe->currentSnipeTime;
        const QString bidMoment = snipeMoment::longText(snipe->currentSnipeTime);
        logSnipeStep(logged, QStringLiteral("Time set for bidding at ") + bidMoment);
        logSnipeStep(logged, QStringLiteral("Bid set for ") + bidMoment, logWhen::whileMainWindowOpen, false);

        const qint64 bidInstant = snipeMoment::instantMs(snipe->currentSnipeTime);
        const qint64 now = snipeMoment::nowMs();
        if (bidInstant / 1000 < now / 1000) {
            snipePassed(snipe);
            continue;
        }

        snipe->snipeTimer = makeRef<snipingTimerClass>();
        snipe->snipeTimer->setPeriod(bidInstant - snipeMoment::signInLeadMs - now);
        snipe->snipeTimer->setMode(1);
        snipe->snipeTimer->aliasMyBiddingClass = snipe;
    }
    afterFinalBids::reloadLists(mainLists::pendingSnipes | mainLists::completedSnipes);
    return more;
}

} // namespace

void app::loadSnipeBids()
{
    loadPendingRows(*this, true, 0);
}

void loadIntoFreedSlot()
{
    if (!rowsWaitForSlot || reloadAsked)
        return;
    reloadAsked = true;
    // Short work, as a snipe's record is: it waits only while a final bid is about to leave, so
    // that bids due one after another never keep the waiting rows out past their moments.
    afterFinalBids::record([] {
        reloadAsked = false;
        if (loadPendingRows(getApp(), false, mostPerPass)) {
            rowsWaitForSlot = true;
            loadIntoFreedSlot();
        }
    });
}
