/*
 * Arms a one-shot timer on a snipe and, when it fires, requests the auction's item page through a
 * socket that knows the snipe and its group. arm() fills the timer and leaves it in the snipe;
 * Event_Action() builds the socket, hands it the snipe's values and sends the request.
 */
#include "sniping/winnerTimer.h"
#include "core/siteIDs.h"
#include "site/siteUserAgent.h"

#include "core/app.h"
#include "site/itemNumber.h"
#include "site/siteHosts.h"
#include "sniping/bidGroupCheckSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/runningBidGroups.h"

void winnerTimer::Event_Action()
{
    const Ref<biddingClass> snipe = aliasMyBiddingClass;
    if (!snipe)
        return;
    checkSocket = makeRef<bidGroupCheckSocket>();
    bidGroupCheckSocket &socket = *checkSocket;
    socket.SetRequestHeader(QStringLiteral("User-agent"), siteUserAgent);
    // A check armed at the program's start has no session to send.
    if (!cookies.isEmpty())
        socket.SetRequestHeader(QStringLiteral("cookie"), cookies);
    // Values and snipe are set before either way out below, since the error path runs on this same
    // socket.
    socket.setValues(snipe->currentSnipeGroup, snipe->currentSnipeID);
    socket.aliasMyBiddingClass = snipe;
    if (!isItemNumber(snipe->currentSnipeID)) {
        // An ID that is no item number never gets into an address: the socket's error handler is
        // called directly and no request is sent.
        socket.Event_Error(0);
        return;
    }
    // The request carries the session cookie, so it goes over HTTPS on every site.
    if (getApp().siteID == siteIDs::germany)
        socket.Get(QStringLiteral("https://%1/itm/ws/eBayISAPI.dll?ViewItem&item=%2")
                       .arg(QLatin1String(siteHosts::germany.web), snipe->currentSnipeID));
    else
        socket.Get(QStringLiteral("https://%1/itm//%2")
                       .arg(QLatin1String(siteHosts::us.web), snipe->currentSnipeID));
}

void winnerCheck::arm(const Ref<biddingClass> &snipe, const QString &cookies, qint64 inMs,
                      bool followsWallClock)
{
    // The group is marked as waiting before the timer exists.
    runningBidGroups::awaitWinnerCheck(snipe->currentSnipeGroup);
    // Arming again replaces the timer the snipe held here.
    snipe->checkForWinnerTimer = makeRef<winnerTimer>();
    winnerTimer &check = *snipe->checkForWinnerTimer;
    check.cookies = cookies;
    check.auctionID = snipe->currentSnipeID;
    check.setFollowsWallClock(followsWallClock);
    check.setPeriod(inMs);
    check.setMode(1);
    check.aliasMyBiddingClass = snipe;
}
