// The watch-list import against the fake site: the page reader on its own, then the whole run
// from Manage > Download Watchlist to "Download Finished", with its bounds and failures.
#include "FakeSite.h"
#include "MessageRecorder.h"
#include "WindowDriver.h"
#include "core/app.h"
#include "listCells.h"
#include "platform/ListBox.h"
#include "platform/ProgressBar.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "programTest.h"
#include "refusedWrites.h"
#include "site/watchListEntries.h"
#include "siteFixtures.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"
#include "ui/watchlist/downloadWatchListItemsWindow.h"
#include "ui/watchlist/downloadWatchListSocket.h"
#include "ui/watchlist/watchlistSocket.h"
#include <QtTest>

// Checks the import at three depths: watchListEntries on plain strings, single windows and sockets
// driven by hand, and the full run through runImport. A full run asks for the sign-in page, posts
// the form, posts for the list and then gets the items. init routes the first two steps, and each
// test adds the list and the item replies before it starts the run. Results are read from the
// auctions and myEBay tables, the recorded messages and the requests. The application object holds
// the window pointers and the list socket across tests, so cleanup has to let go of them.
Q_DECLARE_METATYPE(FakeReply)

namespace
{
// Both sign-in steps use the same path and differ by host and method: this page is fetched with
// GET, the form is posted to the other host.
const QString signInPage = "www.ebay.com/ws/eBayISAPI.dll";
const QString signInForm = "signin.ebay.com/ws/eBayISAPI.dll";

// Each number is followed by a comma, which the reader needs to find its end. An empty list gives
// a page without any entry.
QByteArray watchListPage(const QStringList &items)
{
    QByteArray page = "<html><script>var items=[";
    for (const QString &item : items)
        page += "{\"entryId\":" + item.toUtf8() + ",\"title\":\"x\"},\n";
    return page + "];</script></html>";
}
} // namespace

class test_watchlistImport : public siteProgramTest
{
    Q_OBJECT

    QStringList column(const QString &select)
    {
        // The second word of the select is taken as the field to read, so it must name a single
        // column: "select ID from auctions order by ID" reads ID.
        QStringList out;
        const Ref<VCursor> cursor = db().SqlSelect(select);
        // The cursor already stands on the first record, so the loop reads before it moves on. An
        // empty result never enters it.
        for (bool row = cursor && cursor->RecordCount() > 0; row; row = cursor->NextRecord())
            out << cursor->Field(select.section(' ', 1, 1))->GetString();
        return out;
    }

    // Leaves out the sign-in and list requests. An item that is redirected to its Motors page
    // counts twice, once for each address.
    QList<FakeRequest> itemRequests() const
    {
        QList<FakeRequest> out;
        for (const FakeRequest &request : site.requests()) {
            if (request.url.contains("/itm/") || request.url.contains("ebaymotors"))
                out << request;
        }
        return out;
    }

    void routeWatchList(const QByteArray &page)
    {
        site.route("POST", "www.ebay.com/myb/WatchList", FakeReply::page(page));
    }

    // Runs the import from the menu command until its window has finished with `status`.
    void runImport(const QString &status)
    {
        application._ManageDownloadWatchlist_Action();
        QVERIFY(FakeSite::waitUntil([&] { return bool(application.aliasDownloadWatchListWindow); }));
        // A pointer of the test's own, because the application's is empty again by the end of the
        // run.
        QPointer<downloadWatchListItemsWindow> window = application.aliasDownloadWatchListWindow;
        // The timer's mode turns to 1 when the run is over. The label and bar are read at that
        // point, while the window still exists. The long limit leaves room for runs of 200 items.
        QVERIFY(FakeSite::waitUntil([&] { return window && window->finishTimer->Mode() == 1; }, 20000));
        QCOMPARE(window->LblStatus->Text(), status);
        QCOMPARE(window->ProgressBar1->Value(), 1);
        // Waits until the window is deleted and the application has forgotten it, so a test can
        // start a second import straight afterwards.
        QVERIFY(FakeSite::waitUntil([&] { return !window; }, 5000));
        QVERIFY(!application.aliasDownloadWatchListWindow);
    }

