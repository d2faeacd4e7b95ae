/*
 * Turns the answer to the sign-in form into the first bid request. The headers event combines the
 * new cookies with those the snipe already holds, and the page event sends the result with the bid
 * and stores it back in the snipe. Page content and status are ignored here, so a refused sign-in
 * goes on to the bid step too.
 */
#include "sniping/loginSocket2.h"
#include "platform/networkDefaults.h"
#include "site/collectCookies.h"
#include "site/itemNumber.h"
#include "site/siteHosts.h"
#include "site/siteUserAgent.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/logSnipeStep.h"
#include "sniping/snipeFailure.h"

void loginSocket2::Event_HeadersReceived(const InternetHeaders &headers, int)
{
    if (const Ref<biddingClass> snipe = aliasMyBiddingClass)
        cookies2 = collectCookies(headers.Source(), snipe->cookies);
}

void loginSocket2::Event_PageReceived(const QString &, int, const InternetHeaders &, const QString &)
{
    const Ref<biddingClass> snipe = aliasMyBiddingClass;
    if (!snipe)
        return;
    // The item number goes into the address; anything else must not become a request.
    if (!isItemNumber(snipe->currentSnipeID)) {
        // No bid socket exists yet at this point, so the snipe is reported as unable to bid and
        // only this socket has to be closed.
        snipeUnableToBid(snipe);
        Close();
        return;
    }
    Dictionary form;
    // Only the maximum bid travels in the form body; the item number goes in the address, which is
    // why it is checked above.
    form.Value("maxbid", snipe->currentSnipePrice);
    snipe->firstSocket = makeRef<bidSocket>();
    bidSocket &bid = *snipe->firstSocket;
    bid.SetFormData(form);
    bid.SetRequestHeader("User-agent", siteUserAgent);
    bid.SetRequestHeader("cookie", cookies2);
    bid.ConnectionType = 3;
    bid.Secure = true;
    bid.requestTimeout = networkDefaults::stepTimeoutMs;
    bid.connectionLane = snipe->lane;
    bid.Post(QString("https://") + siteHosts::us.bidding +
             "/ws/eBayISAPI.dll?MakeBid&fromPage=2047675&item=" + snipe->currentSnipeID + "&fb=2");
    snipe->action = bidStep::confirmationPage;
    snipe->cookies = cookies2;
    bid.aliasMyBiddingClass = snipe;
    logSnipeStep(*snipe, "Starting first bidding step.");
    Close();
}

void loginSocket2::Event_Error(int)
{
    if (const Ref<biddingClass> snipe = aliasMyBiddingClass)
        snipeUnableToBid(snipe);
}
