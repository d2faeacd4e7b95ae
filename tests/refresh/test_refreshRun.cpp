// The auction refresh run against the fake site: the order and addresses of its requests, the
// socket each page comes on, progress and status, the eBay Motors detour, failed pages, Cancel
// and closing.
#include "FakeSite.h"
#include "MessageRecorder.h"
#include "WindowDriver.h"
#include "core/app.h"
#include "core/siteIDs.h"
#include "core/updatingTimer.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/ListBox.h"
#include "platform/ProgressBar.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "programTest.h"
#include "site/itemPageUrl.h"
#include "siteFixtures.h"
#include "store/auctionDatabase.h"
#include "ui/downloads/updateWindow.h"
#include "ui/main/mainWindow.h"

#include <QtTest>

// Plays complete refresh runs in the update window and compares the requests sent, the rows stored
// and the texts shown. A case adds auctions, routes a reply for each address it expects, and calls
// open(), which starts the run and wraps the window's handlers so that they also note their
// progress in pages. The replies arrive through the event loop, so closes() has to run it until
// the window has shut before results are compared. Rows are counted from 0 in the order they were
// added, while the run begins with the last one.
Q_DECLARE_METATYPE(FakeReply)

namespace
{
const QString motorsItem = QStringLiteral("556677889900");
const QString motorsAddress =
    QStringLiteral("https://www.ebay.com/ebaymotors/ws/eBayISAPI.dll?ViewItem&item=556677889900");

// An ordinary US item page of that item number.
QByteArray usPage(const QString &item)
{
    // The fixture page carries the number 123456789012, which is replaced by the wanted one.
    return sitePage(QStringLiteral("us-newer.html"), QStringLiteral("123456789012"), item).toUtf8();
}

// The first request of a run has one slash before the number and later ones have two, for example
// /itm/100000000004 and then /itm//100000000003. A case therefore has to know which auction is
// asked for first.
QString usRoute(const QString &item, bool first = false)
{
    return QStringLiteral("www.ebay.com/itm/") + (first ? QString() : QStringLiteral("/")) + item;
}
} // namespace

class test_refreshRun : public siteProgramTest
{
    Q_OBJECT

    QPointer<updateWindow> window;
    // "socket|status|bar value" after each page handler of the window, then "finish|status|bar
    // value" when its finish timer fires: a page is read off the event loop and stored after its
    // handler, so the last status comes after the last handler.
    QStringList pages;

    // A tracked auction whose every field holds "old <field>".
    void addAuction(const QString &id)
    {
        // This is the program's own shared table object, so adding a record also moves the
        // position other code sees. Setting every field to a known old text lets a case tell which
        // columns a run has overwritten.
        tblAuctions &t = *db().mAuctions;
        t.SetBlank();
        for (const char *name :
             {"title", "seller", "highBidder", "price", "endDate", "buyPrice", "fixedPrice", "endingTime",
              "displayEndDate", "minimumBid", "myCurrency", "quantity", "userDescription"})
            t.Field(QLatin1String(name))->SetString(QStringLiteral("old ") + QLatin1String(name));
        t.Field(QStringLiteral("ID"))->SetString(id);
        t.AddRecord();
    }

    // A field of the n-th auctions row, in table order.
    QString field(int row, const QString &name)
    {
        // Reads the table afresh on each call and steps forward row times. The row must exist,
        // since the walk does not check for the end.
        const Ref<VCursor> rows = db().SqlSelect(QStringLiteral("select * from auctions"));
        for (int i = 0; i < row; ++i)
            rows->NextRecord();
        return rows->Field(name)->GetString();
    }

    // The addresses in the order the site received them, so comparisons cover the order as well.
    QStringList requested() const
    {
        QStringList urls;
        for (const FakeRequest &request : site.requests())
            urls << request.url;
        return urls;
    }

    // The refresh as the menu command opens it, with its page handlers watched.
    void open()
    {
        // The handlers are wrapped before control returns to the event loop, so the first page
        // cannot slip by unrecorded.
        application._ManageUpdateAuctions_Action();
        window = application.aliasUpdateWindow;
        QVERIFY(window);
        watch(window);
    }

