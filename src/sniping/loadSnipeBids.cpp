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
#include "sniping/snipeFailure.h"
#include "sniping/snipeMoment.h"
#include "sniping/snipingTimerClass.h"
#include "store/auctionDatabase.h"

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

} // namespace

void app::loadSnipeBids()
{
    if (Quitting())
        return;
    // A snipe's connections, let go of when it ends, are closed only while no final bid is near:
    // closing them waits for their network thread.
    networkDefaults::setQuietWhen([] { return !afterFinalBids::finalBidNear(); });
    const Ref<VCursor> rows = auctionDB->SqlSelect(QStringLiteral(
        "select auctionID, price, quantity, endingTime, bidGroupID, difference from pendingSnipes"));
    if (!rows) {
        ShowAlert(QStringLiteral("(114) Error: unable to connect to database."));
        return;
    }
    currentSnipeCount = 0;
    for (bool row = rows->RecordCount() > 0; row; row = rows->NextRecord(), ++currentSnipeCount) {
        const QString auctionID = rows->Field(QStringLiteral("auctionID"))->GetString();
        const QString bidGroupID = rows->Field(QStringLiteral("bidGroupID"))->GetString();
        // It would sign in (the password goes out) and then fail at its first bid.
        if (!isItemNumber(auctionID))
            continue;
        // A snipe of the item runs, or ran in this run and its move out of this table waits for
        // the disk.
        if (anyLiveSnipe(
                [&](const Ref<biddingClass> &snipe) { return snipe->currentSnipeID == auctionID; }) ||
            completedSnipeRow::moveWaits(auctionID))
            continue;

        const int slot = freeSlot(myBiddingClass, currentSnipeCount);
        snipeMaximumReached = slot < 0 ? QStringLiteral("Y") : QStringLiteral("N");
        if (slot < 0) {
            ShowAlert(
                QStringLiteral("(210) Error - Cannot add your snipe bid because Corvane currently has 100 "
                               "pending snipe bids.  Please try again later."));
            continue;
        }
        const Ref<biddingClass> snipe = makeRef<biddingClass>();
        myBiddingClass[slot] = snipe;
        snipe->currentSnipeID = auctionID;
        snipe->currentSnipePrice = rows->Field(QStringLiteral("price"))->GetString();
        snipe->currentSnipeQuantity = rows->Field(QStringLiteral("quantity"))->GetString();
        snipe->currentSnipeTime = rows->Field(QStringLiteral("endingTime"))->GetString();
        snipe->currentSnipeDifference = rows->Field(QStringLiteral("difference"))->GetString();
        snipe->username = username;
        snipe->password = password;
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
}
