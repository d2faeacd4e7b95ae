#include "sniping/snipingTimerClass.h"
#include "site/siteUserAgent.h"

#include "core/app.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/networkDefaults.h"
#include "site/signInPageAddress.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidMarks.h"
#include "sniping/biddingClass.h"
#include "sniping/completedSnipeRow.h"
#include "sniping/logSnipeStep.h"
#include "sniping/loginSocket1.h"
#include "sniping/snipeFailure.h"
#include "sniping/snipeMoment.h"
#include "store/auctionDatabase.h"

void snipingTimerClass::Event_Action()
{
    const QString startMoment = snipeMoment::nowText();
    const Ref<biddingClass> snipe = aliasMyBiddingClass;
    if (!snipe)
        return;
    auto &a = getApp();
    // Woken after the bid moment (the machine slept through it): too late to bid.
    const qint64 now = snipeMoment::nowMs();
    if (snipe->bidInstantMs() / 1000 < now / 1000) {
        snipePassed(snipe);
        return;
    }
    // From here on a setting of the computer's clock moves neither its moment nor its end.
    snipe->fixOnBootClock(now, Clock::bootMs());

    // Loaded while no password could be read: the one the user has entered since serves.
    if (snipe->password.isEmpty() && !a.password.isEmpty()) {
        snipe->username = a.username;
        snipe->password = a.password;
    }
    const bool canSignIn = !snipe->password.isEmpty();

    // The sign-in goes out first; everything else can wait for its reply.
    if (canSignIn) {
        snipe->myLoginSocket1 = makeRef<loginSocket1>();
        loginSocket1 &socket = *snipe->myLoginSocket1;
        socket.aliasMyBiddingClass = snipe;
        socket.Secure = true;
        socket.ConnectionType = 3;
        socket.requestTimeout = networkDefaults::stepTimeoutMs;
        socket.connectionLane = snipe->lane;
        socket.SetRequestHeader(QStringLiteral("User-agent"), siteUserAgent);
        socket.Get(signInPageAddress(a.siteID));
    }

    // The auction's row in this snipe's own group: an auction may stand in two groups.
    QString groupItem;
    if (Val(snipe->currentSnipeGroup) >= 1) {
        const Ref<VCursor> item = a.auctionDB->SqlSelect(
            QStringLiteral("select rowid from BidGroupItems where auctionID = ? and bidGroupID = ?"),
            {snipe->currentSnipeID, snipe->currentSnipeGroup});
        if (!item) {
            ShowAlert(QStringLiteral("(126) Error - Unable to retrieve auction information from database."));
            a.Quit();
            return;
        }
        if (item->RecordCount() > 0)
            groupItem = item->Field(QStringLiteral("rowid"))->GetString();
    }
    // Marked first: should the disk refuse the move, the next start still knows the snipe ran.
    bidMarks::started(*snipe, startMoment);
    completedSnipeRow::moveFromPending(snipe, startMoment, QStringLiteral("5"), [groupItem] {
        return groupItem.isEmpty() ||
               getApp().auctionDB->SqlExecute(
                   QStringLiteral("update BidGroupItems set auctionStatus = 'C' where rowid = ?"),
                   {groupItem}) >= 0;
    });
    // The move and the mark go to the disk now, off the loop: the sync asked just before the bid
    // (bidMarks::aboutToLeave) then finds little left to write.
    if (a.auctionDB)
        a.auctionDB->SyncAhead();
    // A snipe whose move the disk keeps waiting still bids.
    if (canSignIn)
        logSnipeStep(*snipe, QStringLiteral("Starting first login step."));
    snipe->startOfBidTime = startMoment;
    if (!canSignIn)
        snipeWithoutPassword(snipe);
    afterFinalBids::reloadLists(mainLists::pendingSnipes | mainLists::completedSnipes);
}
