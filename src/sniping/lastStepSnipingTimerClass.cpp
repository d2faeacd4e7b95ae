#include "sniping/lastStepSnipingTimerClass.h"
#include "core/siteIDs.h"
#include "site/siteUserAgent.h"

#include "core/app.h"
#include "platform/Clock.h"
#include "platform/Dictionary.h"
#include "platform/Numbers.h"
#include "platform/networkDefaults.h"
#include "site/siteHosts.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/snipeFailure.h"
#include "sniping/snipeMoment.h"

namespace
{

// Long enough for a proxy tunnel and a TLS handshake under load, short enough that no server
// gives up on a request whose last byte is still to come.
constexpr qint64 heldLeadMs = 3000;

QString finalBidUrl()
{
    const char *host =
        getApp().siteID == siteIDs::germany ? siteHosts::germany.bidding : siteHosts::us.bidding;
    return QStringLiteral("https://%1/ws/eBayISAPI.dll").arg(QLatin1String(host));
}

Ref<bidSocket> finalBidSocket(const Ref<biddingClass> &snipe)
{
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

    const Ref<bidSocket> socket = makeRef<bidSocket>();
    socket->SetRequestHeader(QStringLiteral("User-agent"), siteUserAgent);
    socket->SetRequestHeader(QStringLiteral("cookie"), snipe->cookies);
    socket->ConnectionType = 3;
    socket->Secure = true;
    socket->requestTimeout = networkDefaults::finalBidTimeoutMs;
    socket->connectionLane = snipe->lane;
    socket->SetFormData(form);
    socket->aliasMyBiddingClass = snipe;
    return socket;
}

// The auction's end: the bid moment plus the lead time.
qint64 auctionEndMs(const biddingClass &snipe)
{
    return snipe.bidInstantMs() + qint64(Val(snipe.currentSnipeDifference) * 1000);
}

} // namespace

void lastStepSnipingTimerClass::armFor(qint64 waitMs)
{
    if (waitMs > heldLeadMs) {
        setPeriod(waitMs - heldLeadMs);
    } else {
        sendAllButLastByte();
        setPeriod(waitMs);
    }
    setMode(1);
}

void lastStepSnipingTimerClass::sendAllButLastByte()
{
    prepared = true;
    if (const Ref<biddingClass> snipe = aliasMyBiddingClass) {
        snipe->secondSocket = finalBidSocket(snipe);
        snipe->secondSocket->PostHeld(finalBidUrl());
    }
}

void lastStepSnipingTimerClass::Event_Action()
{
    const Ref<biddingClass> snipe = aliasMyBiddingClass;
    if (!snipe)
        return;
    // Let go earlier, woken at the auction's end: a bid that has not all reached its connection
    // by now would only arrive too late, perhaps on a connection opened for another request.
    // It never goes.
    if (snipe->finalBidOut) {
        if (snipe->secondSocket && snipe->secondSocket->Sending())
            snipe->secondSocket->giveUpUnsent();
        return;
    }
    // Woken after the auction's end (the machine slept through the moment): a bid now would
    // only arrive too late. Nothing goes out; a held request is dropped with its slot.
    if (snipeMoment::nowMs() >= auctionEndMs(*snipe)) {
        snipePassed(snipe);
        return;
    }
    if (!prepared)
        sendAllButLastByte();
    // Never early: the rest of the wait after the bid was prepared, or after a clock change.
    const qint64 wait = snipe->bidInstantMs() - snipeMoment::nowMs();
    if (wait > 0) {
        setPeriod(wait);
        setMode(1);
        return;
    }

    // The moment: one byte to send. A held request that failed meanwhile placed no bid; the
    // bid goes out whole instead.
    if (!snipe->secondSocket || !snipe->secondSocket->ReleaseHeld()) {
        snipe->secondSocket = finalBidSocket(snipe);
        snipe->secondSocket->Post(finalBidUrl());
    }
    // Still waiting for its connection (a slow tunnel or handshake): no request made after it
    // may open the connection that would carry it, late, instead of its own.
    snipe->secondSocket->SetApart();
    snipe->finalBidOut = true;
    snipe->finalBidOutSteadyMs = Clock::steadyMs();
    // Its record is written once all of it has reached its connection (bidSocket::Event_Sent).
    afterFinalBids::reloadLists(mainLists::completedSnipes);
    // Until its auction's end it may still go out late; then it is given up.
    setPeriod(auctionEndMs(*snipe) - snipeMoment::nowMs());
    setMode(1);
}
