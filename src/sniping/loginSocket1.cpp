/*
 * Carries the sign-in from the page just read to the posting of its form. The headers event has to
 * come first, since it fills the cookies that the page event sends on and stores in the snipe. The
 * page event then builds a loginSocket2, posts through it and closes this socket, while an error
 * ends in snipeUnableToBid.
 */
#include "sniping/loginSocket1.h"
#include "platform/networkDefaults.h"
#include "site/collectCookies.h"
#include "site/signInForm.h"
#include "site/siteUserAgent.h"
#include "sniping/biddingClass.h"
#include "sniping/logSnipeStep.h"
#include "sniping/loginSocket2.h"
#include "sniping/snipeFailure.h"

void loginSocket1::Event_HeadersReceived(const InternetHeaders &headers, int)
{
    // The empty second argument means no earlier cookies are carried in; loginSocket2 passes the
    // snipe's cookies there instead.
    cookies2 = collectCookies(headers.Source(), QString());
}

void loginSocket1::Event_PageReceived(const QString &, int, const InternetHeaders &, const QString &content)
{
    const Ref<biddingClass> snipe = aliasMyBiddingClass;
    if (!snipe)
        return;
    snipe->myLoginSocket2 = makeRef<loginSocket2>();
    loginSocket2 &next = *snipe->myLoginSocket2;
    next.SetFormData(signInForm(content, signInFormKind::bidding, snipe->username, snipe->password));
    next.aliasMyBiddingClass = snipe;
    next.SetRequestHeader("User-agent", siteUserAgent);
    next.SetRequestHeader("cookie", cookies2);
    next.Secure = true;
    next.ConnectionType = 3;
    next.requestTimeout = networkDefaults::stepTimeoutMs;
    next.connectionLane = snipe->lane;
    next.Post(usSignInFormAddress());
    snipe->cookies = cookies2;
    logSnipeStep(*snipe, "Starting second login step.");
    Close();
}

void loginSocket1::Event_Error(int)
{
    // Without a sign-in the snipe cannot bid; it must not stay "in progress" for ever.
    if (const Ref<biddingClass> snipe = aliasMyBiddingClass)
        snipeUnableToBid(snipe);
}
