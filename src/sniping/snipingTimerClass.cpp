#include "sniping/snipingTimerClass.h"
#include "site/siteUserAgent.h"

#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/networkDefaults.h"
#include "site/signInPageAddress.h"
#include "sniping/afterFinalBids.h"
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
    if (snipeMoment::instantMs(snipe->currentSnipeTime) / 1000 < snipeMoment::nowMs() / 1000) {
        snipePassed(snipe);
        return;
    }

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

    bool databaseFailed = false;
    snipe->completedRow = completedSnipeRow::moveFromPending(*snipe, startMoment, QStringLiteral("5"), [&] {
        if (Val(snipe->currentSnipeGroup) < 1)
            return true;
        // The auction's row in this snipe's own group: an auction may stand in two groups.
        const Ref<VCursor> item = a.auctionDB->SqlSelect(
            QStringLiteral("select auctionStatus from BidGroupItems where auctionID = ? and bidGroupID = ?"),
            {snipe->currentSnipeID, snipe->currentSnipeGroup});
        if (!item) {
            databaseFailed = true;
            return false;
        }
        if (item->RecordCount() > 0) {
            item->Field(QStringLiteral("auctionStatus"))->SetString(QStringLiteral("C"));
            return item->UpdateRecord();
        }
        return true;
    });
    if (databaseFailed) {
        ShowAlert(QStringLiteral("(126) Error - Unable to retrieve auction information from database."));
        a.Quit();
        return;
    }
    // A snipe whose move failed still bids; its pending row stays where the user can see it.
    if (canSignIn)
        logSnipeStep(*snipe, QStringLiteral("Starting first login step."));
    snipe->startOfBidTime = startMoment;
    if (!canSignIn)
        snipeWithoutPassword(snipe);
    afterFinalBids::reloadLists(mainLists::pendingSnipes | mainLists::completedSnipes);
}
