// The item-download sign-in pair: given a sign-in page, the form goes out with the
// application's own account, and the second socket keeps the chain's cookies.
#include "FakeSite.h"
#include "FakeSiteStart.h"
#include "core/app.h"
#include "site/itemLoginSocket1.h"
#include <QtTest>

// Plays the sign-in exchange against a FakeSite and checks what left the client. Get() on the
// first socket fetches the page, its reply sets off the POST, and the reply to that POST fills the
// application's cookies. The app and the fake site are members shared by the test functions and
// their data rows, so each test function clears the site before adding routes. Cookie strings are
// compared whole, separators included.
class test_itemLoginPair : public QObject
{
    Q_OBJECT

    app corvane;
    FakeSite site;

  private slots:
    // Qt runs this once before the tests and runs none of them if it fails.
    void initTestCase() { QVERIFY(startFakeSite(site)); }

    void signInFormPerSite_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QString>("url");
        const QString us =
            "https://signin.ebay.com/ws/eBayISAPI.dll?co_partnerId=2&amp;siteid=0&amp;UsingSSL=1";
        QTest::newRow("United States") << "1" << us;
        QTest::newRow("United Kingdom") << "4" << us;
        QTest::newRow("no site") << "" << us;
        QTest::newRow("Germany")
            << "3"
            << "https://signin.ebay.de/ws/eBayISAPI.dll?co_partnerid=2&amp;siteid=0&amp;UsingSSL=1";
    }

    void signInFormPerSite()
    {
        QFETCH(QString, siteID);
        QFETCH(QString, url);
        site.clear();
        site.route("GET", "signin.ebay.com/ws/eBayISAPI.dll",
                   FakeReply::page("<input id=\"rqid\" value=\"R9\">").header("Set-Cookie", "n=1; path=/"));
        // Both hosts answer the POST, so a form sent to the wrong one still arrives and shows up
        // as a wrong address.
        for (const char *host : {"signin.ebay.com", "signin.ebay.de"})
            site.route("POST", QString(host) + "/ws/eBayISAPI.dll",
                       FakeReply::page("ok").header("Set-Cookie", "cid=NEW; path=/"));
        corvane.siteID = siteID;
        corvane.username = "own_account";
        corvane.password = "secret";
        // Left filled by the row before, the cookies would end the wait further down at once.
        corvane.cookies.clear();

        itemLoginSocket1 first;
        first.cookies = "; x=1; cid=PREV; y=2;;";
        first.Get("https://signin.ebay.com/ws/eBayISAPI.dll?SignIn");
        QVERIFY(site.waitForRequests(2));
        const FakeRequest post = site.requests().last();
        QCOMPARE(post.method, "POST");
        QCOMPARE(post.url, url);
        // The form carries the cookie set by the page just fetched, not the ones put into the
        // first socket.
        QCOMPARE(post.header("cookie"), QByteArray("; n=1;;"));
        QCOMPARE(post.formValue("userid"), "own_account");
        QCOMPARE(post.formValue("pass"), "secret");
        QCOMPARE(post.formValue("rgid"), "R9");
        QCOMPARE(post.formValue("bhid"), "DEF_CI");

        // The request count shows that the POST arrived, not that its reply was handled, so this
        // waits for the effect of the reply.
        QVERIFY(FakeSite::waitUntil([&] { return !corvane.cookies.isEmpty(); }));
        // The text runs from the first cid, so PREV is kept here although the reply has just set
        // NEW.
        QCOMPARE(corvane.cookies, "cid=PREV; y=2;;");
        QCOMPARE(first.socket2->cookies, ";; x=1; cid=PREV; y=2;; cid=NEW;;");
    }

    // Each sign-in page makes a new second socket.
    void secondPageMakesANewSecondSocket()
    {
        site.clear();
        site.route("GET", "signin.ebay.com/ws/eBayISAPI.dll", FakeReply::page("page"));
        site.route("POST", "signin.ebay.com/ws/eBayISAPI.dll", FakeReply::page("ok"));
        itemLoginSocket1 first;
        first.Get("https://signin.ebay.com/ws/eBayISAPI.dll?SignIn");
        QVERIFY(site.waitForRequests(2));
        const Ref<itemLoginSocket2> earlier = first.socket2;
        first.Get("https://signin.ebay.com/ws/eBayISAPI.dll?SignIn");
        // The count runs on from clear(): two pages with a GET and a POST each make four.
        QVERIFY(site.waitForRequests(4));
        QVERIFY(first.socket2 && first.socket2 != earlier);
    }
};

QTEST_MAIN(test_itemLoginPair)
#include "test_itemLoginPair.moc"
