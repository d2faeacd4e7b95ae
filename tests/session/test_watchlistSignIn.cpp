// The watch-list sign-in against the fake site: the sign-in page, the sign-in form on the
// user's site, the hand-over to the watch-list request and its window, and the session cookie
// string at each step.
#include "FakeSite.h"
#include "FakeSiteStart.h"
#include "MessageRecorder.h"
#include "core/app.h"
#include "platform/StaticText.h"
#include "signInFixture.h"
#include "ui/watchlist/downloadClass.h"
#include "ui/watchlist/downloadLoginSocket1.h"
#include "ui/watchlist/downloadWatchListItemsWindow.h"
#include "ui/watchlist/watchlistSocket.h"
#include <QtTest>

using namespace signInFixture;

namespace
{

const QString watchListUrl =
    "https://www.ebay.com/myb/WatchList#WatchListContainer?sortId=25&ipp=100&Filter=1";

} // namespace

class test_watchlistSignIn : public QObject
{
    Q_OBJECT

    app corvane;
    FakeSite site;
    // Made after the application object, which installs its own alert window.
    std::unique_ptr<MessageRecorder> recorder;

    void routeSignIn(const QString &pageUrl, const QString &formUrl, const QByteArray &formReply)
    {
        site.route("GET", QUrl(pageUrl).host() + "/ws/eBayISAPI.dll",
                   FakeReply::page(signInPage())
                       .header("Set-Cookie", "cid=XYZ; path=/")
                       .header("Set-Cookie", "a=1; path=/"));
        site.route("POST", QUrl(formUrl).host() + "/ws/eBayISAPI.dll",
                   FakeReply::page(formReply).header("Set-Cookie", "c=3; path=/"));
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(startFakeSite(site));
        recorder = std::make_unique<MessageRecorder>();
    }

    void init()
    {
        site.clear();
        site.route("POST", "www.ebay.com/myb/WatchList",
                   FakeReply::page("").header("Set-Cookie", "w=9; path=/"));
        corvane.username = "buyer&one";
        corvane.password = "p@ss word";
        corvane.myEbayUrl = watchListUrl;
        corvane.cookies.clear();
    }

    void cleanup()
    {
        if (corvane.aliasDownloadWatchListWindow)
            corvane.aliasDownloadWatchListWindow->Close();
        corvane.myWatchlistSocket.reset();
    }

    // Whatever the site answers to the form, on every site, the chain ends with the watch-list
    // request and the open window.
    void signInAndHandOver_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QString>("pageUrl");
        QTest::addColumn<QString>("formUrl");
        QTest::addColumn<QByteArray>("formReply");
        QTest::newRow("United States")
            << "1" << usSignInPage << usSignInForm << QByteArray("<html>My eBay</html>");
        QTest::newRow("no site") << "" << usSignInPage << usSignInForm << QByteArray("ok");
        QTest::newRow("Germany")
            << "3"
            << "https://signin.ebay.de/ws/eBayISAPI.dll?SignIn"
            << "https://signin.ebay.de/ws/eBayISAPI.dll?co_partnerid=2&amp;siteid=77&amp;UsingSSL=1"
            << QByteArray("<html>Mein eBay</html>");
    }

    void signInAndHandOver()
    {
        QFETCH(QString, siteID);
        QFETCH(QString, pageUrl);
        QFETCH(QString, formUrl);
        QFETCH(QByteArray, formReply);
        routeSignIn(pageUrl, formUrl, formReply);
        corvane.siteID = siteID;

        corvane._ManageDownloadWatchlist_Action();
        QVERIFY(site.waitForRequests(3));
        QVERIFY(FakeSite::waitUntil([&] { return corvane.cookies == "cid=XYZ; w=9;;"; }));

        const QList<FakeRequest> requests = site.requests();
        QCOMPARE(requests.size(), 3);
        verifyRequest(requests[0], "GET", pageUrl, QByteArray());
        verifyRequest(requests[1], "POST", formUrl, "; cid=XYZ; a=1;;");
        QCOMPARE(requests[1].form, signInForm("buyer&one", "p@ss word"));
        // The watch list is always the United States page; its address's fragment stays here.
        verifyRequest(requests[2], "POST", "https://www.ebay.com/myb/WatchList", "cid=XYZ; c=3;;");
        QVERIFY(requests[2].body.isEmpty());

        QVERIFY(corvane.myWatchlistSocket);
        QVERIFY(corvane.aliasDownloadWatchListWindow);
        QVERIFY(corvane.aliasDownloadWatchListWindow->isVisible());
        QCOMPARE(corvane.aliasDownloadWatchListWindow->Title(), "Download Watchlist");
        // The page of this test lists no item: the window ends the import there.
        QVERIFY(FakeSite::waitUntil([&] {
            return corvane.aliasDownloadWatchListWindow->LblStatus->Text() == "No items in the watchlist";
        }));
    }

    // The sign-in's sockets and record keep each other alive only until the chain has handed
    // over or failed.
    void chainLetsGoOfItself_data()
    {
        QTest::addColumn<bool>("pageFails");
        QTest::newRow("handed over") << false;
        QTest::newRow("sign-in page failed") << true;
    }

    void chainLetsGoOfItself()
    {
        QFETCH(bool, pageFails);
        routeSignIn(usSignInPage, usSignInForm, "ok");
        if (pageFails)
            site.route("GET", "www.ebay.com/ws/eBayISAPI.dll", FakeReply::reset());
        std::weak_ptr<downloadClass> watched;
        {
            const Ref<downloadClass> download = makeRef<downloadClass>();
            download->myLoginSocket1 = makeRef<downloadLoginSocket1>();
            download->myLoginSocket1->aliasMyDownloadClass = download;
            download->myLoginSocket1->Get(usSignInPage);
            watched = download;
        }
        QVERIFY(FakeSite::waitUntil([&] { return watched.expired(); }));
        if (!pageFails)
            QVERIFY(site.waitForRequests(3));
        QCOMPARE(site.requests().last().method == "POST", !pageFails);
        // A sign-in page that never came is said.
        QCOMPARE(recorder->messages.size(), pageFails ? 1 : 0);
    }
};

QTEST_MAIN(test_watchlistSignIn)
#include "test_watchlistSignIn.moc"
