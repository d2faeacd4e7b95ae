// The add auction window against the fake site: what it asks for from what the user typed or
// pasted, the eBay Motors detour, the page checks and their messages, the retry cap, and the
// row it stores.
#include "FakeSite.h"
#include "MessageRecorder.h"
#include "WindowDriver.h"
#include "core/app.h"
#include "core/editFieldClass.h"
#include "core/siteIDs.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "programTest.h"
#include "refusedWrites.h"
#include "siteFixtures.h"
#include "store/auctionDatabase.h"
#include "ui/downloads/addWindow.h"

#include <QtTest>

namespace
{
const QString item = "123456789012";
const QString germanItem = "334455667788";
const QString itemView = "https://www.ebay.com/itm/ws/eBayISAPI.dll?ViewItem&item=";
const QString motorsAddress = "https://www.ebay.com/ebaymotors/ws/eBayISAPI.dll?ViewItem&item=556677889900";
// What the add window's first socket is expected to send as its User-Agent; retriesStopAfterTwo
// also checks that the Motors requests go without it.
const QByteArray addUserAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10.12; rv:58.0) Gecko/20100101 Firefox/58.0";

QByteArray usPage()
{
    return sitePage("us-newer.html").toUtf8();
}
} // namespace

// Each test routes the fake site's answers first, then drives the window through add() and
// compares the requests, the recorded messages and the stored row. The routes have to stand before
// add(), since the click on the button starts the request.
class test_addAuction : public siteProgramTest
{
    Q_OBJECT

    QPointer<addWindow> window;

    // Reads one field of the auctions row with this ID. A missing row gives "(none)", which keeps
    // it apart from a row whose field is empty.
    QString stored(const QString &id, const QString &field)
    {
        const Ref<VCursor> row = db().SqlSelect("select * from auctions where ID = ?", {id});
        return row && row->RecordCount() ? row->Field(field)->GetString() : QString("(none)");
    }

    // Opens a fresh window, types the entry and clicks Add. A failed QVERIFY returns only from
    // this helper: the calling test is marked as failed but runs on.
    void add(const QString &entry)
    {
        window = newWindow<addWindow>();
        WindowDriver::type(window->txtURL, entry);
        QVERIFY(WindowDriver::click(window->addButton));
    }

    // Waits up to 8 seconds for the window to close. The QPointer is tested first because the
    // window may be deleted while the wait runs the event loop.
    bool finishes()
    {
        return QTest::qWaitFor([this] { return !window || window->Closed(); }, 8000);
    }

  private slots:
    void init()
    {
        startClean({"auctions"});
        application.displayFormat = "2";
        // With "F" the New Item command opens a window of its own, which
        // newItemCommandKeepsOneWindow starts from.
        application.newWindowOpen = "F";
    }

    void cleanup()
    {
        for (Window *w : Window::openWindows())
            w->Close();
        WindowDriver::deleteClosedWindows();
    }