    void watch(updateWindow *w)
    {
        for (HTTPSecureSocket *socket : {w->httpSocket1, w->httpSocket2, w->httpSocket3}) {
            // The current handler is copied first, because the next statement replaces it and the
            // new one still has to call it.
            auto handler = socket->onPageReceived;
            socket->onPageReceived = [this, w, socket, handler](const QString &url, int status,
                                                                const InternetHeaders &headers,
                                                                const QString &content) {
                // The window's handler runs before the entry is made, so the entry shows the
                // status that this page led to, such as "httpSocket1|Updating 1 of 4|25".
                handler(url, status, headers, content);
                pages << socket->objectName() + "|" + w->LblStatus->Text() + "|" +
                             QString::number(w->ProgressBar1->Value());
            };
        }
        auto finish = w->finishTimer->onAction;
        w->finishTimer->onAction = [this, w, finish] {
            // Here the entry comes before the original handler, the other way round from the
            // pages, so it holds the status as it stood when the timer fired.
            pages << "finish|" + w->LblStatus->Text() + "|" + QString::number(w->ProgressBar1->Value());
            finish();
        };
    }

    bool closes()
    {
        // The window may be closed but still exist, or be deleted already, which turns the
        // QPointer null. Both count as closed, and after five seconds the wait gives up with
        // false.
        return QTest::qWaitFor([this] { return !window || window->Closed(); }, 5000);
    }

  private slots:
    void init()
    {
        startClean({"auctions"});
        // Set anew for each case because the expected dates, such as 03/12/17 08:00:00, are
        // compared as literal text.
        application.displayFormat = QStringLiteral("2");
        application.timeDifference = 0;
        pages.clear();
    }

    void cleanup()
    {
        // The window may already be deleted after a finished run. If a check failed half-way it is
        // still open and has to be closed here.
        if (window)
            window->Close();
        WindowDriver::deleteClosedWindows();
    }