  private slots:
    void init()
    {
        startClean({"auctions", "myEBay"});
        // Everything from the # on is a fragment, so routeWatchList names only the host and path.
        application.myEbayUrl =
            "https://www.ebay.com/myb/WatchList#WatchListContainer?sortId=25&ipp=100&Filter=1";
        application.username = "buyer";
        application.password = "secret";
        application.mainWindowOpen = "F";
        // The cookie set here belongs to the sign-in. importsEveryItem checks that item requests
        // do not send it.
        site.route("GET", signInPage,
                   FakeReply::page("<form></form>").header("Set-Cookie", "cid=C1; path=/"));
        site.route("POST", signInForm, FakeReply::page("<html>My eBay</html>"));
    }

    void cleanup()
    {
        application.AutoQuit = false;
        if (application.aliasMainWindow)
            application.aliasMainWindow->Close();
        if (application.aliasDownloadWatchListWindow)
            application.aliasDownloadWatchListWindow->Close();
        // Frees the list socket that the application keeps, so it does not carry over into the
        // next test.
        application.myWatchlistSocket.reset();
        WindowDriver::deleteClosedWindows();
    }

    void readerFindsTheEntries_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("entries");
        // Builds just the marker and the value, such as entryId":111, because the reader needs no
        // surrounding JSON.
        const auto entry = [](const QString &value) { return "entryId\":" + value; };
        // Only the entry directly before is compared: 111, 111, 222 gives two entries, while 111,
        // 222, 111 gives three.
        QTest::newRow("repeat in a row taken once")
            << entry("111,") + entry("111,") + entry("222,") << QStringList{"111", "222"};
        QTest::newRow("repeat after another taken again")
            << entry("111,") + entry("222,") + entry("111,") << QStringList{"111", "222", "111"};
        // abc is not returned, yet it stands between the two 111s, so the second one is no longer
        // a repeat.
        QTest::newRow("a skipped entry still counts as the one before")
            << entry("111,") + entry("abc,") + entry("111,") << QStringList{"111", "111"};
        // Three reasons to drop an entry: the value is 0, it does not begin with a digit, or its
        // comma comes too late. The last value is 45 characters long.
        QTest::newRow("zero, no number, no comma within 44")
            << entry("0,") + entry("x1,") + entry("9" + QString(44, 'x') + ",") << QStringList{};
        // The first value is 1 + 42 = 43 characters, so its comma is the 44th and is still found.
        // The second is 44 long, its comma is the 45th, and the entry is dropped.
        QTest::newRow("comma 44 characters on taken, 45 not")
            << entry("9" + QString(42, 'x') + ",") + entry("8" + QString(43, 'x') + ",")
            << QStringList{"9" + QString(42, 'x')};
        // The leading digits decide whether an entry is taken, but the text up to the comma is
        // returned uncut.
        QTest::newRow("kept whole after its digits") << entry("12ab,") << QStringList{"12ab"};
        QTest::newRow("marker in any letter case") << QString("ENTRYID\":987,") << QStringList{"987"};
        // Nothing follows the marker, so the reader must stop without reading past the end of the
        // page.
        QTest::newRow("marker at the very end") << QString("text entryId") << QStringList{};
        QTest::newRow("empty page") << QString() << QStringList{};
    }

    void readerFindsTheEntries()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, entries);
        QCOMPARE(watchListEntries(page), entries);
    }

    void importsEveryItem()
    {
        // The first number comes back after another one, so the reader returns it twice and the
        // import has four entries to fetch.
        routeWatchList(watchListPage({"123456789012", "556677889900", "123456789012", "777"}));
        site.route("GET", "www.ebay.com/itm//123456789012",
                   FakeReply::page(sitePage("us-newer.html").toUtf8()));
        FakeReply moved = FakeReply::page("");
        moved.status = 301;
        moved.header("Location",
                     "https://offer.ebay.com/ebaymotors/ws/eBayISAPI.dll?ViewItem&item=556677889900");
        site.route("GET", "www.ebay.com/itm//556677889900", moved);
        site.route("GET", "offer.ebay.com/ebaymotors/ws/eBayISAPI.dll",
                   FakeReply::page(sitePage("motors.html").toUtf8()));
        site.route("GET", "www.ebay.com/itm//777", FakeReply::page("<b>Invalid Item</b>"));
        runImport("Download Finished");

        // The invalid item 777 has no auction row, but it is remembered in myEBay like the others.
        // The repeated number appears once in each table.
        QCOMPARE(column("select ID from auctions order by ID"),
                 (QStringList{"123456789012", "556677889900"}));
        QCOMPARE(column("select ID from myEBay order by ID"),
                 (QStringList{"123456789012", "556677889900", "777"}));
        QCOMPARE(column("select eBayIdentifier from myEBay"), QStringList(3, "W"));
        const QList<FakeRequest> items = itemRequests();
        // One request for 123456789012, two for the redirected Motors item, one for 777 and one
        // for the repeat: 1 + 2 + 1 + 1 = 5.
        QCOMPARE(items.size(), 5);
        for (const FakeRequest &request : items)
            QCOMPARE(request.headerCount("cookie"), 0);
        QCOMPARE(recorder->messages, QStringList{"(201) Error - The requested item is invalid or not "
                                                 "available through your selected eBay site."});
    }

    // With the main window open, the auctions an import stores reach its list, read in slices
    // after the items: never read whole at once after each item.
    void importFillsTheMainListInSlices()
    {
        QStringList watched;
        for (int n = 0; n < 5; ++n) {
            watched << QString::number(123456789010LL + n);
            // Each page has its item number replaced by its own. With the number left as it is in
            // the fixture, all five pages would be stored as one auction.
            site.route("GET", "www.ebay.com/itm//" + watched.last(),
                       FakeReply::page(sitePage("us-newer.html", "123456789012", watched.last()).toUtf8()));
        }
        routeWatchList(watchListPage(watched));
        const QPointer<mainWindow> main = newWindow<mainWindow>();
        application.aliasMainWindow = main;
        // Taken after the window has opened, so whole-list reads made while opening do not count.
        // The number must be the same once the import is over.
        const int readAtOnce = main->auctionListsReadAtOnce;
        runImport("Download Finished");
        // The list may still be filling when the import window is gone, so the row count is waited
        // for.
        QVERIFY(FakeSite::waitUntil([&] { return items(main->auctionsBox).size() == watched.size(); }));
        QStringList shown = items(main->auctionsBox);
        // The order in the list box does not matter here. All numbers have twelve digits, so
        // sorting them as text gives the ascending order of watched.
        shown.sort();
        QCOMPARE(shown, watched);
        QCOMPARE(main->auctionListsReadAtOnce, readAtOnce);
    }

    // An item that could not be stored is said and counts as not added; the run goes on.
    void itemNotStoredIsSaid()
    {
        routeWatchList(watchListPage({"123456789012"}));
        site.route("GET", "www.ebay.com/itm//123456789012",
                   FakeReply::page(sitePage("us-newer.html").toUtf8()));
        // Only inserts into auctions are refused, so the sign-in, the list and the rest of the run
        // go their normal way.
        QVERIFY(refuseWrites(db(), "insert on auctions"));
        runImport("Download Finished");
        QCOMPARE(recorder->messages, QStringList{"(203) Error: The database is missing or corrupted."});
        QVERIFY(!application.Quitting());
        QCOMPARE(column("select ID from auctions"), QStringList());
    }

    void itemIsRememberedOnce()
    {
        const QString longItem = QString(24, '1');
        // The length limit for a remembered item lies between these two: 24 digits are kept in
        // myEBay, 25 are not.
        routeWatchList(watchListPage({"5", longItem, QString(25, '2')}));
        site.setFallback(FakeReply::page(""));
        runImport("Download Finished");
        // Item 5 is already in myEBay from the first run and must not get a second row.
        routeWatchList(watchListPage({"5"}));
        runImport("Download Finished");
        // IDs sort as text, so the 24 ones come before 5.
        QCOMPARE(column("select ID from myEBay order by ID"), (QStringList{longItem, "5"}));
    }

    void endsAtEveryOutcome_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<FakeReply>("itemReply");
        QTest::addColumn<int>("itemRequests");
        QTest::addColumn<QString>("status");
        QStringList many;
        // The numbers run from 1001 to 1201, one more than a run will fetch. mid(0, 200) below
        // leaves out the last and lands exactly on the limit.
        for (int i = 1; i <= 201; ++i)
            many << QString::number(1000 + i);
        QTest::newRow("empty watch list")
            << watchListPage({}) << FakeReply::page("") << 0 << "No items in the watchlist";
        // The limit shows in the status only when something was left over: 201 entries stop after
        // 200, while exactly 200 end as an ordinary finished run.
        QTest::newRow("201 items") << watchListPage(many) << FakeReply::page("") << 200
                                   << "Stopped after 200 items";
        QTest::newRow("exactly 200") << watchListPage(many.mid(0, 200)) << FakeReply::page("") << 200
                                     << "Download Finished";
        // Each of the three requests is reset, and the next item is still asked for.
        QTest::newRow("failed item requests go on")
            << watchListPage({"11", "12", "13"}) << FakeReply::reset() << 3 << "Download Finished";
    }

    void endsAtEveryOutcome()
    {
        QFETCH(QByteArray, page);
        QFETCH(FakeReply, itemReply);
        QFETCH(int, itemRequests);
        QFETCH(QString, status);
        routeWatchList(page);
        site.setFallback(itemReply);
        runImport(status);
        // Qt sends a request again when its connection is reset: count the items asked for.
        QSet<QString> items;
        // The local number from the data table hides the method of the same name, so this-> is
        // needed to call it.
        for (const FakeRequest &request : this->itemRequests())
            items.insert(request.url);
        QCOMPARE(items.size(), itemRequests);
    }

    void refusedSignInIsSaid()
    {
        // Takes the place of the accepting answer that init routed for the same form.
        site.route("POST", signInForm, FakeReply::page("Your sign in information is not valid"));
        application._ManageDownloadWatchlist_Action();
        QVERIFY(FakeSite::waitUntil([&] { return !recorder->messages.isEmpty(); }));
        QVERIFY(recorder->messages[0].contains("username & password are incorrect"));
        QTest::qWait(100);
        // Only the sign-in page and the posted form. The list is never asked for after a refusal,
        // and the short wait above gives such a request time to appear.
        QCOMPARE(site.requests().size(), 2);
        QVERIFY(!application.aliasDownloadWatchListWindow);
    }

    void secondImportBringsTheFirstToTheFront()
    {
        routeWatchList(watchListPage({"31"}));
        // The item request gets no answer, which keeps the first import running while the command
        // is given again. runImport cannot be used, as this window does not finish by itself.
        site.setFallback(FakeReply::hang());
        application._ManageDownloadWatchlist_Action();
        QVERIFY(FakeSite::waitUntil([&] { return bool(application.aliasDownloadWatchListWindow); }));
        // Sign-in page, form, list and the one item make four. The count must stay at four, so the
        // second command does not even sign in again.
        QVERIFY(site.waitForRequests(4));
        QPointer<downloadWatchListItemsWindow> first = application.aliasDownloadWatchListWindow;
        application._ManageDownloadWatchlist_Action();
        QTest::qWait(200);
        QCOMPARE(site.requests().size(), 4);
        QCOMPARE(application.aliasDownloadWatchListWindow, first);
    }

    // The window closes while an item request is out. The socket lives on: when its headers and
    // its page come it says that the window has closed, stores nothing and asks for no next item,
    // also when a newer import's window has opened meanwhile; then it is freed.
    void windowClosedWhileAnItemIsOut_data()
    {
        QTest::addColumn<bool>("newerImport");
        QTest::newRow("no window") << false;
        QTest::newRow("a newer import's window") << true;
    }
    void windowClosedWhileAnItemIsOut()
    {
        QFETCH(bool, newerImport);
        site.route("GET", "www.ebay.com/itm//123456789012",
                   FakeReply::page(sitePage("us-newer.html").toUtf8()));
        QPointer<downloadWatchListItemsWindow> window = newWindow<downloadWatchListItemsWindow>();
        application.aliasDownloadWatchListWindow = window;
        // Two rows, so that there is a next item the socket could wrongly go on to.
        window->auctionsBox->AddRow("123456789012");
        window->auctionsBox->AddRow("223456789012");
        window->setParam();
        QCOMPARE(window->mySocket.size(), size_t(1));
        // The window holds the socket in mySocket. A QPointer does not keep it alive, so it shows
        // whether the socket outlives the window and when it is freed.
        const QPointer<downloadWatchListSocket> socket = window->mySocket.front().get();
        // Closed and gone before the request has even left.
        window->Close();
        WindowDriver::deleteClosedWindows();
        QVERIFY(!window);
        QPointer<downloadWatchListItemsWindow> newer;
        if (newerImport) {
            newer = newWindow<downloadWatchListItemsWindow>();
            // A mark on the newer window. The old socket finds this window through the
            // application, and must leave both the flag and the counter as they are.
            newer->ebayMotors = true;
            application.aliasDownloadWatchListWindow = newer;
        }
        // The window is already deleted here, yet its socket must still exist to receive the
        // reply.
        QVERIFY(socket);

        QVERIFY(FakeSite::waitUntil([&] { return recorder->messages.size() == 2; }));
        // The headers arrive first and give 324, the page follows and gives 323.
        QCOMPARE(recorder->messages,
                 (QStringList{"(324) Error - The download watchlist window has been closed.",
                              "(323) Error - The download watchlist window has been closed."}));
        QVERIFY(FakeSite::waitUntil([&] {
            WindowDriver::deleteClosedWindows();
            return !socket;
        }));
        QTest::qWait(100);
        // Only the first row was requested. 223456789012 would have shown up during the short
        // wait.
        QCOMPARE(itemRequests().size(), 1);
        QVERIFY(column("select ID from auctions").isEmpty());
        if (newerImport) {
            QVERIFY(newer->ebayMotors);
            QCOMPARE(newer->socketCounter, 0);
        }
    }

    // The window closed before the page came: the first item is still remembered, then the scan ends.
    void windowClosedBeforeThePage()
    {
        downloadWatchListItemsWindow *window = newWindow<downloadWatchListItemsWindow>();
        application.aliasDownloadWatchListWindow = window;
        window->Close();
        watchlistSocket socket;
        // The page is handed to the socket directly, so no sign-in, route or network request takes
        // part.
        socket.Event_PageReceived(QString(), 200, InternetHeaders(),
                                  QString::fromLatin1(watchListPage({"41", "42"})));
        QVERIFY(FakeSite::waitUntil([&] { return recorder->messages.size() == 2; }));
        QCOMPARE(recorder->messages,
                 (QStringList{"(320) The download watchlist window is closed.",
                              "(321) Error - The download watchlist window has been closed."}));
        // 41 is written before the closed window is noticed with message 320. The scan then ends
        // with 321, and 42 is never reached.
        QCOMPARE(column("select ID from myEBay"), QStringList{"41"});
    }
};

QTEST_MAIN(test_watchlistImport)
#include "test_watchlistImport.moc"
