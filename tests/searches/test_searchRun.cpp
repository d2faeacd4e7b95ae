// Saved-search runs against the fake site: the addresses asked for per site and kind of run,
// paging over the two sockets, redirects, failed requests, the deletion of results not found
// again (and the results a failed search keeps), the page limit, the hand-off to the tracker,
// Cancel, and the status and progress shown.
#include "FakeSite.h"
#include "MessageRecorder.h"
#include "WindowDriver.h"
#include "core/app.h"
#include "platform/ListBox.h"
#include "platform/ProgressBar.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "platform/networkDefaults.h"
#include "programTest.h"
#include "store/auctionDatabase.h"
#include "ui/downloads/addToTrackerWindow.h"
#include "ui/main/mainWindow.h"
#include "ui/searches/performSearchWindow.h"
#include "ui/searches/searchQueryAddress.h"
#include "ui/searches/searchSocket.h"

#include <QtTest>

Q_DECLARE_METATYPE(FakeReply)

namespace
{
const QString allRoot = "http://www.ebay.com/sch/_W0QQ_fromZR46?";
const QString singleRoot = "http://shop.ebay.com/_W0QQ_fromZR46?";

// A US results page announcing `total` listings, with one listing for each item number.
QByteArray resultsPage(int total, const QStringList &items)
{
    QByteArray page = "<html><body><span class=\"listingscnt\">  " + QByteArray::number(total) +
                      "listings</span><div id=\"mainContent\">";
    for (const QString &item : items)
        page += "<div class=\"lvpicinner\"><a href=\"http://www.ebay.com/itm/Item/" + item.toUtf8() +
                "?pt=1\"><div class=\"alt\">Item " + item.toUtf8() +
                "</a><div class=\"g-b\">$1.00</div></div class>";
    return page + "</div></body></html>";
}

// The search address of a saved search with these keywords and nothing else.
QString address(const QString &root, const QString &keywords)
{
    QString a = root;
    if (root == allRoot)
        a += "_odkw=" + keywords + "&";
    return a + "_nkw=" + keywords + "&_sacat=&_mPrRngCbx=1&_udlo=&_udhi=";
}
} // namespace

class test_searchRun : public siteProgramTest
{
    Q_OBJECT

    QPointer<performSearchWindow> window;

    void addSearch(const QString &id, const QString &keywords, const QString &tracker = "N")
    {
        tblSearches &t = *db().mSearches;
        t.SetBlank();
        t.auctionID->SetString(id);
        t.keywords->SetString(keywords);
        t.tracker->SetString(tracker);
        t.AddRecord();
    }

    void addResult(const QString &id, const QString &searchID, const QString &action = "N")
    {
        tblSearchItems &t = *db().mSearchItems;
        t.SetBlank();
        t.auctionID->SetString(id);
        t.searchID->SetString(searchID);
        t.auctionAction->SetString(action);
        t.auctionStatus->SetString("1");
        t.newflag->SetString("N");
        t.AddRecord();
    }

    // "ID:searchID:action:status" of every result, in table order.
    QStringList results()
    {
        QStringList out;
        const Ref<VCursor> rows =
            db().SqlSelect("select ID, searchID, auctionAction, auctionStatus from searchItems");
        for (bool on = rows->FirstRecord(); on; on = rows->NextRecord())
            out << rows->Field("ID")->GetString() + ":" + rows->Field("searchID")->GetString() + ":" +
                       rows->Field("auctionAction")->GetString() + ":" +
                       rows->Field("auctionStatus")->GetString();
        return out;
    }

    void startAll(bool shown = true)
    {
        window = newWindow<performSearchWindow>();
        application.aliasPerformSearchWindow = window;
        window->startAllSearches();
        if (shown)
            window->Show();
    }

    void startOne(const QString &id)
    {
        window = newWindow<performSearchWindow>();
        application.aliasPerformSearchWindow = window;
        window->Show();
        window->searchID = id;
        window->startSingleSearch();
    }

    bool closes()
    {
        return QTest::qWaitFor([this] { return !window || window->Closed(); }, 8000);
    }

