#include "sniping/lastStepSnipingTimerClass.h"
#include "site/siteUserAgent.h"

#include "core/app.h"
#include "platform/Dictionary.h"
#include "platform/networkDefaults.h"
#include "site/siteHosts.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/completedSnipeRow.h"
#include "sniping/logSnipeStep.h"
#include "sniping/snipeMoment.h"
#include "sniping/snipeRequests.h"

namespace
{

// Long enough for a proxy tunnel and a TLS handshake under load, short enough that no server
// closes the idle connection before the bid uses it.
constexpr qint64 preconnectLeadMs = 3000;

QString finalBidUrl()
{
    const char *host =
        getApp().siteID == QLatin1String("3") ? siteHosts::germany.bidding : siteHosts::us.bidding;
    return QStringLiteral("https://%1/ws/eBayISAPI.dll").arg(QLatin1String(host));
}

} // namespace

void lastStepSnipingTimerClass::armFor(qint64 waitMs)
{
    if (waitMs > preconnectLeadMs) {
        setPeriod(waitMs - preconnectLeadMs);
    } else {
        preconnect();
        setPeriod(waitMs);
    }
    setMode(1);
}

void lastStepSnipingTimerClass::preconnect()
{
    connected = true;
    if (aliasMyBiddingClass)
        networkDefaults::preconnect(finalBidUrl(), true, aliasMyBiddingClass->lane);
}

void lastStepSnipingTimerClass::Event_Action()
{
    const Ref<biddingClass> snipe = aliasMyBiddingClass;
    if (!snipe)
        return;
    if (!connected)
        preconnect();
    // Never early: the rest of the wait after the connection was opened, or after a clock change.
    const qint64 wait = snipeMoment::instantMs(snipe->currentSnipeTime) - snipeMoment::nowMs();
    if (wait > 0) {
        setPeriod(wait);
        setMode(1);
        return;
    }

    Dictionary form;
    form.Value(QStringLiteral("MfcISAPICommand"), QStringLiteral("MakeBid"));
    form.Value(QStringLiteral("item"), snipe->currentSnipeID);
    form.Value(QStringLiteral("maxbid"), snipe->currentSnipePrice);
    form.Value(QStringLiteral("quant"), QStringLiteral("1"));
    form.Value(QStringLiteral("mode"), QStringLiteral("1"));
    form.Value(QStringLiteral("co_partnerid"), QStringLiteral("2"));
    form.Value(QStringLiteral("fb"), QStringLiteral("2"));
    form.Value(QStringLiteral("uiid"), snipe->uiid);
    form.Value(QStringLiteral("srt"), snipe->srt);
    form.Value(QStringLiteral("stok"), snipe->stok);
    form.Value(QStringLiteral("user"), snipe->username);
    form.Value(QStringLiteral("key"), snipe->keystring);
    const QString endOfBid = snipeMoment::nowText();

    snipe->secondSocket = makeRef<bidSocket>();
    bidSocket &socket = *snipe->secondSocket;
    socket.SetRequestHeader(QStringLiteral("User-agent"), siteUserAgent);
    socket.SetRequestHeader(QStringLiteral("cookie"), snipe->cookies);
    socket.ConnectionType = 3;
    socket.Secure = true;
    socket.requestTimeout = snipeRequests::finalTimeoutMs;
    socket.connectionLane = snipe->lane;
    socket.SetFormData(form);
    socket.Post(finalBidUrl());
    socket.aliasMyBiddingClass = snipe;

    // The bid is on its way. Its record waits until every bid due now has gone out too.
    afterFinalBids::defer([snipe, endOfBid] {
        logSnipeStep(*snipe, QStringLiteral("Starting last bidding step."));
        completedSnipeRow::setEndOfBidTime(*snipe, endOfBid);
    });
    afterFinalBids::reloadLists(afterFinalBids::completedSnipes);
}
