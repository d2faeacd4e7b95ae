/*
 * Fetches the sign-in page for an account check and, once its text is in, posts the account
 * through a second socket. The reply's cookies travel through the application object: the header
 * handler stores them there and the page handler sends them on, so headers must be handled first.
 * The account must be given through setParams before the page arrives, because the form is filled
 * from it.
 */
#include "site/testLoginSocket1.h"
#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/networkDefaults.h"
#include "site/accountCheckFailure.h"
#include "site/collectCookies.h"
#include "site/signInForm.h"
#include "site/siteUserAgent.h"
#include "site/testLoginSocket2.h"

testLoginSocket1::testLoginSocket1()
{
    requestTimeout = networkDefaults::stepTimeoutMs;
}

void testLoginSocket1::Event_HeadersReceived(const InternetHeaders &headers, int)
{
    // The cookies held so far are not passed in, unlike in the second step.
    getApp().cookies = collectCookies(headers.Source(), QString());
}

void testLoginSocket1::Event_Error(int code)
{
    MsgBox(accountCheckFailure(code));
}

void testLoginSocket1::Event_PageReceived(const QString &, int, const InternetHeaders &,
                                          const QString &content)
{
    app &a = getApp();
    // The application keeps the reference, so the second socket is not bound to this handler's
    // scope.
    a.myTestSocket2 = makeRef<testLoginSocket2>();
    testLoginSocket2 &next = *a.myTestSocket2;
    next.SetFormData(signInForm(content, signInFormKind::check, username, password));
    next.SetRequestHeader("cookie", a.cookies);
    next.setParams(username, password, 4);
    next.Secure = true;
    next.ConnectionType = 3;
    next.SetRequestHeader("User-agent", siteUserAgent);
    next.Post(usSignInFormAddress());
    Close();
}

void testLoginSocket1::setParams(const QString &user, const QString &pass, int newAction)
{
    username = user;
    password = pass;
    action = newAction;
}
