// The tracker window against the fake site: the item page of the user's site stored as a new or
// a known auction, the eBay Motors detour, a page without an item number asked for once more,
// and every way a download can fail ending with the window finished.
#include "FakeSite.h"
#include "MessageRecorder.h"
#include "WindowDriver.h"
#include "core/app.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/ProgressBar.h"
#include "platform/StaticText.h"
#include "programTest.h"
#include "refusedWrites.h"
#include "siteFixtures.h"
#include "store/auctionDatabase.h"
#include "ui/downloads/addToTrackerWindow.h"
#include <QtTest>

// Drives a real addToTrackerWindow against canned replies and reads the outcome in four places:
// the window's label and bar, the auctions table, the recorded messages and the requests the fake
// site saw. The usual order is to route the replies, call track, then verifyFinished, because a
// route has to stand before the request leaves. Rows are checked only after the window has
// finished. The metatype lets a FakeReply be a column in a data table.
Q_DECLARE_METATYPE(FakeReply)

namespace
{
const QString item = QStringLiteral("123456789012");
// Route keys carry no scheme and no query, while the recorded request is the full address. The
// double slash belongs to the address the window asks for, so it has to stay in the key.
const QString usItemPage = QStringLiteral("www.ebay.com/itm//123456789012");
const QString motorsUrl =
    QStringLiteral("https://offer.ebay.com/ebaymotors/ws/eBayISAPI.dll?ViewItem&item=556677889900");
} // namespace

class test_tracker : public siteProgramTest
{
    Q_OBJECT

    QPointer<addToTrackerWindow> window;

    // The same string goes into the SQL and is split into field names, so fields must be separated
    // by exactly a comma and one space. No matching row gives an empty list, which callers compare
    // or size-check before they index it.
    QStringList auctionRow(const QString &id, const QString &fields)
    {
        const Ref<VCursor> cursor = db().SqlSelect("select " + fields + " from auctions where ID = ?", {id});
        QStringList out;
        if (cursor && cursor->RecordCount() > 0) {
            for (const QString &field : fields.split(", "))
                out << cursor->Field(field)->GetString();
        }
        return out;
    }

    int auctionCount() { return int(db().SqlSelect("select ID from auctions")->RecordCount()); }

    // A failed QVERIFY in a helper leaves only the helper, and the test goes on. That is why
    // verifyFinished tests the window pointer again before using it.
    void track(const QString &itemID = item)
    {
        window = newWindow<addToTrackerWindow>();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        window->setParam(itemID);
    }

    // The window finishes with this status and closes itself a second later.
    void verifyFinished(const QString &status)
    {
        // Any text other than the starting one ends the wait, so the first status the window shows
        // must already be the final one.
        QVERIFY(FakeSite::waitUntil([&] { return window && window->LblStatus->Text() != "Not Connected"; }));
        QCOMPARE(window->LblStatus->Text(), status);
        // The bar ends full, 1 of 1, after a failure as well as after a success.
        QCOMPARE(window->ProgressBar1->Value(), 1);
        QCOMPARE(window->ProgressBar1->Maximum(), 1);
        // A closed window may already be deleted, which empties the QPointer, or still exist and
        // report Closed. Either counts.
        QVERIFY(FakeSite::waitUntil([&] { return !window || window->Closed(); }, 5000));
    }

    // Full addresses, compared as a whole list, so one request too many fails a test just as a
    // missing one does.
    QStringList requested() const
    {
        QStringList urls;
        for (const FakeRequest &request : site.requests())
            urls << request.url;
        return urls;
    }

  private slots:
    void init()
    {
        startClean({"auctions"});
        application.displayFormat = "2";
        application.mainWindowOpen = "F";
    }

    void cleanup()
    {
        // Tests that do not wait for the end, such as addressOfTheUsersSite, still have their
        // window open here.
        if (window)
            window->Close();
        WindowDriver::deleteClosedWindows();
    }