    QStringList trackerItems()
    {
        QStringList items;
        for (Window *w : Window::openWindows()) {
            if (auto *tracker = qobject_cast<addToTrackerWindow *>(w))
                items << tracker->ID;
        }
        return items;
    }

  private slots:
    void init()
    {
        startClean({"searches", "searchItems"});
        application.performSearchWindowOpen = "F";
    }

    void cleanup()
    {
        // A main window turns quitting with the last window on; the closes below must not quit.
        application.AutoQuit = false;
        if (window)
            window->Close();
        for (Window *w : Window::openWindows())
            w->Close();
        WindowDriver::deleteClosedWindows();
    }

    void addressesPerSiteAndRun_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("expected");
        const QString query = "_nkw=red+shoes&_sacat=&_mPrRngCbx=1&_udlo=10&_udhi=20";
        QTest::newRow("US, all") << "1" << true
                                 << "http://www.ebay.com/sch/_W0QQ_fromZR46?_odkw=red+shoes&" + query;
        QTest::newRow("US, one") << "1" << false << "http://shop.ebay.com/_W0QQ_fromZR46?" + query;
        QTest::newRow("unknown site is US") << "7" << false << "http://shop.ebay.com/_W0QQ_fromZR46?" + query;
        QTest::newRow("Canada, all") << "2" << true
                                     << "http://shop.ebay.ca/_W0QQ_fromZR46?_odkw=red+shoes&" + query;
        QTest::newRow("Germany, one") << "3" << false << "http://shop.ebay.de/_W0QQ_fromZR46?" + query;
        QTest::newRow("UK, one") << "4" << false << "http://shop.ebay.co.uk/_W0QQ_fromZR46?" + query;
    }
    void addressesPerSiteAndRun()
    {
        QFETCH(QString, siteID);
        QFETCH(bool, all);
        QTEST(searchQueryAddress(siteID, all, "red+shoes", "", "10", "20"), "expected");
    }

    // Every value is form-encoded on its own: nothing typed can add a key to the address.
    void searchTermsAreEncodedValueByValue()
    {
        QCOMPARE(searchQueryAddress("1", false, "a&b=c+d", "12 3", "1#", "9 9"),
                 QString("http://shop.ebay.com/_W0QQ_fromZR46?_nkw=a%26b%3Dc+d&_sacat=12+3&_mPrRngCbx=1"
                         "&_udlo=1%23&_udhi=9+9"));
    }

    // 120 listings: page 1 on the first socket, pages 2 and 3 on new ones in turn, then the end.
    void pagesAlternateSocketsUntilTheTotal()
    {
        addSearch("1", "lamp");
        const QString first = address(singleRoot, "lamp");
        site.routeSequence("GET", FakeSite::routeOf(first).section('?', 0, 0),
                           {FakeReply::page(resultsPage(120, {"100000000001"})),
                            FakeReply::page(resultsPage(120, {"100000000002"})),
                            FakeReply::page(resultsPage(120, {"100000000003"}))});
        startOne("1");
        QCOMPARE(application.performSearchWindowOpen, QString("T"));
        QVERIFY(closes());
        QCOMPARE(site.requestedUrls(), (QStringList{first, first + "&_pgn=2", first + "&_pgn=3"}));
        QCOMPARE(results(), (QStringList{"100000000001:1:N:0", "100000000002:1:N:0", "100000000003:1:N:0"}));
        QCOMPARE(application.performSearchWindowOpen, QString("F"));
    }

    // Fifty or fewer announced: one page. Fifty-one: two pages.
    void pageCountFollowsTheTotal_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("requests");
        QTest::newRow("50") << 50 << 1;
        QTest::newRow("51") << 51 << 2;
        QTest::newRow("0") << 0 << 1;
    }
    void pageCountFollowsTheTotal()
    {
        QFETCH(int, total);
        addSearch("1", "lamp");
        site.route("GET", "shop.ebay.com/_W0QQ_fromZR46",
                   FakeReply::page(resultsPage(total, {"100000000001"})));
        startOne("1");
        QVERIFY(closes());
        QTEST(int(site.requests().size()), "requests");
    }

    // A run of all searches: the statuses count the searches, results not found again go, the
    // results marked for tracking are handed to tracker windows, and the bar fills.
    void allSearchesEndByDeletingAndHandingOn()
    {
        addSearch("1", "lamp", "Y");
        addSearch("2", "clock");
        addResult("200000000001", "1");      // not found again: deleted
        addResult("200000000002", "2");      // found again by search 2: kept
        addResult("200000000003", "9", "S"); // already handed on, not found: deleted
        // The tracker windows' item pages never come, so the windows stay open to be counted.
        site.setFallback(FakeReply::hang());
        site.route("GET", FakeSite::routeOf(address(allRoot, "lamp")),
                   FakeReply::page(resultsPage(2, {"100000000001", "100000000002"})).delay(200));
        site.route("GET", FakeSite::routeOf(address(allRoot, "clock")),
                   FakeReply::page(resultsPage(1, {"200000000002"})).delay(200));
        startAll();
        QCOMPARE(window->LblStatus->Text(), QString("Connecting to auction site."));
        // What the run shows as each of its two sockets connects.
        QStringList shown;
        for (searchSocket *socket : {window->sock1.get(), window->sock2.get()})
            socket->onConnected = [this, &shown] {
                shown << window->LblStatus->Text() + " " + QString::number(window->ProgressBar1->Value());
            };
        QVERIFY(
            QTest::qWaitFor([this] { return !window || window->LblStatus->Text().startsWith("Finished"); }));
        QCOMPARE(shown, (QStringList{"Performing search 1 of 2 0", "Performing search 2 of 2 50"}));
        QCOMPARE(window->LblStatus->Text(), QString("Finished searching auction site."));
        QCOMPARE(window->ProgressBar1->Maximum(), 1);
        QCOMPARE(results(), (QStringList{"200000000002:2:N:0", "100000000001:1:S:0", "100000000002:1:S:0"}));
        QCOMPARE(trackerItems(), (QStringList{"100000000001", "100000000002"}));
        site.setFallback(FakeReply::page("", 404));
        QVERIFY(closes());
        QCOMPARE(application.performSearchWindowOpen, QString("F"));
    }

    // A run of one search deletes only that search's results that it did not find again.
    void oneSearchDeletesOnlyItsOwnStaleResults()
    {
        addSearch("1", "lamp");
        addResult("200000000001", "1");
        addResult("200000000002", "2");
        db().SqlExecute("update searchItems set auctionStatus = '0'");
        site.route("GET", "shop.ebay.com/_W0QQ_fromZR46", FakeReply::page(resultsPage(1, {"100000000001"})));
        startOne("1");
        QVERIFY(closes());
        QCOMPARE(results(), (QStringList{"200000000002:2:N:0", "100000000001:1:N:0"}));
    }

    void noSavedSearchEndsAtOnce()
    {
        addResult("200000000001", "1");
        startAll();
        QCOMPARE(window->LblStatus->Text(), QString("No current searches."));
        QVERIFY(closes());
        QVERIFY(site.requests().isEmpty());
        QCOMPARE(results(), QStringList{"200000000001:1:N:0"});
    }

    // A redirect to the site is followed and becomes the base of the later pages; one that
    // leaves the site, or the sixth in a row, ends the search, and the run goes on.
    void redirects_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("followed");
        QTest::newRow("on the site") << "http://www.ebay.com/sch/i.html?_nkw=lamp" << true;
        QTest::newRow("relative") << "/sch/i.html?_nkw=lamp" << true;
        QTest::newRow("another host") << "http://evil.example/sch/i.html?_nkw=lamp" << false;
        QTest::newRow("not http") << "ftp://www.ebay.com/sch/i.html" << false;
    }
    void redirects()
    {
        QFETCH(QString, location);
        QFETCH(bool, followed);
        addSearch("1", "lamp");
        addSearch("2", "clock");
        FakeReply moved = FakeReply::page("moved", 301);
        moved.header("Location", location.toUtf8());
        site.route("GET", FakeSite::routeOf(address(allRoot, "lamp")), moved);
        site.route("GET", "www.ebay.com/sch/i.html", FakeReply::page(resultsPage(60, {"100000000001"})));
        site.route("GET", FakeSite::routeOf(address(allRoot, "clock")),
                   FakeReply::page(resultsPage(1, {"100000000002"})));
        startAll();
        QVERIFY(closes());
        QStringList expected{address(allRoot, "lamp")};
        if (followed)
            expected << "http://www.ebay.com/sch/i.html?_nkw=lamp"
                     << "http://www.ebay.com/sch/i.html?_nkw=lamp&_pgn=2";
        expected << address(allRoot, "clock");
        QCOMPARE(site.requestedUrls(), expected);
        QCOMPARE(results().size(), followed ? 2 : 1);
    }

    void redirectChainsStopAfterFive()
    {
        addSearch("1", "lamp");
        FakeReply loop = FakeReply::page("moved", 302);
        loop.header("Location", "http://www.ebay.com/sch/loop");
        site.route("GET", "shop.ebay.com/_W0QQ_fromZR46", loop);
        site.route("GET", "www.ebay.com/sch/loop", loop);
        startOne("1");
        QVERIFY(closes());
        QCOMPARE(site.requests().size(), 6);
    }

    // A request that fails ends its search, and the hidden automatic run still ends and closes.
    void failedRequestEndsOnlyItsSearch()
    {
        addSearch("1", "lamp");
        addSearch("2", "clock");
        site.route("GET", FakeSite::routeOf(address(allRoot, "lamp")), FakeReply::reset());
        site.route("GET", FakeSite::routeOf(address(allRoot, "clock")),
                   FakeReply::page(resultsPage(1, {"100000000002"})));
        startAll(false);
        QVERIFY(!window->isVisible());
        QVERIFY(closes());
        QCOMPARE(results(), QStringList{"100000000002:2:N:0"});
        QCOMPARE(application.performSearchWindowOpen, QString("F"));
    }

    // A search that ends on a failure, on its first page or a later one, keeps every result it
    // had, and the run says so at its end; the searches around it still lose the results they
    // did not find again.
    void failedSearchKeepsItsResults_data()
    {
        QTest::addColumn<FakeReply>("firstPage");
        QTest::addColumn<FakeReply>("secondPage");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<QStringList>("clockResults");
        QTest::addColumn<QString>("status");
        const FakeReply found = FakeReply::page(resultsPage(1, {"100000000002"}));
        const FakeReply morePages = FakeReply::page(resultsPage(60, {"100000000002"}));
        const QString failed = "Finished, 1 search failed.";
        const QStringList kept{"200000000002:2:N:0"};
        const int usual = 60'000;
        FakeReply offSite = FakeReply::page("moved", 301);
        offSite.header("Location", "http://evil.example/sch/i.html?_nkw=clock");
        QTest::newRow("read to its end") << found << found << usual << QStringList{"100000000002:2:N:0"}
                                         << "Finished searching auction site.";
        QTest::newRow("connection reset") << FakeReply::reset() << found << usual << kept << failed;
        QTest::newRow("timed out") << FakeReply::hang() << found << 300 << kept << failed;
        QTest::newRow("redirect off the site") << offSite << found << usual << kept << failed;
        QTest::newRow("over the size cap")
            << FakeReply::withoutLength(QByteArray(networkDefaults::maximumPageBytes + 1, 'x')) << found
            << usual << kept << failed;
        QTest::newRow("proxy's bad gateway")
            << FakeReply::page("Bad Gateway", 502) << found << usual << kept << failed;
        QTest::newRow("second page reset")
            << morePages << FakeReply::reset() << usual
            << QStringList{"200000000002:2:N:0", "100000000002:2:N:0"} << failed;
    }
    void failedSearchKeepsItsResults()
    {
        QFETCH(FakeReply, firstPage);
        QFETCH(FakeReply, secondPage);
        QFETCH(int, timeoutMs);
        QFETCH(QStringList, clockResults);
        addSearch("1", "lamp");
        addSearch("2", "clock");
        addSearch("3", "vase");
        for (const char *search : {"1", "2", "3"})
            addResult(QString("20000000000") + search, search);
        site.route("GET", FakeSite::routeOf(address(allRoot, "lamp")),
                   FakeReply::page(resultsPage(1, {"100000000001"})));
        site.route("GET", FakeSite::routeOf(address(allRoot, "clock")), firstPage);
        site.route("GET", FakeSite::routeOf(address(allRoot, "clock") + "&_pgn=2"), secondPage);
        site.route("GET", FakeSite::routeOf(address(allRoot, "vase")),
                   FakeReply::page(resultsPage(1, {"100000000003"})));
        startAll(false);
        // The second search goes out on the second socket.
        window->sock2->requestTimeout = timeoutMs;
        QVERIFY(QTest::qWaitFor([this] { return window->LblStatus->Text().startsWith("Finished"); }, 20'000));
        QStringList expected = QStringList{"100000000001:1:N:0", "100000000003:3:N:0"} + clockResults;
        expected.sort();
        QStringList stored = results();
        stored.sort();
        QCOMPARE(stored, expected);
        QTEST(window->LblStatus->Text(), "status");
        QVERIFY(closes());
        QCOMPARE(application.performSearchWindowOpen, QString("F"));
    }

    // A first page that announces 999,999,999 listings: the hidden run reads the page limit of
    // that search and ends, keeping the search's results, since it did not read all of its pages;
    // the next Search press then runs that search as usual.
    void pagingStopsAtTheLimit()
    {
        addSearch("1", "lamp");
        addResult("200000000001", "1");
        const QString first = address(allRoot, "lamp");
        site.route("GET", FakeSite::routeOf(first).section('?', 0, 0),
                   FakeReply::page(resultsPage(999'999'999, {"100000000001"})));
        startAll(false);
        QVERIFY(QTest::qWaitFor([this] { return !window || window->Closed(); }, 60'000));
        QCOMPARE(int(site.requests().size()), searchSocket::pageLimit);
        QCOMPARE(site.requestedUrls().last(), first + "&_pgn=" + QString::number(searchSocket::pageLimit));
        QCOMPARE(results(), (QStringList{"200000000001:1:N:0", "100000000001:1:N:0"}));
        QCOMPARE(application.performSearchWindowOpen, QString("F"));

        site.clear();
        site.route("GET", "shop.ebay.com/_W0QQ_fromZR46", FakeReply::page(resultsPage(1, {"100000000002"})));
        const QPointer<mainWindow> main = newWindow<mainWindow>();
        QVERIFY(WindowDriver::activate(main));
        main->TabPanel1->setValue(3);
        QVERIFY(WindowDriver::clickRow(main->searchesBox, 0));
        QVERIFY(WindowDriver::click(main->searchButton));
        QVERIFY(recorder->messages.isEmpty());
        window = application.aliasPerformSearchWindow;
        QVERIFY(closes());
        QCOMPARE(site.requestedUrls(), QStringList{address(singleRoot, "lamp")});
        QCOMPARE(results(), QStringList{"100000000002:1:N:0"});
    }

    void cancelEndsTheRunASecondLater()
    {
        addSearch("1", "lamp");
        site.route("GET", "shop.ebay.com/_W0QQ_fromZR46", FakeReply::hang());
        startOne("1");
        QVERIFY(site.waitForRequests(1));
        WindowDriver::click(window->cancelButton);
        QCOMPARE(window->LblStatus->Text(), QString("Cancelled"));
        QCOMPARE(window->ProgressBar1->Value(), 1);
        QCOMPARE(application.performSearchWindowOpen, QString("T"));
        QVERIFY(closes());
        QCOMPARE(application.performSearchWindowOpen, QString("F"));
    }

    // Closed in the middle: what ends later changes nothing, and a new run can start at once.
    void closingMidRunStopsIt()
    {
        addSearch("1", "lamp");
        addResult("200000000001", "1");
        db().SqlExecute("update searchItems set auctionStatus = '0'");
        site.route("GET", "shop.ebay.com/_W0QQ_fromZR46",
                   FakeReply::page(resultsPage(1, {"100000000001"})).delay(300));
        startOne("1");
        QVERIFY(site.waitForRequests(1));
        window->Close();
        QCOMPARE(application.performSearchWindowOpen, QString("F"));
        QTest::qWait(600);
        QCOMPARE(results(), QStringList{"200000000001:1:N:0"});
    }
};

QTEST_MAIN(test_searchRun)
#include "test_searchRun.moc"
