// The account check against the fake site: the sign-in page, the sign-in form with the stored
// account, the session cookie string at each step and what the user is told.
#include "FakeSite.h"
#include "FakeSiteStart.h"
#include "MessageRecorder.h"
#include "core/app.h"
#include "platform/networkDefaults.h"
#include "signInFixture.h"
#include <QtTest>

using namespace signInFixture;

namespace
{

const QString signInPageRoute = "www.ebay.com/ws/eBayISAPI.dll";
const QString signInFormRoute = "signin.ebay.com/ws/eBayISAPI.dll";
const QString unableToCheck = "Error: Unable to check your username & password: ";

FakeReply withCookies(FakeReply reply, const QList<QByteArray> &cookies)
{
    for (const QByteArray &cookie : cookies)
        reply.header("Set-Cookie", cookie);
    return reply;
}

} // namespace

class test_accountCheck : public QObject
{
    Q_OBJECT

    app corvane;
    FakeSite site;
    MessageRecorder messages;

    // Runs the menu command until the check has told the user something.
    void check()
    {
        corvane._FileCheckUsernamePassword_Action();
        QVERIFY(FakeSite::waitUntil([&] { return !messages.messages.isEmpty(); }));
    }

  private slots:
    void initTestCase() { QVERIFY(startFakeSite(site)); }

    void init()
    {
        site.clear();
        messages.messages.clear();
        corvane.cookies.clear();
        corvane.username = "buyer&one";
        corvane.password = "p@ss word";
        site.route("GET", signInPageRoute,
                   withCookies(FakeReply::page(signInPage()), {"cid=XYZ; path=/; domain=.ebay.com",
                                                               "nonsession=A1; expires=Sat, 01-Jan-2030"}));
        site.route("POST", signInFormRoute,
                   withCookies(FakeReply::page("<html>My eBay</html>"), {"c=3; path=/"}));
    }

    void signInRequests()
    {
        check();
        QCOMPARE(messages.messages, QStringList{"(180) You successfully logged into the auction site."});
        const QList<FakeRequest> requests = site.requests();
        QCOMPARE(requests.size(), 2);
        verifyRequest(requests[0], "GET", usSignInPage, QByteArray());
        verifyRequest(requests[1], "POST", usSignInForm, "; cid=XYZ; nonsession=A1;;");
        QCOMPARE(requests[1].form, signInForm("buyer&one", "p@ss word"));
        // The form encoding escapes the value's own percent signs.
        QVERIFY(requests[1].body.contains("kdata=%25251E%25251F"));
        QCOMPARE(corvane.cookies, "cid=XYZ; c=3;;;");
    }

    // The cookie string sent with the form and the one kept after the form's reply.
    void cookieStrings_data()
    {
        QTest::addColumn<QList<QByteArray>>("pageCookies");
        QTest::addColumn<QList<QByteArray>>("formCookies");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("kept");
        QTest::newRow("no cookies at all")
            << QList<QByteArray>{} << QList<QByteArray>{} << QByteArray(";;") << ";;;";
        QTest::newRow("no cid") << QList<QByteArray>{"a=1; path=/", "b=2; path=/"}
                                << QList<QByteArray>{"c=3; path=/"} << QByteArray("; a=1; b=2;;")
                                << "; c=3;;;";
        // A cookie without attributes ends with its own header line.
        QTest::newRow("cookie without attributes")
            << QList<QByteArray>{"a=1", "cid=Q; path=/"} << QList<QByteArray>{"c=3"}
            << QByteArray("; a=1; cid=Q;;") << "cid=Q; c=3;;;";
    }

    void cookieStrings()
    {
        QFETCH(QList<QByteArray>, pageCookies);
        QFETCH(QList<QByteArray>, formCookies);
        QFETCH(QByteArray, sent);
        QFETCH(QString, kept);
        site.route("GET", signInPageRoute, withCookies(FakeReply::page(signInPage()), pageCookies));
        site.route("POST", signInFormRoute,
                   withCookies(FakeReply::page("<html>My eBay</html>"), formCookies));
        check();
        QCOMPARE(site.requests().value(1).header("cookie"), sent);
        QCOMPARE(corvane.cookies, kept);
    }

    // A hidden value is cut only when its closing quote lies inside its window.
    void hiddenValueWindow_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("read");
        QTest::newRow("closing quote at the window's end") << 124 << true;
        QTest::newRow("closing quote beyond the window") << 125 << false;
    }

    void hiddenValueWindow()
    {
        QFETCH(int, length);
        QFETCH(bool, read);
        const QByteArray usid(length, 'v');
        site.route("GET", signInPageRoute, FakeReply::page(signInPage(usid)));
        check();
        QCOMPARE(site.requests().value(1).formValue("usid"), read ? QString(usid) : QString());
        QCOMPARE(site.requests().value(1).formValue("rgid"), "R-3");
    }

    // Only a success reply that does not say the sign-in failed tells the user it worked.
    void verdict_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("signed in") << 200 << QByteArray("<html>My eBay</html>")
                                   << "(180) You successfully logged into the auction site.";
        QTest::newRow("empty reply") << 200 << QByteArray()
                                     << "(178) Error: Your username & password are incorrect.";
        QTest::newRow("sign-in refused")
            << 200 << QByteArray("<p>Your sign in information is not valid. Please try again.</p>")
            << "(179) Error: Your username & password are incorrect.";
        QTest::newRow("error page") << 503 << QByteArray("<html>Service unavailable</html>")
                                    << unableToCheck + "the auction site answered with status 503.";
        QTest::newRow("redirect") << 302 << QByteArray()
                                  << unableToCheck + "the auction site answered with status 302.";
    }

    void verdict()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        site.route("POST", signInFormRoute, FakeReply::page(body, status));
        check();
        QCOMPARE(messages.messages, QStringList{message});
    }

    // A request that fails or is not answered in time is reported as such, at either step; a
    // failed sign-in page posts no form.
    void requestFailure_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("hang");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("formPosted");
        const QString reached = unableToCheck + "the auction site could not be reached";
        const QString late = unableToCheck + "the auction site did not answer in time.";
        QTest::newRow("sign-in page reset") << signInPageRoute << false << reached << false;
        QTest::newRow("sign-in page too late") << signInPageRoute << true << late << false;
        QTest::newRow("form reply reset") << signInFormRoute << false << reached << true;
        QTest::newRow("form reply too late") << signInFormRoute << true << late << true;
    }

    void requestFailure()
    {
        QFETCH(QString, route);
        QFETCH(bool, hang);
        QFETCH(QString, message);
        QFETCH(bool, formPosted);
        // A short limit for the hang; a reset must be told apart from a time-out even when
        // the machine is slow, so it gets ample time.
        const int stepTimeout = std::exchange(networkDefaults::stepTimeoutMs, hang ? 500 : 10'000);
        site.route(route == signInPageRoute ? "GET" : "POST", route,
                   hang ? FakeReply::hang() : FakeReply::reset());
        check();
        networkDefaults::stepTimeoutMs = stepTimeout;
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY2(messages.messages[0].startsWith(message), qPrintable(messages.messages[0]));
        QCOMPARE(site.requests().last().method == "POST", formPosted);
    }
};

QTEST_MAIN(test_accountCheck)
#include "test_accountCheck.moc"
