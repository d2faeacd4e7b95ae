#include "sniping/lastStepSnipingTimerClass.h"

#include "core/app.h"
#include "site/siteHosts.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/completedSnipeRow.h"
#include "sniping/logSnipeStep.h"
#include "sniping/snipeListReloads.h"
#include "sniping/snipeMoment.h"
#include "sniping/snipeRequests.h"
#include "platform/Dictionary.h"

void lastStepSnipingTimerClass::Event_Action()
{
    const Ref<biddingClass> snipe = aliasMyBiddingClass;
    if (!snipe)
        return;
    // Never early: a clock that moved since the timer was armed gets the rest of the wait.
    const qint64 early = snipeMoment::instantMs(snipe->currentSnipeTime) - snipeMoment::nowMs();
    if (early > 0) {
        setPeriod(early);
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
    socket.SetRequestHeader(QStringLiteral("User-agent"), snipeRequests::userAgent);
    socket.SetRequestHeader(QStringLiteral("cookie"), snipe->cookies);
    socket.ConnectionType = 3;
    socket.Secure = true;
    socket.requestTimeout = snipeRequests::finalTimeoutMs;
    socket.SetFormData(form);
    const char *host = getApp().siteID == QLatin1String("3") ? siteHosts::germany.bidding : siteHosts::us.bidding;
    socket.Post(QStringLiteral("https://%1/ws/eBayISAPI.dll").arg(QLatin1String(host)));
    socket.aliasMyBiddingClass = snipe;

    // The bid is on its way; what follows costs it nothing.
    logSnipeStep(*snipe, QStringLiteral("Starting last bidding step."));
    completedSnipeRow::setEndOfBidTime(*snipe, endOfBid);
    snipeListReloads::request(snipeListReloads::completedSnipes);
}
