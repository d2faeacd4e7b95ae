/*
 * Ends the account check by turning the reply to the posted sign-in form into one message. The
 * status is tested first, then an empty body, then the site's rejection sentence; whatever is left
 * within 200 to 299 counts as success. A request that fails outright is reported by the error
 * handler instead.
 */
#include "site/testLoginSocket2.h"
#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/Text.h"
#include "platform/networkDefaults.h"
#include "site/accountCheckFailure.h"
#include "site/collectCookies.h"

testLoginSocket2::testLoginSocket2()
{
    requestTimeout = networkDefaults::stepTimeoutMs;
}

void testLoginSocket2::Event_PageReceived(const QString &, int httpStatus, const InternetHeaders &,
                                          const QString &content)
{
    // Only a success reply can say the account works; an error page or a redirect says nothing
    // about it.
    if (httpStatus < 200 || httpStatus > 299)
        MsgBox(accountCheckStatusFailure(httpStatus));
    else if (content.isEmpty())
        MsgBox("(178) Error: Your username & password are incorrect.");
    else if (InStr(content, "Your sign in information is not valid") > 0)
        MsgBox("(179) Error: Your username & password are incorrect.");
    else
        MsgBox("(180) You successfully logged into the auction site.");
    Close();
}

void testLoginSocket2::Event_HeadersReceived(const InternetHeaders &headers, int)
{
    app &a = getApp();
    // The cookies already held go in with the new headers, so the first step's are taken into
    // account; the semicolon ends the stored text.
    a.cookies = collectCookies(headers.Source(), a.cookies) + ";";
}

void testLoginSocket2::Event_Error(int code)
{
    MsgBox(accountCheckFailure(code));
}

void testLoginSocket2::setParams(const QString &user, const QString &pass, int newAction)
{
    username = user;
    password = pass;
    action = newAction;
}
