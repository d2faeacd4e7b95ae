#include "sniping/deletePendingSnipeClass.h"

#include "core/app.h"
#include "platform/Numbers.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/completedSnipeRow.h"
#include "sniping/lastStepSnipingTimerClass.h"
#include "sniping/loginSocket1.h"
#include "sniping/loginSocket2.h"
#include "sniping/snipeFailure.h"
#include "sniping/snipingTimerClass.h"
#include "store/auctionDatabase.h"

namespace
{

template <class T> void disarm(const Ref<T> &object)
{
    if (object)
        object->aliasMyBiddingClass.reset();
}

} // namespace

void deletePendingSnipeClass(int slot)
{
    Ref<biddingClass> &held = getApp().myBiddingClass[slot];
    if (!held)
        return;
    // A final bid whose last byte was never let go never leaves: held back, or waiting for its
    // connection, it is dropped here, and its last byte cannot leave after its row says "9". One
    // let go is never cut here (the site may have it whole): only quitting releases such a snipe
    // (removals keep it running, removedSnipes), and its row then says "3".
    if (held->secondSocket && !held->finalBidMayStand())
        held->secondSocket->Close();
    if (held->hasStarted() && !held->ended) {
        // Released on its way (its auction deleted, the program quitting): its row says how far
        // it got, never "in progress". Once the final bid may have reached the site it may
        // stand; a final bid ready (its confirmation page in) but still held back, before its
        // moment or after, is dropped with its socket, and its log says it was not sent.
        held->ended = true;
        if (held->action == bidStep::finalReply && !held->finalBidMayStand())
            logFinalBidNotSent(*held);
        completedSnipeRow::setResult(held,
                                     held->finalBidMayStand() ? QStringLiteral("3") : QStringLiteral("9"));
        if (Val(held->currentSnipeGroup) > 0)
            afterFinalBids::defer([] { getApp().loadBidGroups(); });
    }
    disarm(held->myLoginSocket1);
    disarm(held->myLoginSocket2);
    disarm(held->aliasFinalTimer);
    disarm(held->firstSocket);
    disarm(held->secondSocket);
    disarm(held->snipeTimer);
    held.reset();
    loadIntoFreedSlot();
}

void releaseSnipesOf(const QString &itemID)
{
    releaseSnipesWhere([&](const Ref<biddingClass> &snipe) { return snipe->currentSnipeID == itemID; });
}

void releaseWaitingSnipes()
{
    releaseSnipesWhere([](const Ref<biddingClass> &snipe) { return !snipe->hasStarted(); });
}

void releaseSlotOf(const Ref<biddingClass> &snipe)
{
    releaseSnipesWhere([&](const Ref<biddingClass> &held) { return held == snipe; });
}

void releaseAllSnipes()
{
    releaseSnipesWhere([](const Ref<biddingClass> &) { return true; });
}

void releaseEndedSnipe(const Ref<biddingClass> &snipe)
{
    snipe->ended = true;
    releaseSlotOf(snipe);
    // A pending snipe of the same item added while this one ran found the item live and got
    // no start timer; now it can have one.
    afterFinalBids::defer([item = snipe->currentSnipeID] {
        const Ref<VCursor> pending = getApp().auctionDB->SqlSelect(
            QStringLiteral("select auctionID from pendingSnipes where auctionID = ?"), {item});
        if (pending && pending->RecordCount() > 0)
            getApp().loadSnipeBids();
    });
}

void releaseAllAtQuit()
{
    afterFinalBids::runNow();
    releaseAllSnipes();
}
