#include "sniping/snipingTimerClass.h"
#include "site/siteUserAgent.h"

#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "site/loginSocket1.h"
#include "site/signInPageAddress.h"
#include "sniping/afterFinalBids.h"
#include "sniping/biddingClass.h"
#include "sniping/logSnipeStep.h"
#include "sniping/snipeMoment.h"
#include "sniping/snipeRequests.h"
#include "store/auctionDatabase.h"

void snipingTimerClass::Event_Action()
{
    const QString startMoment = snipeMoment::nowText();
    const Ref<biddingClass> snipe = aliasMyBiddingClass;
    if (!snipe)
        return;
    auto &a = getApp();

    // The sign-in goes out first; everything else can wait for its reply.
    snipe->myLoginSocket1 = makeRef<loginSocket1>();
    loginSocket1 &socket = *snipe->myLoginSocket1;
    socket.aliasMyBiddingClass = snipe;
    socket.Secure = true;
    socket.ConnectionType = 3;
    socket.requestTimeout = snipeRequests::stepTimeoutMs;
    socket.connectionLane = snipe->lane;
    socket.SetRequestHeader(QStringLiteral("User-agent"), siteUserAgent);
    socket.Get(signInPageAddress(a.siteID));

    a.auctionDB->SqlExecute(QStringLiteral("delete from pendingSnipes where auctionID = ?"),
                            {snipe->currentSnipeID});
    logSnipeStep(*snipe, QStringLiteral("Starting first login step."));

    tblCompletedSnipes &completed = *a.auctionDB->mCompletedSnipes;
    completed.SetBlank();
    completed.auctionID->SetString(snipe->currentSnipeID);
    completed.bidGroupID->SetString(snipe->currentSnipeGroup);
    completed.endingTime->SetString(snipe->currentSnipeTime);
    completed.username->SetString(snipe->username);
    completed.quantity->SetString(snipe->currentSnipeQuantity);
    completed.price->SetString(snipe->currentSnipePrice);
    completed.difference->SetString(snipe->currentSnipeDifference);
    completed.startOfBidTime->SetString(startMoment);
    completed.result->SetString(QStringLiteral("5"));
    snipe->completedRow = completed.AddRecord();
    snipe->startOfBidTime = startMoment;
    afterFinalBids::reloadLists(afterFinalBids::pendingSnipes | afterFinalBids::completedSnipes);

    if (Val(snipe->currentSnipeGroup) > 0) {
        // The auction's row in this snipe's own group: an auction may stand in two groups.
        const Ref<VCursor> item = a.auctionDB->SqlSelect(
            QStringLiteral("select auctionStatus from BidGroupItems where auctionID = ? and bidGroupID = ?"),
            {snipe->currentSnipeID, snipe->currentSnipeGroup});
        if (!item) {
            ShowAlert(QStringLiteral("(126) Error - Unable to retrieve auction information from database."));
            a.Quit();
            return;
        }
        if (item->RecordCount() > 0) {
            item->Field(QStringLiteral("auctionStatus"))->SetString(QStringLiteral("C"));
            item->UpdateRecord();
        }
    }
}