    // What is typed or pasted, and the item page asked for.
    void addressFromEntry_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("address");
        QTest::newRow("a number") << "1" << item << itemView + item;
        QTest::newRow("19 characters are a number")
            << "1"
            << "1234567890123456789" << itemView + "1234567890123456789";
        // The address holds item=9 before the itemZ marker, yet the 12 digits after itemZ are
        // taken and the trailing QQ is left off.
        QTest::newRow("itemZ wins over an earlier item=")
            << "1"
            << "http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=9&itemZ" + item + "QQ" << itemView + item;
        // Site 4 with a bare item= address still asks the US host for the item.
        QTest::newRow("item=") << "4"
                               << "http://cgi.ebay.co.uk/ws/eBayISAPI.dll?ViewItem&item=" + item
                               << itemView + item;
        // Only the scheme and the host change here; the path /itm/Brass-Clock/ and the number stay
        // as they were pasted.
        QTest::newRow("a UK address goes to the US site") << "4"
                                                          << "http://www.ebay.co.uk/itm/Brass-Clock/" + item
                                                          << "https://www.ebay.com/itm/Brass-Clock/" + item;
        QTest::newRow("German site") << "3" << germanItem
                                     << "https://www.ebay.de/itm/ws/eBayISAPI.dll?ViewItem&item=" +
                                            germanItem;
    }
    void addressFromEntry()
    {
        QFETCH(QString, siteID);
        QFETCH(QString, entry);
        QFETCH(QString, address);
        application.siteID = siteID;
        site.route(
            "GET", FakeSite::routeOf(address),
            FakeReply::page(siteID == siteIDs::germany ? sitePage("de-newer.html").toUtf8() : usPage()));
        add(entry);
        QCOMPARE(window->LblStatus->Text(), QString("Connecting..."));
        QVERIFY(finishes());
        QCOMPARE(site.requestedUrls(), QStringList{address});
        // Counted as well as compared, because a second User-Agent header beside ours would not
        // show in the value alone.
        QCOMPARE(site.requests().first().headerCount("User-Agent"), 1);
        QCOMPARE(site.requests().first().header("User-Agent"), addUserAgent);
        QVERIFY(recorder->messages.isEmpty());
        // The row is looked up by the number in the page, not by the typed one: the entry
        // 1234567890123456789 is answered with the US page too, and its row is stored under
        // 123456789012.
        QVERIFY(stored(siteID == siteIDs::germany ? germanItem : item, "title") != "(none)");
    }

    // Nothing that is not an item of the site is asked for; the user is told.
    void entriesThatNameNoItem_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("empty") << "";
        QTest::newRow("not digits") << "12ab";
        QTest::newRow("12 characters after the marker that are no number")
            << "http://www.ebay.com/x?item=12345&y=1";
        // The path ends in a well-formed item number, so it is the host alone that has to rule
        // this entry out.
        QTest::newRow("an address elsewhere") << "https://evil.example/itm/whatever/" + item;
    }
    void entriesThatNameNoItem()
    {
        QFETCH(QString, entry);
        add(entry);
        QCOMPARE(recorder->messages.size(), 1);
        // Gives a request that was sent after all the time to reach the fake site; without the
        // wait the empty list below would prove little.
        QTest::qWait(100);
        QVERIFY(site.requests().isEmpty());
        QVERIFY(window && !window->Closed());
    }

    // Adds the same item twice. The first pass creates the row; the second must refresh the title
    // from the page and leave alone what the user entered.
    void storedRowNewAndUpdated()
    {
        site.route("GET", FakeSite::routeOf(itemView + item), FakeReply::page(usPage()));
        add(item);
        QVERIFY(finishes());
        // The window may be deleted by now, with no label left to read; the expected text then
        // stands in and the row checks below decide.
        QCOMPARE(window ? window->LblStatus->Text() : QString("Download Finished"),
                 QString("Download Finished"));
        const QString title = stored(item, "title");
        QVERIFY(!title.isEmpty());
        QVERIFY(!stored(item, "endingTime").isEmpty());

        // Tracked already: the user's notes and the quantity stay.
        db().SqlExecute("update auctions set userDescription = 'mine', quantity = '7', title = 'old'");
        add(item);
        QVERIFY(finishes());
        // The title was set to 'old' by hand, so finding the page's title again shows that the
        // second pass did write the row.
        QCOMPARE(stored(item, "title"), title);
        QCOMPARE(stored(item, "userDescription"), QString("mine"));
        QCOMPARE(stored(item, "quantity"), QString("7"));
        // One row in all: the second pass updated the tracked item instead of adding it again.
        QCOMPARE(db().SqlSelect("select ID from auctions")->RecordCount(), 1);
    }

    // A row that could not be stored is said and never reported as downloaded: the window stays
    // with the typed item, and the program goes on.
    void rowNotStoredIsSaid_data() { refusedAuctionRowCases(); }
    // Runs once with the item already tracked and once without, so that a refused update and a
    // refused insert are both covered.
    void rowNotStoredIsSaid()
    {
        QFETCH(bool, tracked);
        QVERIFY(refuseAuctionRow(db(), item, tracked));
        site.route("GET", FakeSite::routeOf(itemView + item), FakeReply::page(usPage()));
        add(item);
        QTRY_COMPARE(recorder->messages, QStringList{"(198) Error: The database is missing or corrupted."});
        QCOMPARE(window->LblStatus->Text(), QString("Download Failed"));
        // Mode 0 means that the timer is off, so the window is not about to close by itself and
        // the typed number stays for another try.
        QCOMPARE(window->finishTimer->Mode(), 0);
        QVERIFY(window && !window->Closed());
        QCOMPARE(window->txtURL->Text(), item);
        QVERIFY(!application.Quitting());
        // A tracked item keeps the title 'old' it had before the refused write; an untracked one
        // must leave no row behind.
        QCOMPARE(stored(item, "title"), tracked ? QString("old") : QString("(none)"));
    }

    void invalidItemStoresNothing()
    {
        site.route("GET", FakeSite::routeOf(itemView + item), FakeReply::page("<html>Invalid Item</html>"));
        add(item);
        QVERIFY(QTest::qWaitFor([this] { return !recorder->messages.isEmpty(); }));
        QCOMPARE(recorder->messages, QStringList{"(194) Error - The requested item is invalid or not "
                                                 "available through your selected eBay site."});
        QCOMPARE(stored(item, "title"), QString("(none)"));
        QVERIFY(window && !window->Closed());
    }

    // One page without a number gives two messages, 350 and then 195. Unlike the Motors page in
    // retriesStopAfterTwo, it is not asked for again, so the request count stays at one.
    void pageWithoutItemNumberSaysSoTwice()
    {
        site.route("GET", FakeSite::routeOf(itemView + item), FakeReply::page("<html>nothing here</html>"));
        add(item);
        QVERIFY(QTest::qWaitFor([this] { return recorder->messages.size() == 2; }));
        QCOMPARE(recorder->messages,
                 (QStringList{"(350) Error downloading auction.", "(195) Error downloading auction. "}));
        QCOMPARE(site.requests().size(), 1);
    }

    // The answer names a Motors page: that page is read, on the third socket, with the Motors reader.
    void motorsDetour()
    {
        // The answer carries a complete US page as well as the Location header. The header has to
        // win: the check at the end finds no row for the number in that page.
        site.route("GET", FakeSite::routeOf(itemView + item),
                   FakeReply::page(usPage()).header("Location", motorsAddress.toUtf8()));
        // section keeps what stands before the first question mark, so this route is registered
        // without the query.
        site.route("GET", FakeSite::routeOf(motorsAddress).section('?', 0, 0),
                   FakeReply::page(sitePage("motors.html").toUtf8()));
        add(item);
        QVERIFY(finishes());
        QCOMPARE(site.requestedUrls(), (QStringList{itemView + item, motorsAddress}));
        QVERIFY(stored("556677889900", "title") != "(none)");
        QCOMPARE(stored(item, "title"), QString("(none)"));
    }

    // A Motors page without an item number sends the item page round again, twice at most.
    void retriesStopAfterTwo()
    {
        site.route("GET", FakeSite::routeOf(itemView + item),
                   FakeReply::page(usPage()).header("Location", motorsAddress.toUtf8()));
        site.route("GET", FakeSite::routeOf(motorsAddress).section('?', 0, 0),
                   FakeReply::page("<html>no item</html>"));
        add(item);
        QVERIFY(QTest::qWaitFor([this] { return window->LblStatus->Text() == "Download Failed"; }));
        // A further round would show up in this time, after the window has already reported its
        // failure.
        QTest::qWait(200);
        // The first try and two retries make three rounds of two requests, the item page and then
        // the Motors page, so six in all.
        QCOMPARE(site.requestedUrls(), (QStringList{itemView + item, motorsAddress, itemView + item,
                                                    motorsAddress, itemView + item, motorsAddress}));
        const QString retry = "(199) Error downloading auction.  Corvane will try again";
        const QString zero = "(352) Error downloading auction.";
        // Each of the three rounds says 352. The first two are followed by the retry message 199
        // and the last by the final 195, which makes six messages.
        QCOMPARE(recorder->messages,
                 (QStringList{zero, retry, zero, retry, zero, "(195) Error downloading auction. "}));
        // The first socket keeps its User-agent for the requests after Add; the Motors socket
        // never gets one of ours.
        for (const FakeRequest &request : site.requests()) {
            QCOMPARE(request.headerCount("User-Agent"), 1);
            if (request.url.startsWith(itemView))
                QCOMPARE(request.header("User-Agent"), addUserAgent);
            else
                QVERIFY(!request.header("User-Agent").contains("Macintosh"));
        }
    }

    // Manage > New Item keeps one window; the main window's button makes another beside it, and
    // closing either lets the command open a new one.
    void newItemCommandKeepsOneWindow()
    {
        application._ManageNewItem_Action();
        QPointer<addWindow> first = application.aliasNewWindow;
        QVERIFY(first);
        application._ManageNewItem_Action();
        // The second command finds the window of the first and keeps it.
        QCOMPARE(application.aliasNewWindow, first);
        QPointer<addWindow> other = newWindow<addWindow>();
        other->Close();
        // Closing the extra window resets the flag although the first window is still open, which
        // is why the next command makes a new one.
        QCOMPARE(application.newWindowOpen, QString("F"));
        application._ManageNewItem_Action();
        QVERIFY(application.aliasNewWindow != first);
    }
};

QTEST_MAIN(test_addAuction)
#include "test_addAuction.moc"
