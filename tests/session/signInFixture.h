#pragma once
// What the account check and the watch-list sign-in send and receive.
#include "FakeRequest.h"
#include <QByteArray>
#include <QStringList>
#include <QtTest>

namespace signInFixture
{

inline const QByteArray userAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10.11 rv:46.0 Gecko/20100101 Firefox/46.0";
inline const QString usSignInPage =
    "https://www.ebay.com/ws/eBayISAPI.dll?SignIn&ru=https%3A%2F%2Fwww.ebay.com%2F";
inline const QString usSignInForm =
    "https://signin.ebay.com/ws/eBayISAPI.dll?co_partnerId=2&amp;siteid=0&amp;UsingSSL=1";

// The hidden values as the sign-in page carries them.
inline QByteArray signInPage(const QByteArray &usid = "U-2")
{
    return "<form name=\"SignInForm\">\n"
           "<input type=\"hidden\" id=\"mid\" name=\"mid\" value=\"M-1\">\n"
           "<input type=\"hidden\" id=\"srt\" name=\"srt\" value=\"01000a7\">\n"
           "<input type=\"hidden\" id=\"usid\" value=\"" +
           usid +
           "\" name=\"usid\">\n"
           "<input type=\"hidden\" id=\"rqid\" name=\"rqid\" value=\"R-3\">\n</form>";
}

// The sign-in form of both chains, field by field, with the hidden values of signInPage().
inline const QList<std::pair<QString, QString>> signInForm(const QString &userid, const QString &pass)
{
    return {{"MfcISAPICommand", "SignInWelcome"},
            {"UsingSSL", "1"},
            {"inputversion", "2"},
            {"mid", "M-1"},
            {"usid", "U-2"},
            {"rgid", "R-3"},
            {"srt", "01000a7"},
            {"lse", "true"},
            {"lsv", ""},
            {"kgver", "1"},
            {"kgupg", "1"},
            {"kgstate", "r"},
            {"omid", ""},
            {"hmid", ""},
            {"rhr", "f"},
            {"siteid", "0"},
            {"co_partnerId", "2"},
            {"ru", ""},
            {"pp", ""},
            {"pa1", ""},
            {"pa2", ""},
            {"pa3", ""},
            {"kgct", ""},
            {"rtmData", ""},
            {"i1", "-1"},
            {"pageType", "-1"},
            {"afbpmName", "afbpmId"},
            {"kdata", "%251E%251F"},
            {"userid", userid},
            {"pass", pass}};
}

// One request as the chain sends it: method, address, one User-agent of the chain's value and
// the cookie header (none when `cookie` is null).
inline void verifyRequest(const FakeRequest &request, const QString &method, const QString &url,
                          const QByteArray &cookie)
{
    QCOMPARE(request.method, method);
    QCOMPARE(request.url, url);
    QCOMPARE(request.headerCount("User-Agent"), 1);
    QCOMPARE(request.header("User-Agent"), userAgent);
    QCOMPARE(request.header("cookie"), cookie);
    QCOMPARE(request.headerCount("cookie"), cookie.isNull() ? 0 : 1);
}

} // namespace signInFixture