    void itemPageAddressPerSite_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QString>("address");
        // The blank after the number is intended: the input has one too, and itemPageUrl passes it
        // on unchanged.
        const QString us = QStringLiteral("https://www.ebay.com/itm//12345 ");
        QTest::newRow("US") << "1" << us;
        QTest::newRow("Canada") << "2" << us;
        QTest::newRow("UK") << "4" << us;
        // With no site set, the address is the US one.
        QTest::newRow("none") << "" << us;
        QTest::newRow("Germany") << "3"
                                 << "http://www.ebay.de:80/itm/ws/eBayISAPI.dll?ViewItem&item=12345 ";
    }

    void itemPageAddressPerSite()
    {
        QFETCH(QString, siteID);
        QFETCH(QString, address);
        application.siteID = siteID;
        QCOMPARE(itemPageUrl(QStringLiteral("12345 ")), address);
    }

    void runWalksEveryAuctionLastFirst_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("expectedPages");
        // The items are listed as they are stored; the expected addresses run the opposite way.
        const QStringList four = {"100000000001", "100000000002", "100000000003", "100000000004"};
        // The bar shows the share of auctions reached, so four auctions give steps of 100 / 4 =
        // 25. The sockets alternate 1, 2, 1, 2.
        QTest::newRow("US: first address with one slash, sockets 1 and 2 in turn")
            << "1" << four
            << QStringList{"https://www.ebay.com/itm/100000000004", "https://www.ebay.com/itm//100000000003",
                           "https://www.ebay.com/itm//100000000002", "https://www.ebay.com/itm//100000000001"}
            << QStringList{"httpSocket1|Updating 1 of 4|25", "httpSocket2|Updating 2 of 4|50",
                           "httpSocket1|Updating 3 of 4|75", "httpSocket2|Updating 4 of 4|100",
                           "finish|Finished Updating Auctions|1"};
        // On this site the first address has the same form as the later ones, so both expected
        // addresses differ only in the item number.
        const QString german = QStringLiteral("http://www.ebay.de:80/itm/ws/eBayISAPI.dll?ViewItem&item=");
        QTest::newRow("Germany: every request the plain item view")
            << "3" << QStringList{"334455667788", "334455667799"}
            << QStringList{german + "334455667799", german + "334455667788"}
            << QStringList{"httpSocket1|Updating 1 of 2|50", "httpSocket2|Updating 2 of 2|100",
                           "finish|Finished Updating Auctions|1"};
    }

    void runWalksEveryAuctionLastFirst()
    {
        QFETCH(QString, siteID);
        QFETCH(QStringList, items);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, expectedPages);
        application.siteID = siteID;
        for (const QString &item : items) {
            addAuction(item);
            if (siteID == siteIDs::germany)
                site.route("GET", "www.ebay.de:80/itm/ws/eBayISAPI.dll?ViewItem&item=" + item,
                           FakeReply::page(sitePage("de-newer.html", "334455667788", item).toUtf8()));
            else
                site.route("GET", usRoute(item, item == items.last()), FakeReply::page(usPage(item)));
        }
        open();
        // No events have been processed yet, so the status is still the one from before the first
        // page.
        QCOMPARE(window->LblStatus->Text(), QStringLiteral("Connecting to auction site ..."));
        QCOMPARE(application.updateWindowOpen, QStringLiteral("T"));
        // The command again while the run goes on only brings this window to the front.
        application._ManageUpdateAuctions_Action();
        // The same window must still be the current one. That no second run began shows later,
        // when the list of requests has no extra entries.
        QCOMPARE(application.aliasUpdateWindow, window);

        QVERIFY(closes());
        QCOMPARE(requested(), addresses);
        QCOMPARE(pages, expectedPages);
        QCOMPARE(application.updateWindowOpen, QStringLiteral("F"));
        const QString title =
            siteID == siteIDs::germany ? "Alte Messing Tischlampe" : "Vintage Brass Ship Compass";
        // Every row must have taken the title from its page; a row that was skipped would still
        // say "old title".
        for (int row = 0; row < items.size(); ++row)
            QCOMPARE(field(row, "title"), title);
    }

    void emptyTableEndsAtOnce()
    {
        // The table is not literally empty: it holds one record with ID 0, which the run does not
        // count as an auction.
        addAuction(QStringLiteral("0"));
        open();
        QCOMPARE(window->LblStatus->Text(), QStringLiteral("No auctions in database"));
        QCOMPARE(window->ProgressBar1->Value(), 0);
        QVERIFY(closes());
        // With nothing to refresh the window closes by itself and the site is not contacted.
        QVERIFY(site.requests().isEmpty());
        QCOMPARE(application.updateWindowOpen, QStringLiteral("F"));
    }

    void ordinaryPageWritesWhatItShows()
    {
        const QString item = QStringLiteral("123456789012");
        // Row 0 is the empty record, and rows 1 and 2 carry the same item number. The checks at
        // the end rely on these positions.
        addAuction(QStringLiteral("0"));
        addAuction(item);
        addAuction(item);
        site.route("GET", usRoute(item, true), FakeReply::page(usPage(item)));
        // The item is routed under both addresses, because the last row is asked for with one
        // slash and the earlier one with two.
        site.route("GET", usRoute(item), FakeReply::page(usPage(item)));
        // The snipe's moment is its ten seconds before the end that the page will give: 3572150400
        // - 10 = 3572150390.
        db().SqlExecute(QStringLiteral("insert into pendingSnipes (auctionID, price, endingTime, difference) "
                                       "values (?, '20', '3572150390.0', '10')"),
                        {item});
        // Opened before the run, because its lists are read afterwards without a reload and must
        // have been brought up to date by the run itself.
        const QPointer<mainWindow> main = newWindow<mainWindow>();
        application.aliasMainWindow = main;
        // Closing it, the last window, must not end the program between tests.
        application.AutoQuit = false;
        open();
        QVERIFY(closes());
        // The main list shows what the run stored, and so does the Snipes tab: title and end.
        QStringList shown;
        for (int row = 0; row < main->auctionsBox->ListCount(); ++row)
            for (int column = 0; column < 10; ++column)
                shown << main->auctionsBox->Cell(row, column);
        const QStringList snipeShown = {main->pendingSnipesBox->Cell(0, 1), main->pendingSnipesBox->Cell(0, 5)};
        // The cells have been copied, so the window can be closed and the snipe deleted before
        // anything is compared. A failing comparison leaves the slot at once and would skip this
        // tidying.
        main->Close();
        // init() names only the auctions table, so the case removes its own snipe.
        db().SqlExecute(QStringLiteral("delete from pendingSnipes"));
        // The list puts three blanks before the title; the stored title and the Snipes tab have
        // none.
        QVERIFY(shown.contains(QStringLiteral("   Vintage Brass Ship Compass")));
        QCOMPARE(snipeShown, (QStringList{"Vintage Brass Ship Compass", "03/12/17 08:00:00"}));
        // The empty record above does not end the search for the row; the first row of the item
        // takes the page, the second stays as it was.
        const QList<std::pair<QString, QString>> written = {{"title", "Vintage Brass Ship Compass"},
                                                            {"seller", "harbour_finds"},
                                                            {"price", "US $12.00"},
                                                            {"endDate", "03/12/17 8:00:00 AM"},
                                                            {"buyPrice", "US $99.00"},
                                                            {"endingTime", "03572150400.0"},
                                                            {"displayEndDate", "03/12/17 08:00:00"},
                                                            {"minimumBid", "US $12.50"}};
        for (const auto &[name, value] : written)
            QCOMPARE(field(1, name), value);
        // This reader never reads the high bidder, the fixed-price mark or the currency.
        for (const char *kept : {"highBidder", "fixedPrice", "myCurrency", "quantity", "userDescription"}) {
            // Row 1 was rewritten by the page but must keep these columns; row 2 must keep them
            // because it was not written at all.
            QCOMPARE(field(1, kept), QStringLiteral("old ") + QLatin1String(kept));
            QCOMPARE(field(2, kept), QStringLiteral("old ") + QLatin1String(kept));
        }
        QCOMPARE(field(2, "title"), QStringLiteral("old title"));
    }

    // An auction a Motors page stored keeps its currency beside a bare price; an ordinary page
    // then writes prices that carry their own. The lists show each currency once.
    void currencyIsShownOnce()
    {
        const QString item = QStringLiteral("123456789012");
        addAuction(item);
        // Puts the currency beside whatever price is stored, so that after the run it stands next
        // to "US $12.00", a price that already has it.
        db().SqlExecute(QStringLiteral("update auctions set myCurrency = 'US $'"));
        db().SqlExecute(QStringLiteral("insert into pendingSnipes (auctionID, price, endingTime, difference) "
                                       "values ('123456789012', '20', '0', '5')"));
        site.route("GET", usRoute(item, true), FakeReply::page(usPage(item)));
        const QPointer<mainWindow> main = newWindow<mainWindow>();
        application.aliasMainWindow = main;
        application.AutoQuit = false;
        open();
        QVERIFY(closes());
        QCOMPARE(field(0, "myCurrency"), QStringLiteral("US $"));
        // Both columns now hold the currency. Simply joining them for display would give "US $US
        // $12.00".
        QCOMPARE(field(0, "price"), QStringLiteral("US $12.00"));
        // The Snipes tab is loaded again here before its cells are read.
        main->loadSnipes();
        QStringList auctionCells, snipeCells;
        for (int column = 4; column <= 5; ++column)
            auctionCells << main->auctionsBox->Cell(0, column).trimmed();
        for (int column = 2; column <= 4; ++column)
            snipeCells << main->pendingSnipesBox->Cell(0, column);
        // Closing and deleting come before the comparisons, so a failed check leaves neither a
        // window nor a snipe behind.
        main->Close();
        db().SqlExecute(QStringLiteral("delete from pendingSnipes"));
        QCOMPARE(auctionCells, (QStringList{"US $12.00", "US $12.50"}));
        // The last cell is the snipe's own price, stored as a bare "20": it takes the auction's
        // currency and two decimals, which makes "US $20.00".
        QCOMPARE(snipeCells, (QStringList{"US $12.00", "US $12.50", "US $20.00"}));
    }

    void otherWalksDoNotMoveTheRun()
    {
        const QStringList items = {"400000000001", "400000000002", "400000000003"};
        for (const QString &item : items) {
            addAuction(item);
            site.route("GET", usRoute(item, item == items.last()), FakeReply::page(usPage(item)));
        }
        open();
        // While the run waits, the list is rebuilt (a walk of the shared table) and an auction added.
        auto handler = window->httpSocket1->onPageReceived;
        // Wraps the handler that open() has already wrapped, so the page is still recorded and
        // processed after the disturbance.
        window->httpSocket1->onPageReceived = [this, handler](const QString &url, int status,
                                                              const InternetHeaders &headers,
                                                              const QString &content) {
            // Moves the shared table to its first record, adds an auction and moves to the last
            // record before the page is handled. A run that relied on the table's current position
            // would continue from the wrong auction.
            db().mAuctions->FirstRecord();
            addAuction(QStringLiteral("400000000009"));
            db().mAuctions->LastRecord();
            handler(url, status, headers, content);
        };
        QVERIFY(closes());
        // The original three in their order. The auction added on the way is not asked for, so the
        // set of auctions is settled when the run starts.
        QCOMPARE(requested(), (QStringList{"https://www.ebay.com/itm/400000000003",
                                           "https://www.ebay.com/itm//400000000002",
                                           "https://www.ebay.com/itm//400000000001"}));
    }

    void motorsItemIsReadFromItsMotorsPage()
    {
        const QString other = QStringLiteral("123456789012");
        addAuction(other);
        // Added last, so it is the first one the run asks for.
        addAuction(motorsItem);
        // A readable ordinary page that points to the Motors page: the Motors page wins.
        site.route("GET", usRoute(motorsItem, true),
                   FakeReply::page(usPage(motorsItem))
                       .header("X-Listing", "item")
                       .header("Location", motorsAddress.toUtf8()));
        // This route is given without a query, though the address requested carries one with the
        // item number.
        site.route("GET", "www.ebay.com/ebaymotors/ws/eBayISAPI.dll",
                   FakeReply::page(sitePage("motors.html").toUtf8()));
        site.route("GET", usRoute(other), FakeReply::page(usPage(other)));
        open();
        QVERIFY(closes());
        // The Motors page is fetched straight after its ordinary page, before the run moves on to
        // the next auction.
        QCOMPARE(requested(), (QStringList{"https://www.ebay.com/itm/" + motorsItem, motorsAddress,
                                           "https://www.ebay.com/itm//" + other}));
        // The detour uses the third socket and leaves the count at 1 of 2 and the bar at 50. The
        // next auction then comes on socket 1 again and not on socket 2, unlike in a run without a
        // detour.
        QCOMPARE(pages, (QStringList{"httpSocket1|Updating 1 of 2|50", "httpSocket3|Updating 1 of 2|50",
                                     "httpSocket1|Updating 2 of 2|100", "finish|Finished Updating Auctions|1"}));
        // This page gives a bare price and fills in the currency separately, while the other two
        // amounts carry their own. It also supplies the high bidder and the fixed-price mark,
        // which an ordinary page leaves alone.
        const QList<std::pair<QString, QString>> written = {{"title", "1967 Ford Mustang Fastback"},
                                                            {"seller", "classic_motors_ca"},
                                                            {"highBidder", "fastback_fan"},
                                                            {"price", "12,500.00"},
                                                            {"endDate", "03/12/17 07:00:00"},
                                                            {"buyPrice", "US $15,000.00"},
                                                            {"fixedPrice", "N"},
                                                            {"minimumBid", "US $12,600.00"},
                                                            {"myCurrency", "US $"}};
        for (const auto &[name, value] : written)
            QCOMPARE(field(1, name), value);
        // The auction after the detour has to be read from its ordinary page again.
        QCOMPARE(field(0, "title"), QStringLiteral("Vintage Brass Ship Compass"));
    }

    void motorsAddressOffTheSiteIsNotFollowed()
    {
        const QString item = QStringLiteral("123456789012");
        addAuction(item);
        // The path looks like a Motors address but the host is a different one, so the host has to
        // decide. The ordinary page is then stored as if the header were not there.
        site.route(
            "GET", usRoute(item, true),
            FakeReply::page(usPage(item)).header("Location", "https://motors.example.net/ebaymotors/1"));
        open();
        QVERIFY(closes());
        QCOMPARE(requested(), QStringList{"https://www.ebay.com/itm/" + item});
        QCOMPARE(field(0, "title"), QStringLiteral("Vintage Brass Ship Compass"));
    }

    void failedPageIsCountedAndTheRunGoesOn_data()
    {
        // The reply itself is a column of the table, which Qt allows because the type is declared
        // as a metatype at the top.
        QTest::addColumn<FakeReply>("middle");
        QTest::newRow("empty page") << FakeReply::page("");
        QTest::newRow("page without an item") << FakeReply::page("<html><body>Not found</body></html>", 404);
        QTest::newRow("connection reset") << FakeReply::reset();
        // Nothing ever comes back, so only the request's time-out can move the run on.
        QTest::newRow("no answer") << FakeReply::hang();
        // The ordinary page is readable, but it points to a Motors page that comes back empty. The
        // auction counts as failed and the ordinary page is not used in its place.
        QTest::newRow("empty Motors page")
            << FakeReply::page(usPage("200000000002")).header("Location", motorsAddress.toUtf8());
    }

    void failedPageIsCountedAndTheRunGoesOn()
    {
        QFETCH(FakeReply, middle);
        const QStringList items = {"200000000001", "200000000002", "200000000003"};
        for (const QString &item : items)
            addAuction(item);
        site.route("GET", usRoute(items[2], true), FakeReply::page(usPage(items[2])));
        // The failing reply goes to the middle auction, so the run has to get past it and still
        // reach the one after.
        site.route("GET", usRoute(items[1]), middle);
        // Routed in every row of the table, though only the last row has a header that leads
        // there.
        site.route("GET", "www.ebay.com/ebaymotors/ws/eBayISAPI.dll", FakeReply::page(""));
        site.route("GET", usRoute(items[0]), FakeReply::page(usPage(items[0])));
        open();
        // The first request is out with the usual time-out; the others may not wait that long.
        for (HTTPSecureSocket *socket : {window->httpSocket1, window->httpSocket2, window->httpSocket3})
            socket->requestTimeout = 300;
        // Waits at most five seconds, which the short time-outs set above leave ample room for.
        QVERIFY(closes());
        QCOMPARE(pages.last(), QStringLiteral("finish|Finished, 1 not updated|1"));
        QCOMPARE(field(0, "title"), QStringLiteral("Vintage Brass Ship Compass"));
        // A failed page must leave the stored auction as it was.
        QCOMPARE(field(1, "title"), QStringLiteral("old title"));
        QCOMPARE(field(2, "title"), QStringLiteral("Vintage Brass Ship Compass"));
        QCOMPARE(application.updateWindowOpen, QStringLiteral("F"));
    }

    void auctionWithoutAnItemNumberIsPassedOver()
    {
        addAuction(QStringLiteral("300000000001"));
        // Not a plain number, and its dots and slashes would alter the path of an address. It is
        // added last, so the run meets it first.
        addAuction(QStringLiteral("30000/../1"));
        site.route("GET", usRoute("300000000001"), FakeReply::page(usPage("300000000001")));
        open();
        QVERIFY(closes());
        // The auction passed over still uses up the first turn, so the only request sent already
        // has the two-slash form.
        QCOMPARE(requested(), QStringList{"https://www.ebay.com/itm//300000000001"});
        // For the same reason the page comes on socket 2 as number 2 of 2. The auction passed over
        // is included in the count of those not updated.
        QCOMPARE(pages, (QStringList{"httpSocket2|Updating 2 of 2|100", "finish|Finished, 1 not updated|1"}));
    }

    void cancelStopsTheRun_data()
    {
        QTest::addColumn<bool>("duringDetour");
        QTest::newRow("during a page") << false;
        QTest::newRow("during a Motors detour") << true;
    }

    void cancelStopsTheRun()
    {
        QFETCH(bool, duringDetour);
        addAuction(QStringLiteral("123456789012"));
        addAuction(motorsItem);
        // In the detour case the empty page comes with the Motors address and makes the run ask a
        // second time; otherwise the first request stays unanswered.
        site.route("GET", usRoute(motorsItem, true),
                   duringDetour ? FakeReply::page("").header("Location", motorsAddress.toUtf8())
                                : FakeReply::hang());
        // Due half-way to the window's closing: without Cancel it would be read.
        site.route("GET", "www.ebay.com/ebaymotors/ws/eBayISAPI.dll",
                   FakeReply::page(sitePage("motors.html").toUtf8()).delay(500));
        // This reply is ready although it should never be fetched: a run that went on after Cancel
        // would add a request and be noticed in the count below.
        site.route("GET", usRoute("123456789012"), FakeReply::page(usPage("123456789012")));
        open();
        // Cancel is pressed only once the request in question is on its way, which in a detour is
        // the second one.
        QVERIFY(site.waitForRequests(duringDetour ? 2 : 1));
        QVERIFY(WindowDriver::click(window->cancelButton));
        QCOMPARE(window->LblStatus->Text(), QStringLiteral("Cancelled"));
        // The bar is put on a scale of one and filled, whatever the progress was.
        QCOMPARE(window->ProgressBar1->Maximum(), 1);
        QCOMPARE(window->ProgressBar1->Value(), 1);
        QVERIFY(closes());
        // The page that was on its way is never read, and nothing more is asked for.
        QCOMPARE(site.requests().size(), duringDetour ? 2 : 1);
        // Row 1 is the Motors item whose request was cut short.
        QCOMPARE(field(1, "title"), QStringLiteral("old title"));
        QCOMPARE(application.updateWindowOpen, QStringLiteral("F"));
    }

    void fileCloseEndsTheRunAndTheAutomaticUpdateRunsAgain()
    {
        addAuction(QStringLiteral("123456789012"));
        // A reply that never comes keeps the run going while the rest of the case acts on it.
        site.route("GET", usRoute("123456789012", true), FakeReply::hang());
        updatingTimer automatic;
        // Called directly, so the case does not have to wait for the timer to fall due.
        automatic.Event_Action();
        window = application.aliasUpdateWindow;
        QVERIFY(window);
        QVERIFY(site.waitForRequests(1));
        // While the window is open the automatic update leaves it alone.
        automatic.Event_Action();
        QCOMPARE(application.aliasUpdateWindow, window);
        QVERIFY(WindowDriver::activate(window));
        QVERIFY(WindowDriver::chooseMenu(QStringLiteral("FileClose")));
        // Closing from the menu may already have led to the deletion, so the pointer is tested
        // before it is used.
        QVERIFY(!window || window->Closed());
        // The flag has to be back to "F" here, before the next automatic update is expected to
        // open a new window.
        QCOMPARE(application.updateWindowOpen, QStringLiteral("F"));

        // Gives the same address a proper page in place of the hanging reply. A new run starts
        // over, so its first request has one slash again.
        site.route("GET", usRoute("123456789012", true), FakeReply::page(usPage("123456789012")));
        automatic.Event_Action();
        // The second run has a window of its own, so the pointer is set again before closes()
        // waits on it.
        window = application.aliasUpdateWindow;
        QVERIFY(window);
        QVERIFY(closes());
        QCOMPARE(field(0, "title"), QStringLiteral("Vintage Brass Ship Compass"));
        automatic.Stop();
    }

    void windowDesign()
    {
        addAuction(QStringLiteral("123456789012"));
        // The unanswered request holds the window in its first state, so its design can be
        // examined without the run ending.
        site.route("GET", usRoute("123456789012", true), FakeReply::hang());
        open();
        QCOMPARE(window->Title(), QStringLiteral("Update Auctions"));
        QCOMPARE(window->Width(), 448);
        QCOMPARE(window->Height(), 74);
        QCOMPARE(window->cancelButton->Caption(), QStringLiteral("Cancel"));
        QVERIFY(WindowDriver::activate(window));
        // Neither Return nor Escape presses Cancel.
        WindowDriver::pressKeys(window, QKeySequence(Qt::Key_Return));
        WindowDriver::pressKeys(window, QKeySequence(Qt::Key_Escape));
        // If either key had pressed Cancel, the status would now read "Cancelled".
        QCOMPARE(window->LblStatus->Text(), QStringLiteral("Connecting to auction site ..."));
        // The close box has to end the run and reset the flag just as Cancel and the menu command
        // do.
        WindowDriver::closeBox(window);
        QCOMPARE(application.updateWindowOpen, QStringLiteral("F"));
    }

    // Last: the program quits.
    void failingDatabaseIsReported()
    {
        // Armed before the command, so that the failure strikes the first select it makes. The
        // action is called directly, because open() would insist on a window.
        db().failNextSelect();
        application._ManageUpdateAuctions_Action();
        QCOMPARE(recorder->messages, QStringList{"(193) Error: The database is missing or corrupted."});
        QVERIFY(application.Quitting());
        // The failure is noticed before any page is asked for.
        QVERIFY(site.requests().isEmpty());
    }
};

QTEST_MAIN(test_refreshRun)
#include "test_refreshRun.moc"
