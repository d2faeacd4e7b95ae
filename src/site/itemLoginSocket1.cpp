/*
 * Answers a sign-in page by posting the filled-in form through a second socket. The header event
 * has to come before the page event, because it gathers the cookies that the page event sends with
 * the form. The account is read from the application object when the page arrives, and the form's
 * address depends on the site.
 */
#include "site/itemLoginSocket1.h"
#include "core/app.h"
#include "core/siteIDs.h"
#include "site/collectCookies.h"
#include "site/signInForm.h"
#include "site/siteHosts.h"
#include "site/siteUserAgent.h"

void itemLoginSocket1::Event_PageReceived(const QString &, int, const InternetHeaders &,
                                          const QString &content)
{
    const app &a = getApp();
    socket2 = makeRef<itemLoginSocket2>();
    socket2->SetFormData(signInForm(content, signInFormKind::bidding, a.username, a.password));
    socket2->SetRequestHeader("User-agent", siteUserAgent);
    socket2->SetRequestHeader("cookie", cookies2);
    socket2->cookies = cookies;
    socket2->Secure = true;
    socket2->ConnectionType = 3;
    if (a.siteID == siteIDs::germany)
        socket2->Post(QString("https://") + siteHosts::germany.signIn +
                      "/ws/eBayISAPI.dll?co_partnerid=2&amp;siteid=0&amp;UsingSSL=1");
    else
        socket2->Post(usSignInFormAddress());
}

void itemLoginSocket1::Event_HeadersReceived(const InternetHeaders &headers, int)
{
    // With no previous string there is no "cid" to carry over, so the result begins with ";".
    cookies2 = collectCookies(headers.Source(), QString());
}

void itemLoginSocket1::setParams(const QString &user, const QString &pass, int newAction)
{
    username = user;
    password = pass;
    action = newAction;
}
