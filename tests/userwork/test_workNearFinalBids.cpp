// What the user asks for while a snipe's final bid is about to leave: a log export, a
// refresh run, a saved search, the item window's Update, a watch-list import, deletes that
// reload lists. Each runs off the event loop or waits until the bid is out, so the bid leaves at
// its moment; then it completes, whole and in order. A bid is near here as the program sees it:
// the snipe's final timer armed and the test clock stopped a second before its moment. Work that
// runs off the loop is shown by holding the workers (offLoop::holdWorkers): what waits there
// never runs on the loop.
#include "SaveDialogRecorder.h"
#include "WindowDriver.h"
#include "core/app.h"
#include "core/updatingTimer.h"
#include "listCells.h"
#include "platform/BevelButton.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "platform/Timer.h"
#include "platform/offLoop.h"
#include "programTest.h"
#include "siteFixtures.h"
#include "snipeFixture.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/snipeMoment.h"
#include "store/auctionDatabase.h"
#include "ui/downloads/updateWindow.h"
#include "ui/main/clearConfirmWindow.h"
#include "ui/main/mainWindow.h"
#include "ui/main/snipeLogExport.h"
#include "ui/searches/clearNewSearchWindow.h"
#include "ui/searches/newSearchWindow.h"
#include "ui/searches/performSearchWindow.h"
#include "ui/snipes/itemWindow.h"
#include "ui/watchlist/downloadWatchListItemsWindow.h"
#include "ui/watchlist/watchlistSocket.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
const QString sniped = QStringLiteral("110000000001");
const QString tracked = QStringLiteral("120000000001");
const QString trackedToo = QStringLiteral("120000000002");
const QString exported = QStringLiteral("130000000001");
const QString motorsItem = QStringLiteral("556677889900");

// An item page of the US site for the item.
FakeReply itemPage(const QString &item)
{
    return FakeReply::page(sitePage("us-newer.html", "123456789012", item).toUtf8());
}

// A US results page announcing `total` listings: 50 listings of their own item numbers.
FakeReply resultsPage(int total)
{
    QByteArray page = "<html><body><span class=\"listingscnt\">  " + QByteArray::number(total) +
                      "listings</span><div id=\"mainContent\">";
    for (int n = 0; n < 50; ++n)
        page += "<div class=\"lvpicinner\"><a href=\"http://www.ebay.com/itm/Item/" +
                QByteArray::number(140000000000LL + n) + "?pt=1\"><div class=\"alt\">Item " +
                QByteArray::number(n) + "</a><div class=\"g-b\">$1.00</div></div class>";
    return FakeReply::page(page + "</div></body></html>");
}
} // namespace

class test_workNearFinalBids : public snipeTest
{
    Q_OBJECT

    QTemporaryDir folder;

    app &program() { return *corvane->application; }
    auctionDatabase &db() { return *program().auctionDB; }
    mainWindow &main() { return *program().aliasMainWindow; }
    int count(const QString &select) { return int(corvane->rows(select).size()); }

    qint64 bidMomentMs = 0;
    Ref<biddingClass> armed;

    // A snipe whose final bid is near: its final timer armed, its bid held ready to go, and the
    // clock stopped a second before its moment.
    void holdABidNear()
    {
        armABid();
        bringTheBidNear();
    }

    // The snipe up to its final timer, its moment half a minute ahead: no bid is near yet.
    void armABid()
    {
        corvane->routeRoad(sniped, "1", "you're the high bidder");
        const QString moment = snipeFixture::momentIn(60);
        bidMomentMs = snipeMoment::instantMs(moment);
        armed = corvane->snipeUpToFinalTimer(sniped, moment);
        QVERIFY(armed);
        QVERIFY(!afterFinalBids::finalBidNear());
    }

    void bringTheBidNear()
    {
        snipeFixture::moveClockTo(bidMomentMs - 1000);
        QVERIFY(FakeSite::waitUntil([&] { return armed->secondSocket && armed->secondSocket->Held(); }));
        QVERIFY(afterFinalBids::finalBidNear());
    }

    // The bid's moment comes: it leaves on time.
    void letTheBidGo()
    {
        QCOMPARE(corvane->runSnipe(sniped), QString("2"));
        QCOMPARE(corvane->finalBidTiming(sniped), QString());
    }

    void addTracked(const QString &item)
    {
        db().SqlExecute("insert into auctions (ID, title) values (?, 'old title')", {item});
    }

