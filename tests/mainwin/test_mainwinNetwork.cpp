// The main window against the fake site: "Update Item" on the Auctions and Snipes tabs with the
// eBay Motors detour, and Clear All while a snipe has already started.
#include "TestClock.h"
#include "WindowDriver.h"
#include "auctionFixture.h"
#include "core/app.h"
#include "listCells.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/TabPanel.h"
#include "programTest.h"
#include "siteFixtures.h"
#include "snipeFixture.h"
#include "sniping/snipeMoment.h"
#include "store/auctionDatabase.h"
#include "ui/main/clearAllSnipesWindow.h"
#include "ui/main/mainWindow.h"

#include <QApplication>
#include <QtTest>

namespace
{
// Clicks through the main window while a fake site answers, then compares three things: the
// requests the site recorded, the rows in the database and the messages raised. init() gives each
// test the same three auctions and an open window. The tests set up their routes before the click,
// because the click starts the request, and then wait for the outcome instead of reading it at
// once. Tests on the Snipes tab first store pending snipes and load them, so that the list has a
// row to click.
const QString compass = QStringLiteral("123456789012");
const QString germanLamp = QStringLiteral("334455667788");
const QString mustang = QStringLiteral("556677889900");
// Holds the same item number as mustang. It serves both as the Location the fake site sends and as
// the second address the program must ask for.
const QString motorsUrl =
    QStringLiteral("https://offer.ebay.com/ebaymotors/ws/eBayISAPI.dll?ViewItem&item=556677889900");
// Compared whole with the header of the first address asked for in updateItem(), so a new text in
// the program needs the same change here.
const QString userAgent =
    QStringLiteral("Mozilla/5.0 (Macintosh; Intel Mac OS X 10.11 rv:46.0 Gecko/20100101 Firefox/46.0");
} // namespace

// The private slots are the tests. Qt Test finds them through the meta-object, and a slot whose
// name ends in _data supplies the rows for the one it is named after.
class test_mainwinNetwork : public snipeTest
{
    Q_OBJECT

    mainWindow *window() { return getApp().aliasMainWindow; }
    // Gives the running application's own database by reference, so it must exist before the first
    // call.
    auctionDatabase &db() { return *getApp().auctionDB; }

    // The leading :: reaches the fixture's free function, which this member's name would otherwise
    // hide.
    void addAuction(const QString &id, const QString &title)
    {
        ::addAuction(db(),
                     {.id = id, .title = title, .price = "1.00", .currency = "US $", .endingTime = "0"});
    }

  private slots:
    // Qt Test runs this before each data row too, so a title changed by one row is back to its old
    // text for the next.
    void init()
    {
        corvane->reset();
        db().SqlExecute("delete from auctions");
        addAuction(compass, "old compass");
        addAuction(germanLamp, "old lamp");
        addAuction(mustang, "old car");
        // The auctions are stored before the window opens, because the tests click rows of its
        // auction list without loading that list themselves.
        corvane->openMainWindow();
        // If this check fails, Qt Test skips the test function, so no test clicks in a window that
        // isn't active.
        QVERIFY(WindowDriver::activate(window()));
    }

