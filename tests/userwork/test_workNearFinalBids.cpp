// What the user asks for while a snipe's final bid is about to leave (D44): a log export, a
// refresh run, a saved search, the item window's Update, a watch-list import, deletes that
// reload lists. Each runs off the event loop or waits until the bid is out, so the bid leaves at
// its moment; then it completes, whole and in order. A bid is near here as the program sees it:
// the snipe's final timer armed and the test clock stopped a second before its moment.
#include "SaveDialogRecorder.h"
#include "WindowDriver.h"
#include "core/app.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "platform/Timer.h"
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

    // A snipe whose final bid is near: its final timer armed, its bid held ready to go, and the
    // clock stopped a second before its moment.
    void holdABidNear()
    {
        corvane->routeRoad(sniped, "1", "you're the high bidder");
        const QString moment = snipeFixture::momentIn(60);
        const Ref<biddingClass> snipe = corvane->snipeUpToFinalTimer(sniped, moment);
        QVERIFY(snipe);
        snipeFixture::stopClockAt(snipeMoment::instantMs(moment) - 1000);
        QVERIFY(FakeSite::waitUntil([&] { return snipe->secondSocket && snipe->secondSocket->Held(); }));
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
        db().SqlExecute("insert into completedSnipes (auctionID, price, result) values (?, '5.00', '2')",
                        {exported});
        db().SqlExecute("begin");
        for (int n = 0; n < 1200; ++n) {
            db().SqlExecute("insert into snipeLogData (currentSnipeID, description, endOfBidTime) values (?, ?, ?)",
                            {exported, QStringLiteral("step %1").arg(n), "3792297600.0"});
            if (n % 3 == 0)
                db().SqlExecute("insert into snipeLogData (currentSnipeID, description) values ('1', 'other')");
        }
        db().SqlExecute("commit");
        holdABidNear();
        // The list as the snipe's start left it: the exported snipe and the running one.
        main().TabPanel1->setValue(1);
        ListBox &completed = *main().completedSnipesBox;
        for (int row = 0; row < completed.ListCount(); ++row) {
            if (completed.Cell(row, 0).trimmed() == exported)
                QVERIFY(WindowDriver::clickRow(&completed, row));
        }
        QCOMPARE(completed.ListIndex() >= 0 ? completed.Cell(completed.ListIndex(), 0).trimmed() : QString(),
                 exported);

        SaveDialogRecorder dialog;
        const QString path = folder.filePath("export.txt");
        dialog.nextAnswer = FolderItem(path);
        QVERIFY(WindowDriver::click(main().exportLogButton));
        snipeFixture::runFor(300);
        QVERIFY(!QFile::exists(path));
        letTheBidGo();

        QVERIFY(FakeSite::waitUntil([&] { return QFile::exists(path); }));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QStringList steps;
        for (const QRegularExpressionMatch &step :
             QRegularExpression("<description>(.*)</description>").globalMatch(text))
            steps << step.captured(1);
        QStringList expected;
        for (int n = 0; n < 1200; ++n)
            expected << QStringLiteral("step %1").arg(n);
        QCOMPARE(steps, expected);
        QCOMPARE(text.count("<endOfBidTime>Sunday, March 3, 2024 8:00:00 AM</endOfBidTime>"), 1200);
        QVERIFY(text.endsWith("</snipeLogInformation>\n"));
        QVERIFY(corvane->messages().messages.isEmpty());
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

    // The rows go at once; the lists that show them are refilled once the bid is out.
    void listsAfterDeletesWaitForTheBid_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("a bid group deleted") << "bid group";
        QTest::newRow("Clear All of the searches") << "searches";
        QTest::newRow("a folder deleted") << "folder";
    }

    void listsAfterDeletesWaitForTheBid()
    {
        QFETCH(QString, command);
        db().SqlExecute("delete from bidGroups");
        db().SqlExecute("insert into bidGroups (ID, description) values ('1', 'Lenses'), ('2', 'Clocks')");
        db().SqlExecute("insert into searches (ID, keywords) values ('1', 'lens'), ('2', 'clock')");
        db().SqlExecute("insert into folders (ID, folderName) values ('11', 'Gifts'), ('12', 'Later')");
        main().showBidGroups();
        main().loadSearches();
        main().loadFolders();
        main().loadFolderChoices();
        ListBox *list = command == "bid group" ? main().bidGroupsBox
                        : command == "searches" ? main().searchesBox
                                                : main().foldersChoiceBox;
        const QString table = command == "bid group" ? "bidGroups" : command == "searches" ? "searches" : "folders";
        QCOMPARE(list->ListCount(), 2);
        holdABidNear();

        if (command == "bid group") {
            main().TabPanel1->setValue(2);
            QVERIFY(WindowDriver::clickRow(main().bidGroupsBox, 0));
            QVERIFY(WindowDriver::click(main().bidGroupsDeleteButton));
        } else if (command == "searches") {
            main().TabPanel1->setValue(3);
            QVERIFY(WindowDriver::activate(&main()));
            QVERIFY(WindowDriver::chooseMenu("ManageDeleteAll"));
            const QList<clearConfirmWindow *> confirm = WindowDriver::openWindowsOf<clearConfirmWindow>();
            QCOMPARE(confirm.size(), 1);
            QVERIFY(WindowDriver::click(confirm.first()->PushButton2));
        } else {
            main().TabPanel1->setValue(4);
            QVERIFY(WindowDriver::clickRow(main().foldersChoiceBox, 0));
            QVERIFY(WindowDriver::click(main().deleteFolderButton));
        }
        const int left = command == "searches" ? 0 : 1;
        QCOMPARE(count("select ID from " + table), left);
        snipeFixture::runFor(300);
        QCOMPARE(list->ListCount(), 2);
        letTheBidGo();

        QVERIFY(FakeSite::waitUntil([&] { return list->ListCount() == left; }));
    }
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    test_workNearFinalBids test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_workNearFinalBids.moc"