    void newItemIsAdded()
    {
        // Non-breaking spaces leave the prices of a new row.
        site.route(
            "GET", usItemPage,
            FakeReply::page(sitePage("us-newer.html", "\"US $12.00\"", "\"US\u00a0$12.00\"").toUtf8()));
        track();
        verifyFinished("Download Finished");
        QCOMPARE(requested(), QStringList{"https://www.ebay.com/itm//123456789012"});
        const QStringList row = auctionRow(item, "ID, price, highBidder, endingTime, minimumBid, myCurrency");
        // Stops the test when no row was stored, before the indexing below would run past an empty
        // list.
        QCOMPARE(row.size(), 6);
        QVERIFY(!row[1].contains(QChar(0xA0)));
        QVERIFY(row[1].contains("12.00"));
        QCOMPARE(row[3].size(), 13); // the readers' stored form "00000000000.0"
        QVERIFY(!row[4].isEmpty());
        QVERIFY(recorder->messages.isEmpty());
        // No header of the window's own on the item page request.
        QCOMPARE(site.requests()[0].headerCount("cookie"), 0);
    }

    // A row that could not be stored is said and never reported as downloaded.
    void rowNotStoredIsSaid_data() { refusedAuctionRowCases(); }

    void rowNotStoredIsSaid()
    {
        QFETCH(bool, tracked);
        // The refusal has to be in place before track, since the write follows as soon as the page
        // has been read.
        QVERIFY(refuseAuctionRow(db(), item, tracked));
        site.route("GET", usItemPage, FakeReply::page(sitePage("us-newer.html").toUtf8()));
        track();
        verifyFinished("Download Failed");
        QCOMPARE(recorder->messages, QStringList{"(227) Error: The database is missing or corrupted."});
        QVERIFY(!application.Quitting());
        // A tracked auction keeps its old title after the refused update, and an untracked one
        // leaves no row at all.
        QCOMPARE(auctionRow(item, "title"), tracked ? QStringList{"old"} : QStringList());
    }

    void knownItemKeepsWhatThePageDoesNotOwn()
    {
        db().SqlExecute("insert into auctions (ID, title, quantity, myCurrency, userDescription, seller) "
                        "values (?, 'old title', '3', 'EUR', 'my notes', 'old seller')",
                        {item});
        site.route("GET", usItemPage, FakeReply::page(sitePage("us-newer.html").toUtf8()));
        track();
        verifyFinished("Download Finished");
        // Still one row, so the page updated the known auction instead of adding a second.
        QCOMPARE(auctionCount(), 1);
        const QStringList row = auctionRow(item, "title, quantity, myCurrency, userDescription, seller");
        QVERIFY(row[0] != "old title");
        // mid(1, 3) picks quantity, myCurrency and userDescription, the three fields the page must
        // leave alone. Title and seller on either side must change.
        QCOMPARE(row.mid(1, 3), (QStringList{"3", "EUR", "my notes"}));
        QVERIFY(row[4] != "old seller");
    }