    // The route is host and path without a scheme, while requested holds full addresses in the
    // order they are first asked for. An empty page means an empty body, an empty motorsHeader
    // means no redirect, and an empty message means nothing may be said.
    void updateItem_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("motorsHeader");
        QTest::addColumn<QStringList>("requested");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("Auctions tab asks the US site")
            << "1" << 0 << compass << "www.ebay.com/itm//123456789012"
            << "us-newer.html"
            << "" << QStringList{"https://www.ebay.com/itm//123456789012"} << "Vintage Brass Ship Compass"
            << "";
        QTest::newRow("Snipes tab asks the user's site")
            << "3" << 1 << germanLamp << "www.ebay.de:80/itm/ws/eBayISAPI.dll"
            << "de-newer.html"
            << "" << QStringList{"http://www.ebay.de:80/itm/ws/eBayISAPI.dll?ViewItem&item=334455667788"}
            << "Alte Messing Tischlampe"
            << "";
        // The first answer has an empty body, so the new title can only come from the page at the
        // second address.
        QTest::newRow("Motors detour: the first page is dropped")
            << "1" << 0 << mustang << "www.ebay.com/itm//556677889900"
            << "" << motorsUrl << QStringList{"https://www.ebay.com/itm//556677889900", motorsUrl}
            << "1967 Ford Mustang Fastback"
            << "";
        // This redirect carries a full page. The new title shows that the page is used when its
        // Location is left alone.
        QTest::newRow("Motors address off the site is not followed")
            << "1" << 0 << compass << "www.ebay.com/itm//123456789012"
            << "us-newer.html"
            << "http://motors.example.net/ebaymotors/1"
            << QStringList{"https://www.ebay.com/itm//123456789012"} << "Vintage Brass Ship Compass"
            << "";
        // The title stays the one init() stored: a failed update must not blank it.
        QTest::newRow("empty answer")
            << "1" << 0 << compass << "www.ebay.com/itm//123456789012"
            << ""
            << "" << QStringList{"https://www.ebay.com/itm//123456789012"} << "old compass"
            << "(213) Error - unable to download auction data!";
        // Here "reset" is no address. updateItem() takes it as the order to drop the connection on
        // the compass's address.
        QTest::newRow("connection reset: said as an empty answer")
            << "1" << 0 << compass << "reset"
            << ""
            << "" << QStringList{"https://www.ebay.com/itm//123456789012"} << "old compass"
            << "(213) Error - unable to download auction data!";
    }

    void updateItem()
    {
        QFETCH(QString, siteID);
        QFETCH(int, tab);
        QFETCH(QString, item);
        QFETCH(QString, route);
        QFETCH(QString, page);
        QFETCH(QString, motorsHeader);
        QFETCH(QStringList, requested);
        QFETCH(QString, title);
        QFETCH(QString, message);
        getApp().siteID = siteID;
        FakeReply reply = FakeReply::page(page.isEmpty() ? QByteArray() : sitePage(page).toUtf8());
        if (!motorsHeader.isEmpty())
            reply.header("Location", motorsHeader.toUtf8()).status = 301;
        if (route == "reset")
            corvane->site.route("GET", "www.ebay.com/itm//123456789012", FakeReply::reset());
        else
            corvane->site.route("GET", route, reply);
        corvane->site.route("GET", "offer.ebay.com/ebaymotors/ws/eBayISAPI.dll",
                            FakeReply::page(sitePage("motors.html").toUtf8()));

        ListBox *list = window()->auctionsBox;
        PushButton *button = window()->updateItemButton;
        // The Snipes tab lists pending snipes, so the item needs one. Its moment lies well ahead,
        // so that no bidding requests mix with the update's.
        if (tab == 1) {
            corvane->addPendingSnipe(item, snipeFixture::momentIn(86400));
            window()->loadSnipes();
            list = window()->pendingSnipesBox;
            button = window()->updateItemSnipesButton;
        }
        window()->TabPanel1->setValue(tab);
        QVERIFY(WindowDriver::clickRow(list, rowOf(list, item)));
        QVERIFY(WindowDriver::click(button));
        QVERIFY(corvane->site.waitForRequests(requested.size()));
        // The three conditions must hold together. The result is only checked after the requests,
        // so a wrong address or header is reported as such and not as a wait that ran out.
        const bool settled = FakeSite::waitUntil([&] {
            return items(window()->auctionsBox).size() == 3 &&
                   (corvane->rows("select title from auctions where ID = ?", {item}).value(0).value(0) ==
                    title) &&
                   corvane->messages().messages.join('|') == message;
        });
        // Nothing more is asked for.
        snipeFixture::runFor(300);
        // Repeats are dropped because Qt may send a GET again when its connection closes without
        // an answer, as in the reset row.
        QStringList urls;
        for (const FakeRequest &request : corvane->site.requests()) {
            if (!urls.contains(request.url))
                urls << request.url;
            if (request.url == requested[0]) {
                QCOMPARE(QString(request.header("User-Agent")), userAgent);
                // The Auctions tab says it has no cookie; no other request has a cookie header.
                QCOMPARE(request.headerCount("cookie"), tab == 0 ? 1 : 0);
                // An empty header and a missing one both compare equal to this; the count above
                // tells them apart.
                QCOMPARE(request.header("cookie"), QByteArray());
            } else {
                QCOMPARE(request.headerCount("cookie"), 0);
            }
        }
        QVERIFY(settled);
        QCOMPARE(urls, requested);
        QCOMPARE(window()->auctionsBox->Cell(rowOf(window()->auctionsBox, item), 1).trimmed(), title);
        // The flag must be down again once an update is over, with or without the detour.
        QVERIFY(!window()->ebayMotors);
    }

    // The Auctions tab's empty cookie header stays off the Snipes tab's next request, which goes
    // to the German site over plain HTTP.
    void emptyCookieOnlyOnTheAuctionsTab()
    {
        TestClock::freeze();
        getApp().siteID = "1";
        corvane->site.route("GET", "www.ebay.com/itm//123456789012",
                            FakeReply::page(sitePage("us-newer.html").toUtf8()));
        corvane->site.route("GET", "www.ebay.de:80/itm/ws/eBayISAPI.dll",
                            FakeReply::page(sitePage("de-newer.html").toUtf8()));
        const auto title = [&](const QString &item) {
            return corvane->rows("select title from auctions where ID = ?", {item}).value(0).value(0);
        };
        window()->TabPanel1->setValue(0);
        QVERIFY(WindowDriver::clickRow(window()->auctionsBox, rowOf(window()->auctionsBox, compass)));
        QVERIFY(WindowDriver::click(window()->updateItemButton));
        QVERIFY(FakeSite::waitUntil([&] { return title(compass) == "Vintage Brass Ship Compass"; }));

        // The second update starts only after the first title is stored, so requests[0] and
        // requests[1] have a fixed order.
        getApp().siteID = "3";
        corvane->addPendingSnipe(germanLamp, snipeFixture::momentIn(86400));
        window()->loadSnipes();
        window()->TabPanel1->setValue(1);
        QVERIFY(WindowDriver::clickRow(window()->pendingSnipesBox,
                                       rowOf(window()->pendingSnipesBox, germanLamp)));
        QVERIFY(WindowDriver::click(window()->updateItemSnipesButton));
        QVERIFY(FakeSite::waitUntil([&] { return title(germanLamp) == "Alte Messing Tischlampe"; }));

        const QList<FakeRequest> requests = corvane->site.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].headerCount("cookie"), 1);
        QCOMPARE(requests[0].header("cookie"), QByteArray(""));
        QCOMPARE(requests[1].url,
                 QString("http://www.ebay.de:80/itm/ws/eBayISAPI.dll?ViewItem&item=334455667788"));
        QCOMPARE(requests[1].headerCount("cookie"), 0);
        QVERIFY(corvane->messages().messages.isEmpty());
    }

    // The letter in "12a45" means it is no item number, so the first click must bring a message
    // and no request. The closed snipes button must send nothing for it either.
    void updateItemAsksOnlyForItemNumbers()
    {
        corvane->addPendingSnipe("12a45", snipeFixture::momentIn(86400));
        window()->loadSnipes();
        window()->TabPanel1->setValue(1);
        QVERIFY(WindowDriver::clickRow(window()->pendingSnipesBox, 0));
        QVERIFY(WindowDriver::click(window()->updateItemSnipesButton));
        // Counted without a wait, so the message has to be raised during the click itself.
        QCOMPARE(corvane->messages().messages.size(), 1);
        QVERIFY(WindowDriver::click(window()->updateClosedSnipesButton));
        // Gives a wrongly sent request time to arrive before the list is checked for being empty.
        snipeFixture::runFor(300);
        QVERIFY(corvane->site.requests().isEmpty());
    }

    // Clear All must empty the pending table and end the waiting snipe, while the started one goes
    // on to its bid.
    void clearAllLetsAStartedSnipeBid()
    {
        const QString started = QStringLiteral("110000000001");
        const QString waiting = QStringLiteral("110000000002");
        corvane->routeRoad(started, "1", "<p>you're the high bidder</p>");
        const QString moment = snipeFixture::momentIn(60);
        corvane->addPendingSnipe(started, moment);
        corvane->addPendingSnipe(waiting, snipeFixture::momentIn(3600));
        // Both rows must be stored before this call, which makes live snipes of them.
        getApp().loadSnipeBids();
        QCOMPARE(corvane->liveSnipes(), 2);
        snipeFixture::moveClockTo(snipeMoment::instantMs(moment) - snipeMoment::signInLeadMs);
        // The row in completedSnipes shows that the first snipe has started. Clearing earlier
        // would find two waiting snipes and prove nothing about a started one.
        QVERIFY(FakeSite::waitUntil(
            [&] { return !corvane->rows("select auctionID from completedSnipes").isEmpty(); }));

        window()->TabPanel1->setValue(1);
        QVERIFY(WindowDriver::chooseMenu("ManageDeleteAll"));
        // The menu only opens the window; its button does the clearing. The window must already be
        // open here, as value(0) takes the first one found.
        QVERIFY(
            WindowDriver::click(WindowDriver::openWindowsOf<clearAllSnipesWindow>().value(0)->PushButton2));
        QCOMPARE(corvane->liveSnipes(), 1);
        QVERIFY(corvane->rows("select auctionID from pendingSnipes").isEmpty());

        // Running the remaining snipe to its end shows that it still works after the clearing:
        // four requests in all, the last of them a POST.
        QCOMPARE(corvane->runSnipe(started), QString("2"));
        QCOMPARE(corvane->site.requests().size(), 4);
        QCOMPARE(corvane->site.requests().last().method, QString("POST"));
    }
};

int main(int argc, char *argv[])
{
    // Qt's widgets need the application object first. It also outlives the test object, since
    // locals are destroyed in reverse order.
    QApplication application(argc, argv);
    test_mainwinNetwork test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mainwinNetwork.moc"