    QString titleOf(const QString &item)
    {
        const QList<QStringList> rows = corvane->rows("select title from auctions where ID = ?", {item});
        return rows.isEmpty() ? QString() : rows.first().first();
    }

    // `rows` log rows of the exported snipe among another's.
    void addExportedLog(int rows)
    {
        db().SqlExecute("insert into completedSnipes (auctionID, price, result) values (?, '5.00', '2')",
                        {exported});
        db().SqlExecute("begin");
        for (int n = 0; n < rows; ++n) {
            db().SqlExecute(
                "insert into snipeLogData (currentSnipeID, description, endOfBidTime) values (?, ?, ?)",
                {exported, QStringLiteral("step %1").arg(n), "3792297600.0"});
            if (n % 3 == 0)
                db().SqlExecute(
                    "insert into snipeLogData (currentSnipeID, description) values ('1', 'other')");
        }
        db().SqlExecute("commit");
    }

    // Export Log of the exported snipe to `path`, as the user gives it.
    void exportLog(const QString &path, SaveDialogRecorder &dialog)
    {
        main().TabPanel1->setValue(1);
        main().loadCompletedSnipes();
        ListBox &completed = *main().completedSnipesBox;
        for (int row = 0; row < completed.ListCount(); ++row) {
            if (completed.Cell(row, 0).trimmed() == exported)
                QVERIFY(WindowDriver::clickRow(&completed, row));
        }
        QCOMPARE(completed.ListIndex() >= 0 ? completed.Cell(completed.ListIndex(), 0).trimmed() : QString(),
                 exported);
        dialog.nextAnswer = FolderItem(path);
        QVERIFY(WindowDriver::click(main().exportLogButton));
    }

    // The exported file holds the `rows` log rows of the snipe, in order, and its end.
    void checkExported(const QString &path, int rows)
    {
        QVERIFY(FakeSite::waitUntil([&] { return QFile::exists(path); }));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QStringList steps;
        for (const QRegularExpressionMatch &step :
             QRegularExpression("<description>(.*)</description>").globalMatch(text))
            steps << step.captured(1);
        QStringList expected;
        for (int n = 0; n < rows; ++n)
            expected << QStringLiteral("step %1").arg(n);
        QCOMPARE(steps, expected);
        QCOMPARE(text.count("<endOfBidTime>Sunday, March 3, 2024 8:00:00 AM</endOfBidTime>"), rows);
        QVERIFY(text.endsWith("</snipeLogInformation>\n"));
        QVERIFY(corvane->messages().messages.isEmpty());
    }

    // Some work has been handed to the held workers.
    static bool workHeld()
    {
        return FakeSite::waitUntil([] { return offLoop::heldWork() > 0; });
    }

    // Manage > Delete All on a tab of the main window, answered Yes.
    void deleteAllOnTab(int tab)
    {
        main().TabPanel1->setValue(tab);
        QVERIFY(WindowDriver::activate(&main()));
        QVERIFY(WindowDriver::chooseMenu("ManageDeleteAll"));
        const QList<clearConfirmWindow *> asked = WindowDriver::openWindowsOf<clearConfirmWindow>();
        QCOMPARE(asked.size(), 1);
        QVERIFY(WindowDriver::click(asked.first()->PushButton2));
    }

