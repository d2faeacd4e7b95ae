#include "sniping/lastStepSnipingTimerClass.h"
#include "core/siteIDs.h"
#include "site/siteUserAgent.h"

#include "core/app.h"
#include "platform/Clock.h"
#include "platform/Dictionary.h"
#include "platform/networkDefaults.h"
#include "site/siteHosts.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidMarks.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/snipeFailure.h"

namespace
{

// Long enough for a proxy tunnel and a TLS handshake under load, short enough that no server
// gives up on a request whose last byte is still to come.
constexpr qint64 heldLeadMs = 3000;
// A late final bid leaves only while its trip to the site fits before its auction's end: the
// round trip measured on the snipe's own connections, and this for handing the last byte to
// the network thread and writing it there on a busy machine.
constexpr qint64 handOverMs = 20;
// The round trip of a snipe whose connections were never timed (its answers all came whole at
// once), taken as a slow site's.
constexpr qint64 untimedRoundTripMs = 1000;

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

// The last instant on the boot clock at which the final bid's last byte, handed over, still
// reaches the site before the auction's end.
qint64 lastInstantBootMs(const biddingClass &snipe)
{
    const qint64 roundTrip = snipe.lane ? snipe.lane->roundTripMs() : -1;
    return snipe.auctionEndBootMs - handOverMs - (roundTrip < 0 ? untimedRoundTripMs : roundTrip);
}

bool inTime(const biddingClass &snipe)
{
    return Clock::bootMs() < lastInstantBootMs(snipe);
}

} // namespace

void lastStepSnipingTimerClass::armFor(qint64 waitMs)
{
    if (!prepared && waitMs <= heldLeadMs)
        sendAllButLastByte();
    // Synced on the kit's thread by the moment, without the bid waiting for it: a power cut from
    // then on leaves the bid readable as one that may stand.
    const qint64 markAheadMs = bidMarks::aboutToLeaveAheadMs();
    if (prepared && !markedAhead && waitMs > 0 && waitMs <= markAheadMs) {
        markedAhead = true;
        if (const Ref<biddingClass> snipe = aliasMyBiddingClass)
            bidMarks::aboutToLeave(*snipe);
    }
    if (!prepared)
        setPeriod(waitMs - heldLeadMs);
    else if (!markedAhead && waitMs > 0)
        setPeriod(waitMs - markAheadMs);
    else
        setPeriod(waitMs);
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
    // Woken at the last instant its trip to the site would fit before the end: a bid still
    // held back never goes.
    const qint64 now = Clock::bootMs();
    if (snipe->finalBidOut) {
        if (!snipe->finalBidReleased)
            giveUp(snipe, now - lastInstantBootMs(*snipe));
        return;
    }
    // Never early: the rest of the wait after the bid was prepared.
    const qint64 wait = snipe->untilMomentMs(now);
    if (wait > 0) {
        armFor(wait);
        return;
    }

    // The moment.
    snipe->finalBidOut = true;
    snipe->finalBidOutSteadyMs = Clock::steadyMs();
    // Woken too late (the machine busy or asleep through the moment and the end): the snipe ran
    // its first steps and its bid cannot leave.
    if (!inTime(*snipe)) {
        giveUp(snipe, -wait);
        return;
    }
    // A held request that failed meanwhile placed no bid: the bid goes out on a new one, held
    // the same way until the rest of it is on its connection.
    if (!snipe->secondSocket || !snipe->secondSocket->Held())
        sendAllButLastByte();
    if (snipe->secondSocket->HeldOnConnection()) {
        release(snipe);
    } else {
        // Still waiting for its connection (a slow tunnel or handshake): it leaves when the
        // rest of it is there (heldBidOnItsConnection), late but in time, or it is given up.
        setPeriod(lastInstantBootMs(*snipe) - Clock::bootMs());
        setMode(1);
    }
    afterFinalBids::reloadLists(mainLists::completedSnipes);
}

void lastStepSnipingTimerClass::heldBidOnItsConnection()
{
    const Ref<biddingClass> snipe = aliasMyBiddingClass;
    if (snipe && snipe->finalBidOut && !snipe->finalBidReleased)
        release(snipe);
}

void lastStepSnipingTimerClass::release(const Ref<biddingClass> &snipe)
{
    if (!inTime(*snipe)) {
        giveUp(snipe, 0);
        return;
    }
    // Marked before its last byte may leave: whatever stops the program from here on, the next
    // start reads the bid as one that may stand.
    bidMarks::bidLetGo(*snipe);
    snipe->releasedBootMs = Clock::bootMs();
    // Checked again where the byte is written: a stop from here on must not let it out late.
    if (!snipe->secondSocket->ReleaseHeld(lastInstantBootMs(*snipe))) {
        bidMarks::bidHeldBack(*snipe);
        return;
    }
    snipe->finalBidReleased = true;
    Stop();
    // Its record is written once all of it has reached its connection (bidSocket::Event_Sent).
}

void lastStepSnipingTimerClass::giveUp(const Ref<biddingClass> &snipe, qint64 lateMs)
{
    Stop();
    snipe->givenUpLateMs = lateMs;
    if (snipe->secondSocket)
        snipe->secondSocket->giveUpUnsent();
    else
        afterFinalBids::record([snipe] { finalBidNotSent(snipe); });
}