    void addressOfTheUsersSite_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QString>("url");
        // Only site 3 has an address of its own here, plain http with an explicit port. Sites 1
        // and 2 and an empty site all lead to the same ebay.com address.
        QTest::newRow("Germany") << "3"
                                 << "http://www.ebay.de:80/itm/ws/eBayISAPI.dll?ViewItem&item=" + item;
        QTest::newRow("United States") << "1"
                                       << "https://www.ebay.com/itm//" + item;
        QTest::newRow("Canada") << "2"
                                << "https://www.ebay.com/itm//" + item;
        QTest::newRow("no site") << ""
                                 << "https://www.ebay.com/itm//" + item;
    }

    void addressOfTheUsersSite()
    {
        QFETCH(QString, siteID);
        QFETCH(QString, url);
        application.siteID = siteID;
        // The fallback answers whatever address is asked for, so a wrong address shows up in the
        // comparison and not as a request without a route.
        site.setFallback(FakeReply::page("Invalid Item"));
        track();
        QVERIFY(site.waitForRequests(1));
        QCOMPARE(site.requests()[0].url, url);
    }

    void motorsItemIsReadFromItsMotorsPage()
    {
        // The row is stored under the number in the Motors address, not under the tracked number,
        // because that is the auction the redirected page updates.
        db().SqlExecute("insert into auctions (ID, seller, minimumBid) values ('556677889900', 'kept', '5')");
        FakeReply moved = FakeReply::page("");
        // The redirect sends the window from the item page to motorsUrl, so two requests are
        // expected, the second with its query intact.
        moved.status = 301;
        moved.header("Location", motorsUrl.toUtf8());
        site.route("GET", usItemPage, moved);
        site.route("GET", "offer.ebay.com/ebaymotors/ws/eBayISAPI.dll",
                   FakeReply::page(sitePage("motors.html").toUtf8()));
        track();
        verifyFinished("Download Finished");
        QCOMPARE(requested(), (QStringList{"https://www.ebay.com/itm//123456789012", motorsUrl}));
        // A Motors page refreshes the listing, not the seller or the minimum bid.
        const QStringList row = auctionRow("556677889900", "seller, minimumBid, title");
        QCOMPARE(row.mid(0, 2), (QStringList{"kept", "5"}));
        QVERIFY(!row[2].isEmpty());
    }

    // A page without an item number is asked for once more, with one message; the second
    // answer decides.
    void pageWithoutItemNumberIsAskedForOnce_data()
    {
        QTest::addColumn<bool>("secondIsGood");
        QTest::newRow("second page good") << true;
        QTest::newRow("second page bad too") << false;
    }

    void pageWithoutItemNumberIsAskedForOnce()
    {
        QFETCH(bool, secondIsGood);
        const FakeReply bad = FakeReply::page("<html>busy</html>");
        // The replies are handed out in order. When the second is bad too, the window gives up
        // after two requests, and the message about trying again is still said only once.
        site.routeSequence("GET", usItemPage,
                           {bad, secondIsGood ? FakeReply::page(sitePage("us-newer.html").toUtf8()) : bad});
        track();
        verifyFinished(secondIsGood ? "Download Finished" : "Download Failed");
        QCOMPARE(requested().size(), 2);
        QCOMPARE(recorder->messages, QStringList{"(202) Error downloading auction.  Corvane will try again"});
        QCOMPARE(auctionCount(), secondIsGood ? 1 : 0);
    }

    void failuresFinishTheWindow_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QStringList>("messages");
        // Only the invalid item is explained to the user. An empty page and a broken connection
        // end in the failed status without a message.
        QTest::newRow("invalid item") << FakeReply::page("<b>Invalid Item</b>")
                                      << QStringList{"(200) Error - The requested item is invalid."};
        QTest::newRow("empty page") << FakeReply::page("") << QStringList{};
        QTest::newRow("connection reset") << FakeReply::reset() << QStringList{};
    }

    void failuresFinishTheWindow()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QStringList, messages);
        site.route("GET", usItemPage, reply);
        track();
        verifyFinished("Download Failed");
        QCOMPARE(recorder->messages, messages);
        QCOMPARE(auctionCount(), 0);
    }

    void noRequestForWhatIsNoItemNumber()
    {
        // The slashes and dots would change the path of the address, so the window must refuse the
        // number before anything is sent.
        track("12/../../x");
        verifyFinished("Download Failed");
        QCOMPARE(recorder->messages.size(), 1);
        QVERIFY(site.requests().isEmpty());
    }

    // The saved-search run starts the request itself; a retry then uses the address it asked for.
    void startedWithoutSetParam()
    {
        site.routeSequence(
            "GET", usItemPage,
            {FakeReply::page("no number"), FakeReply::page(sitePage("us-newer.html").toUtf8())});
        window = newWindow<addToTrackerWindow>();
        // setParam never runs here, so the window has no item number to build an address from. The
        // retry must repeat this one exactly.
        window->httpSocket1->Get("https://www.ebay.com/itm//" + item);
        verifyFinished("Download Finished");
        QCOMPARE(requested(), QStringList(2, "https://www.ebay.com/itm//" + item));
    }

    void closingWhileDownloadingStoresNothing()
    {
        site.route("GET", usItemPage, FakeReply::page(sitePage("us-newer.html").toUtf8()).delay(300));
        track();
        // The request must be out before the window closes, and the delay of 300 then leaves the
        // reply still to come. The wait of 600 outlasts it, so a late store would be seen.
        QVERIFY(site.waitForRequests(1));
        WindowDriver::closeBox(window);
        QTest::qWait(600);
        QCOMPARE(auctionCount(), 0);
        QVERIFY(recorder->messages.isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below.
QTEST_MAIN(test_tracker)
#include "test_tracker.moc"