    // What the auction list shows: every cell and the price's alignment, row by row.
    QStringList shownAuctions()
    {
        const ListBox &list = *main().auctionsBox;
        QStringList rows;
        for (int row = 0; row < list.ListCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 10; ++column)
                cells << list.Cell(row, column);
            rows << cells.join(u'|') + u'|' + QString::number(list.CellAlignment(row, 4));
        }
        return rows;
    }

    // Where the first request from `from` on whose address holds `part` stands in the site's
    // log; -1 if none came.
    int firstRequestTo(const QString &part, int from = 0)
    {
        const QList<FakeRequest> requests = corvane->site.requests();
        for (int n = from; n < requests.size(); ++n) {
            if (requests[n].url.contains(part))
                return n;
        }
        return -1;
    }

    int requestsTo(const QString &part)
    {
        int found = 0;
        for (const FakeRequest &request : corvane->site.requests())
            found += request.url.contains(part) ? 1 : 0;
        return found;
    }

  private slots:
    void init()
    {
        initOnStoppedClock();
        for (const char *table : {"auctions", "searches", "searchItems", "myEBay", "folders"})
            db().SqlExecute(QStringLiteral("delete from ") + QLatin1String(table));
    }

    void cleanup()
    {
        // A row that failed while a bid was near may have left work put off until none is: it
        // runs now, not amid the next row's setup.
        if (QTest::currentTestFailed()) {
            corvane->reset();
            snipeFixture::runFor(2 * afterFinalBids::retryMs);
        }
        offLoop::holdWorkers(false);
        for (Window *open : Window::openWindows()) {
            if (open != program().aliasMainWindow)
                open->Close();
        }
        program().myWatchlistSocket.reset();
        WindowDriver::deleteClosedWindows();
    }

    // 1,200 rows of one snipe among another's: the export reads them in slices, after the bid.
    void logExportWaitsForTheBidAndIsWhole()
    {
        addExportedLog(1200);
        holdABidNear();
        SaveDialogRecorder dialog;
        const QString path = folder.filePath("export.txt");
        exportLog(path, dialog);
        snipeFixture::runFor(300);
        QVERIFY(!QFile::exists(path));
        letTheBidGo();
        checkExported(path, 1200);
    }

    // An export under way when a bid comes near: its first slice held at the worker, as many
    // rows as it reads ahead read meanwhile. Those are written; the rest is read only once the
    // bid is out.
    void logExportUnderWayStandsBackForTheBid()
    {
        const int rows = snipeLogExport::rowsPerSlice + snipeLogExport::rowsAhead + 100;
        addExportedLog(rows);
        offLoop::holdWorkers(true);
        SaveDialogRecorder dialog;
        const QString path = folder.filePath("under way.txt");
        exportLog(path, dialog);
        QVERIFY(workHeld());
        holdABidNear();
        offLoop::holdWorkers(false);
        // Long enough for every slice to be written several times over, had it been read.
        QVERIFY(!FakeSite::waitUntil([&] { return QFile::exists(path); }, 1500));
        letTheBidGo();
        checkExported(path, rows);
    }

    // The page is read, but stored (and the next one asked for) only once the bid is out.
    void refreshStoresItsPagesAfterTheBid()
    {
        addTracked(tracked);
        addTracked(trackedToo);
        // The run's first request, for the last row, names the path with one slash.
        corvane->site.route("GET", "www.ebay.com/itm/" + trackedToo, itemPage(trackedToo));
        corvane->site.route("GET", "www.ebay.com/itm//" + tracked, itemPage(tracked));
        holdABidNear();

        program()._ManageUpdateAuctions_Action();
        const QPointer<updateWindow> window = program().aliasUpdateWindow;
        QVERIFY(window);
        QVERIFY(corvane->site.waitForRequest([](const FakeRequest &r) { return r.url.contains("/itm/"); }));
        snipeFixture::runFor(300);
        QCOMPARE(titleOf(trackedToo), QString("old title"));
        QCOMPARE(requestsTo("/itm/"), 1);
        letTheBidGo();

        QVERIFY(FakeSite::waitUntil([&] { return window->finishTimer->Mode() == 1; }));
        QCOMPARE(window->LblStatus->Text(), QString("Finished Updating Auctions"));
        QCOMPARE(titleOf(trackedToo), QString("Vintage Brass Ship Compass"));
        QCOMPARE(titleOf(tracked), QString("Vintage Brass Ship Compass"));
    }

    void searchStoresItsPagesAfterTheBid()
    {
        db().SqlExecute("insert into searches (ID, keywords, tracker) values ('1', 'lens', 'N')");
        corvane->site.route("GET", "www.ebay.com/sch/_W0QQ_fromZR46", resultsPage(60));
        holdABidNear();

        const QPointer<performSearchWindow> window = newWindow<performSearchWindow>();
        program().aliasPerformSearchWindow = window;
        window->startAllSearches();
        QVERIFY(corvane->site.waitForRequest([](const FakeRequest &r) { return r.url.contains("/sch/"); }));
        snipeFixture::runFor(300);
        QCOMPARE(count("select ID from searchItems"), 0);
        QCOMPARE(requestsTo("/sch/"), 1);
        letTheBidGo();

        QVERIFY(FakeSite::waitUntil([&] { return window->finishTimer->Mode() == 1; }));
        QCOMPARE(window->LblStatus->Text(), QString("Finished searching auction site."));
        QCOMPARE(requestsTo("/sch/"), 2);
        QCOMPARE(count("select ID from searchItems"), 50);
    }

    void itemWindowUpdatesAfterTheBid()
    {
        addTracked(tracked);
        corvane->site.route("GET", "www.ebay.com/itm/" + tracked, itemPage(tracked));
        main().TabPanel1->setValue(0);
        main().showTable();
        QVERIFY(WindowDriver::clickRow(main().auctionsBox, 0));
        QVERIFY(WindowDriver::click(main().openItemButton));
        const QList<itemWindow *> opened = WindowDriver::openWindowsOf<itemWindow>();
        QCOMPARE(opened.size(), 1);
        holdABidNear();

        QVERIFY(WindowDriver::click(opened.first()->updateButton));
        QVERIFY(corvane->site.waitForRequest([](const FakeRequest &r) { return r.url.contains("/itm/"); }));
        snipeFixture::runFor(300);
        QCOMPARE(titleOf(tracked), QString("old title"));
        QVERIFY(corvane->messages().messages.isEmpty());
        letTheBidGo();

        QVERIFY(FakeSite::waitUntil([&] { return !corvane->messages().messages.isEmpty(); }));
        QCOMPARE(corvane->messages().messages, QStringList{"(133) The auction has been updated."});
        QCOMPARE(titleOf(tracked), QString("Vintage Brass Ship Compass"));
    }

    // Open while a bid is near: the item window opens once the bid is out, on the row chosen.
    void itemWindowOpensAfterTheBid()
    {
        addTracked(tracked);
        addTracked(trackedToo);
        main().TabPanel1->setValue(0);
        main().showTable();
        QVERIFY(WindowDriver::clickRow(main().auctionsBox, rowOf(main().auctionsBox, trackedToo)));
        holdABidNear();

        QVERIFY(WindowDriver::click(main().openItemButton));
        QVERIFY(WindowDriver::clickRow(main().auctionsBox, rowOf(main().auctionsBox, tracked)));
        snipeFixture::runFor(300);
        QVERIFY(WindowDriver::openWindowsOf<itemWindow>().isEmpty());
        letTheBidGo();

        QVERIFY(FakeSite::waitUntil([] { return !WindowDriver::openWindowsOf<itemWindow>().isEmpty(); }));
        const QList<itemWindow *> opened = WindowDriver::openWindowsOf<itemWindow>();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first()->ID, trackedToo);
    }

    void watchListItemsAreStoredAfterTheBid()
    {
        const QPointer<downloadWatchListItemsWindow> window = newWindow<downloadWatchListItemsWindow>();
        program().aliasDownloadWatchListWindow = window;
        holdABidNear();

        program().myWatchlistSocket = makeRef<watchlistSocket>();
        program().myWatchlistSocket->Event_PageReceived(
            QString(), 200, InternetHeaders(),
            "<script>var items=[{\"entryId\":41,\"t\":1},\n{\"entryId\":42,\"t\":1}];</script>");
        snipeFixture::runFor(300);
        QCOMPARE(count("select ID from myEBay"), 0);
        QCOMPARE(window->auctionsBox->ListCount(), 0);
        letTheBidGo();

        QVERIFY(FakeSite::waitUntil([&] { return count("select ID from myEBay") == 2; }));
        QCOMPARE(corvane->rows("select ID from myEBay"), (QList<QStringList>{{"41"}, {"42"}}));
    }

    // A watch-list import asked for while a bid is near sends nothing until the bid is out; one
    // under way takes up an answer that comes meanwhile only then: its next request, and the
    // window it opens, wait too, also after an eBay Motors page that comes empty or fails.
    void watchListImportStandsBackForTheBid_data()
    {
        QTest::addColumn<QString>("answering");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("motorsPage"); // "comes", "empty" or "fails"
        const QString signInPage = "www.ebay.com/ws/eBayISAPI.dll";
        const QString motorsPage = "GET www.ebay.com/ebaymotors/ws/eBayISAPI.dll";
        const QString nextItemPage = "www.ebay.com/itm//" + tracked;
        QTest::newRow("asked for") << "" << signInPage << "comes";
        QTest::newRow("its sign-in page comes") << "GET " + signInPage << "signin.ebay.com/ws/eBayISAPI.dll"
                                                << "comes";
        QTest::newRow("its signed-in page comes") << "POST signin.ebay.com/ws/eBayISAPI.dll"
                                                  << "www.ebay.com/myb/WatchList"
                                                  << "comes";
        QTest::newRow("an item page sending it to eBay Motors comes")
            << "GET www.ebay.com/itm//" + motorsItem << "www.ebay.com/ebaymotors/"
            << "comes";
        QTest::newRow("its eBay Motors page comes empty") << motorsPage << nextItemPage << "empty";
        QTest::newRow("its eBay Motors page fails") << motorsPage << nextItemPage << "fails";
    }

    void watchListImportStandsBackForTheBid()
    {
        QFETCH(QString, answering);
        QFETCH(QString, next);
        QFETCH(QString, motorsPage);
        armABid();
        FakeSite &site = corvane->site;
        program().myEbayUrl = "https://www.ebay.com/myb/WatchList#WatchListContainer";
        const QString motorsAddress =
            "https://www.ebay.com/ebaymotors/ws/eBayISAPI.dll?ViewItem&item=" + motorsItem;
        const FakeReply motorsReply = motorsPage == "fails" ? FakeReply::reset()
                                      : motorsPage == "empty"
                                          ? FakeReply::page("")
                                          : FakeReply::page(sitePage("motors.html").toUtf8());
        // The import's road, after the snipe's own sign-in: a watch list of an eBay Motors item
        // and another.
        const QList<std::pair<QString, FakeReply>> road = {
            {"GET www.ebay.com/ws/eBayISAPI.dll", FakeReply::page("<form></form>")},
            {"POST signin.ebay.com/ws/eBayISAPI.dll", FakeReply::page("<html>My eBay</html>")},
            {"POST www.ebay.com/myb/WatchList",
             FakeReply::page("<script>var items=[{\"entryId\":" + motorsItem.toUtf8() +
                             ",\"t\":1},\n{\"entryId\":" + tracked.toUtf8() + ",\"t\":1}];</script>")},
            {"GET www.ebay.com/itm//" + motorsItem,
             FakeReply::page("").header("Location", motorsAddress.toUtf8())},
            {"GET www.ebay.com/ebaymotors/ws/eBayISAPI.dll", motorsReply},
            {"GET www.ebay.com/itm//" + tracked, itemPage(tracked)}};
        for (auto [step, reply] : road) {
            // That answer waits at the site until the bid is near.
            if (step == answering)
                reply.waitFor("answer");
            site.route(step.section(' ', 0, 0), step.section(' ', 1), reply);
        }
        const int from = int(site.requests().size());
        if (!answering.isEmpty()) {
            program()._ManageDownloadWatchlist_Action();
            QVERIFY(FakeSite::waitUntil([&] { return site.waitingAt("answer") == 1; }));
            bringTheBidNear();
            site.openGate("answer");
        } else {
            bringTheBidNear();
            program()._ManageDownloadWatchlist_Action();
        }
        snipeFixture::runFor(300);
        QCOMPARE(firstRequestTo(next, from), -1);
        letTheBidGo();

        QVERIFY(FakeSite::waitUntil([&] {
            const downloadWatchListItemsWindow *window = program().aliasDownloadWatchListWindow;
            return window && window->finishTimer->Mode() == 1;
        }));
        QCOMPARE(program().aliasDownloadWatchListWindow->LblStatus->Text(), QString("Download Finished"));
        QCOMPARE(count("select ID from auctions where ID = '" + motorsItem + "'"),
                 motorsPage == "comes" ? 1 : 0);
        QCOMPARE(count("select ID from auctions where ID = '" + tracked + "'"), 1);
        QVERIFY(firstRequestTo(next, from) > firstRequestTo("https://offer.ebay.com/ws/eBayISAPI.dll", from));
    }

    // No bid near: each page is read on a worker, the loop turning meanwhile; what it gave is
    // stored once the worker is done.
    void readersRunOffTheLoop_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("item page of a refresh") << "item";
        QTest::newRow("eBay Motors page of a refresh") << "motors";
        QTest::newRow("results page of a search") << "search";
        QTest::newRow("watch-list page") << "watch list";
    }

    void readersRunOffTheLoop()
    {
        QFETCH(QString, page);
        std::function<bool()> stored;
        offLoop::holdWorkers(true);
        if (page == "item" || page == "motors") {
            const QString item = page == "item" ? tracked : motorsItem;
            addTracked(item);
            corvane->site.route("GET", "www.ebay.com/itm/" + item,
                                page == "item" ? itemPage(item)
                                               : FakeReply::page("").header(
                                                     "Location", "https://www.ebay.com/ebaymotors/ws/"
                                                                 "eBayISAPI.dll?ViewItem&item=556677889900"));
            corvane->site.route("GET", "www.ebay.com/ebaymotors/ws/eBayISAPI.dll",
                                FakeReply::page(sitePage("motors.html").toUtf8()));
            program()._ManageUpdateAuctions_Action();
            stored = [this, item] { return titleOf(item) != "old title"; };
        } else if (page == "search") {
            db().SqlExecute("insert into searches (ID, keywords, tracker) values ('1', 'lens', 'N')");
            corvane->site.route("GET", "www.ebay.com/sch/_W0QQ_fromZR46", resultsPage(50));
            const QPointer<performSearchWindow> window = newWindow<performSearchWindow>();
            program().aliasPerformSearchWindow = window;
            window->startAllSearches();
            stored = [this] { return count("select ID from searchItems") == 50; };
        } else {
            program().aliasDownloadWatchListWindow = newWindow<downloadWatchListItemsWindow>();
            program().myWatchlistSocket = makeRef<watchlistSocket>();
            program().myWatchlistSocket->Event_PageReceived(
                QString(), 200, InternetHeaders(),
                "<script>var items=[{\"entryId\":41,\"t\":1},\n{\"entryId\":42,\"t\":1}];</script>");
            stored = [this] { return count("select ID from myEBay") == 2; };
        }
        QVERIFY(workHeld());
        snipeFixture::runFor(200);
        QVERIFY(!stored());
        offLoop::holdWorkers(false);
        QVERIFY(FakeSite::waitUntil(stored));
    }

    // A page of megabytes takes milliseconds to decode: it comes as an event once a worker has.
    void largePageIsDecodedOffTheLoop()
    {
        const QString text = QString(700 * 1024, u'x') + QStringLiteral("caf\u00e9 \u20ac");
        corvane->site.route(
            "GET", "www.ebay.com/large",
            FakeReply::page(text.toUtf8()).header("Content-Type", "text/html; charset=utf-8"));
        HTTPSecureSocket socket;
        QString received;
        socket.onPageReceived = [&](const QString &, int, const InternetHeaders &, const QString &content) {
            received = content;
        };
        offLoop::holdWorkers(true);
        socket.Get("https://www.ebay.com/large");
        QVERIFY(workHeld());
        snipeFixture::runFor(100);
        QVERIFY(received.isEmpty());
        offLoop::holdWorkers(false);
        QVERIFY(FakeSite::waitUntil([&] { return !received.isEmpty(); }));
        QCOMPARE(received, text);
    }

    // An automatic update due while a bid is near opens its window once the bid is out.
    void automaticUpdateWaitsForTheBid()
    {
        program().updateWindowOpen = "F";
        program().performSearch = "N";
        holdABidNear();
        updatingTimer update;
        update.Event_Action();
        snipeFixture::runFor(300);
        QVERIFY(!program().aliasUpdateWindow);
        letTheBidGo();
        QVERIFY(FakeSite::waitUntil([&] { return program().aliasUpdateWindow; }));
    }

    // Clear All while the bid of a tracked auction is near: the deletes wait, but its snipe goes
    // at once, and no bid is placed on an auction the user removed.
    void clearAllLetsTheSnipesOfItsAuctionsGo()
    {
        addTracked(sniped);
        addTracked(tracked);
        holdABidNear();
        deleteAllOnTab(0);
        QCOMPARE(program().liveSnipeCount(), 0);

        snipeFixture::moveClockTo(bidMomentMs + 500);
        QVERIFY(FakeSite::waitUntil([&] { return count("select ID from auctions") == 0; }));
        QVERIFY(corvane->finalBids(sniped).isEmpty());
    }

    // Clear All while a bid is near, as the tracked auctions' own snipes come due: their snipes
    // go at once, rows and live snipes, and nothing run before the deletes arms one again: a
    // released group snipe's group moving on, the snipes scheduled again (Update Time, a new or
    // edited snipe), the bid groups scheduled again (a group added or edited).
    void clearAllNeverArmsItsSnipesAgain_data()
    {
        QTest::addColumn<QString>("meanwhile");
        // A group of its own in each row: a row that fails leaves nothing of its group to the next.
        QTest::addColumn<QString>("group");
        QTest::newRow("a released group snipe's group moves on") << ""
                                                                 << "7";
        QTest::newRow("the snipes scheduled again") << "snipes"
                                                    << "8";
        QTest::newRow("the bid groups scheduled again") << "groups"
                                                        << "9";
    }

    void clearAllNeverArmsItsSnipesAgain()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, group);
        // The group bids on `tracked` a second after the near bid, then would on `trackedToo` a
        // second later; `later` has a snipe of its own half a minute after.
        const QString later = QStringLiteral("120000000003");
        for (const QString &item : {tracked, trackedToo, later}) {
            addTracked(item);
            corvane->routeRoad(item, "1", "you're the high bidder");
        }
        db().SqlExecute("insert into bidGroups (ID, description, price, difference, hasWinner) values "
                        "(?, 'Lenses', '20.00', '10', '')",
                        {group});
        db().SqlExecute(
            "insert into BidGroupItems (bidGroupID, auctionID, auctionStatus, endingTime) values "
            "(?, ?, 'O', ?), (?, ?, 'O', ?)",
            {group, tracked, snipeFixture::momentIn(71), group, trackedToo, snipeFixture::momentIn(72)});
        corvane->addPendingSnipe(tracked, snipeFixture::momentIn(61), "20.00", group);
        corvane->addPendingSnipe(later, snipeFixture::momentIn(91));
        holdABidNear();
        const Ref<biddingClass> grouped = liveSnipeOf(program(), tracked);
        QVERIFY(grouped);
        QVERIFY(FakeSite::waitUntil([&] { return grouped->action == bidStep::finalReply; }));
        snipeFixture::moveClockTo(bidMomentMs - 800);
        const QStringList laterSteps = corvane->stepsOf(later);

        const auto live = [this] {
            QStringList items;
            program().forEachLiveSnipe(
                [&](const Ref<biddingClass> &snipe) { items << snipe->currentSnipeID; });
            return items;
        };
        deleteAllOnTab(0);
        QCOMPARE(live(), QStringList{sniped});
        if (meanwhile == "snipes")
            program().loadSnipeBids();
        else if (meanwhile == "groups")
            program().loadBidGroups();
        QCOMPARE(live(), QStringList{sniped});

        letTheBidGo();
        QCOMPARE(live(), QStringList());
        QVERIFY(FakeSite::waitUntil([&] { return count("select ID from auctions") == 0; }));
        snipeFixture::runFor(300);
        QCOMPARE(live(), QStringList());
        QCOMPARE(corvane->stepsOf(trackedToo), QStringList());
        QCOMPARE(corvane->stepsOf(later), laterSteps);
        QCOMPARE(corvane->result(tracked), QString("9"));
        for (const QString &item : {tracked, trackedToo, later})
            QVERIFY(corvane->finalBids(item).isEmpty());
    }

    // The lists that show what a command deleted are refilled once the bid is out. The rows go
    // at once, but for the Delete All commands that walk every tracked auction or every result.
    void listsAfterDeletesWaitForTheBid_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("deletedAtOnce");
        QTest::newRow("a bid group deleted") << "bid group" << true;
        QTest::newRow("Clear All of the searches") << "searches" << true;
        QTest::newRow("a folder deleted") << "folder" << true;
        QTest::newRow("Clear All of the auctions") << "auctions" << false;
        QTest::newRow("Delete All of the new results") << "new results" << false;
    }

    void listsAfterDeletesWaitForTheBid()
    {
        QFETCH(QString, command);
        QFETCH(bool, deletedAtOnce);
        db().SqlExecute("delete from bidGroups");
        db().SqlExecute("insert into bidGroups (ID, description) values ('1', 'Lenses'), ('2', 'Clocks')");
        db().SqlExecute("insert into searches (ID, keywords) values ('1', 'lens'), ('2', 'clock')");
        db().SqlExecute("insert into folders (ID, folderName) values ('11', 'Gifts'), ('12', 'Later')");
        db().SqlExecute("insert into searchItems (ID, title, newflag, auctionStatus) values "
                        "('140000000001', 'Lens', 'N', '0'), ('140000000002', 'Clock', 'N', '0')");
        addTracked(tracked);
        addTracked(trackedToo);
        main().showBidGroups();
        main().loadSearches();
        main().loadFolders();
        main().loadFolderChoices();
        main().TabPanel1->setValue(0);
        main().showTable();
        const QPointer<newSearchWindow> results = newWindow<newSearchWindow>();
        program().aliasNewSearchWindow = results;
        const QHash<QString, std::pair<ListBox *, QString>> shown = {
            {"bid group", {main().bidGroupsBox, "bidGroups"}},
            {"searches", {main().searchesBox, "searches"}},
            {"folder", {main().foldersChoiceBox, "folders"}},
            {"auctions", {main().auctionsBox, "auctions"}},
            {"new results", {results->ListBox1, "searchItems"}}};
        const auto [list, table] = shown.value(command);
        QCOMPARE(list->ListCount(), 2);
        holdABidNear();

        if (command == "bid group") {
            main().TabPanel1->setValue(2);
            QVERIFY(WindowDriver::clickRow(main().bidGroupsBox, 0));
            QVERIFY(WindowDriver::click(main().bidGroupsDeleteButton));
        } else if (command == "folder") {
            main().TabPanel1->setValue(4);
            QVERIFY(WindowDriver::clickRow(main().foldersChoiceBox, 0));
            QVERIFY(WindowDriver::click(main().deleteFolderButton));
        } else if (command == "new results") {
            QVERIFY(WindowDriver::activate(results));
            QVERIFY(WindowDriver::chooseMenu("ManageDeleteAll"));
            const QList<clearNewSearchWindow *> asked = WindowDriver::openWindowsOf<clearNewSearchWindow>();
            QCOMPARE(asked.size(), 1);
            QVERIFY(WindowDriver::click(asked.first()->PushButton2));
        } else {
            deleteAllOnTab(command == "searches" ? 3 : 0);
        }
        const int left = command == "bid group" || command == "folder" ? 1 : 0;
        QCOMPARE(count("select ID from " + table), deletedAtOnce ? left : 2);
        snipeFixture::runFor(300);
        QCOMPARE(count("select ID from " + table), deletedAtOnce ? left : 2);
        QCOMPARE(list->ListCount(), 2);
        letTheBidGo();

        QVERIFY(FakeSite::waitUntil([&] { return list->ListCount() == left; }));
        QCOMPARE(count("select ID from " + table), left);
    }

    // The tracking list filled in slices ends as a whole fill of it would: over several slices,
    // a record that is no item number dropped; filled once more when an auction changed after
    // its slice was read and the list was asked for again; and never over a view chosen since.
    void listInSlicesEndsAsAWholeFill_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("nothing") << QString();
        QTest::newRow("an auction stored, the list asked for again") << "stored";
        QTest::newRow("another view chosen") << "view";
    }

    void listInSlicesEndsAsAWholeFill()
    {
        QFETCH(QString, meanwhile);
        main().showTable();
        db().SqlExecute("begin");
        for (int n = 0; n < 250; ++n)
            db().SqlExecute("insert into auctions (ID, title, price, endingTime) values (?, ?, '5.00', ?)",
                            {QString::number(150000000000LL + n), QStringLiteral("listing %1").arg(n),
                             snipeFixture::momentIn(3600 + n % 7 * 60)});
        db().SqlExecute("insert into auctions (ID, title) values ('x1', 'no item number')");
        db().SqlExecute("commit");

        main().showTableInSlices();
        // The first slice reads the first auctions.
        QCoreApplication::processEvents();
        if (meanwhile == "stored") {
            db().SqlExecute("update auctions set title = 'changed' where ID = '150000000000'");
            main().showTableInSlices();
        } else if (meanwhile == "view") {
            main().showOpenItems();
            const QStringList chosen = shownAuctions();
            snipeFixture::runFor(300);
            QCOMPARE(shownAuctions(), chosen);
            return;
        }
        QVERIFY(FakeSite::waitUntil([&] {
            return items(main().auctionsBox, 1).contains(meanwhile == "stored" ? "changed" : "listing 0");
        }));
        QCOMPARE(count("select ID from auctions where ID = 'x1'"), 0);
        const QStringList sliced = shownAuctions();
        QCOMPARE(sliced.size(), 250);
        main().showTable();
        QCOMPARE(sliced, shownAuctions());
    }
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    test_workNearFinalBids test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_workNearFinalBids.moc"
