// A tracked auction's row rewritten from its freshly downloaded item page.
#include "FakeSite.h"
#include "FakeSiteStart.h"
#include "MessageRecorder.h"
#include "core/app.h"
#include "platform/HTTPSecureSocket.h"
#include "site/itemPageRead.h"
#include "site/updateAuctionClass.h"
#include "site/updateEbayMotorsClass.h"
#include "siteFixtures.h"
#include "store/auctionDatabase.h"
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// The item fields that a refresh writes, and the ones it must leave alone.
const QStringList written = {"title",      "buyPrice",       "endDate", "highBidder", "price",     "quantity",
                             "endingTime", "displayEndDate", "seller",  "fixedPrice", "minimumBid"};
// The tests look for "old " and the field's own name here after a refresh, so even two swapped
// fields would be noticed.
const QStringList kept = {"userDescription", "month", "day", "year", "time", "dontUpdateAuction"};

} // namespace

// Follows a page from text to stored row: read() turns it into an itemPageRead, and parseAuction
// writes that to the auctions row with the page's item number. addRow prepares rows with
// recognisable old texts, and field() and rows() read the table back. Each test starts with a
// database of its own, so row numbers count from the rows that the test added.
class test_trackedAuctionRefresh : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    // Declared after the folder and so destroyed before it, which releases the database before its
    // file is removed.
    app corvane;
    MessageRecorder messages;

    // Adds an auctions row with every field set to a text of its own.
    void addRow(const QString &id)
    {
        tblAuctions &auctions = *corvane.auctionDB->mAuctions;
        auctions.SetBlank();
        // A text in each field tells a field left alone from one overwritten with an empty text.
        for (const QString &field : written + kept + QStringList{"myCurrency"})
            auctions.Field(field)->SetString("old " + field);
        auctions.Field("ID")->SetString(id);
        auctions.AddRecord();
    }

    // Every row as "ID field=value ..." lines, in table order.
    QStringList rows()
    {
        QStringList out;
        tblAuctions &auctions = *corvane.auctionDB->mAuctions;
        // The loop runs on the result of FirstRecord, so an empty table gives an empty list.
        for (bool onRow = auctions.FirstRecord(); onRow; onRow = auctions.NextRecord()) {
            QString line = auctions.Field("ID")->GetString();
            for (const QString &field : written + kept + QStringList{"myCurrency"})
                line += " " + field + "=" + auctions.Field(field)->GetString();
            out << line;
        }
        return out;
    }

    // A page as the program reads it before it stores it, with the application's settings.
    itemPageRead read(const QString &page, itemPageKind kind = itemPageKind::site)
    {
        // Site and settings are taken from the application at this moment, so a test sets siteID
        // and timeDifference before it calls read().
        return readItemPage(page, kind, corvane.siteID, itemPageSettings::fromApp());
    }

    QString field(int row, const QString &name)
    {
        tblAuctions &auctions = *corvane.auctionDB->mAuctions;
        // Rows count from 0 in table order, and the row must exist. This moves the current record
        // of the shared table object.
        auctions.FirstRecord();
        for (int i = 0; i < row; ++i)
            auctions.NextRecord();
        return auctions.Field(name)->GetString();
    }

  private slots:
    void init()
    {
        corvane.auctionDB = makeRef<auctionDatabase>(0);
        // The file name is a new UUID, as the folder is shared by all tests and each one needs an
        // empty database.
        QVERIFY(
            corvane.auctionDB->Create(folder.filePath(QUuid::createUuid().toString() + ".vdb"), 1, 32768, 0));
        // The tests for the German site change these settings, so they are set again before each
        // test.
        corvane.siteID = "1";
        corvane.displayFormat = "2";
        corvane.timeDifference = 0;
        messages.messages.clear();
    }

    void generalPageRewritesTheItemFields()
    {
        // One foreign row and two rows of the same item: the refresh must pass over the first,
        // write the second and stop before the third.
        addRow("999");
        addRow("123456789012");
        addRow("123456789012");
        const QStringList before = rows();
        updateAuctionClass refresh;
        refresh.parseAuction(read(sitePage("us-newer.html")));

        QCOMPARE(refresh.auctionID, "123456789012");
        // In the order of the list written, as the loop pairs them by index. The empty texts are
        // expected writes: highBidder, quantity and fixedPrice lose their old texts. The end is
        // one moment in several forms: the page's 1489330800000 milliseconds are 15:00 UTC, shown
        // seven hours earlier as 8:00, and 3572150400 is that clock time in seconds since the
        // start of 1904.
        const QStringList expected = {"Vintage Brass Ship Compass",
                                      "US $99.00",
                                      "03/12/17 8:00:00 AM",
                                      "",
                                      "US $12.00",
                                      "",
                                      "03572150400.0",
                                      "03/12/17 08:00:00",
                                      "harbour_finds",
                                      "",
                                      "US $12.50"};
        for (int i = 0; i < written.size(); ++i)
            QCOMPARE(field(1, written[i]), expected[i]);
        QCOMPARE(field(1, "myCurrency"), ""); // the site readers have no currency
        for (const QString &name : kept)
            QCOMPARE(field(1, name), "old " + name);
        // Only the first row of the item: the rows before and after it stay as they were.
        const QStringList after = rows();
        QCOMPARE(after[0], before[0]);
        QCOMPARE(after[2], before[2]);
    }

    void germanSiteReadsWithTheGermanReader()
    {
        corvane.siteID = "3";
        corvane.timeDifference = 3600;
        addRow("334455667788");
        updateAuctionClass refresh;
        refresh.parseAuction(read(sitePage("de-newer.html")));
        QCOMPARE(refresh.auctionID, "334455667788");
        QCOMPARE(field(0, "seller"), "lampenhaus_berlin");
        // The page's 1500000000 seconds after 1970 are 3582844800 after 1904. Less seven hours
        // that is 3582819600, and the time difference of 3600 makes it 3582823200.
        QCOMPARE(field(0, "endingTime"), "03582823200.0"); // the local clock an hour ahead
    }

    // A row with ID "0" is an empty record, passed over: the item's row behind it is refreshed.
    void emptyRecordIsPassedOver()
    {
        addRow("0");
        addRow("123456789012");
        updateAuctionClass refresh;
        refresh.parseAuction(read(sitePage("us-newer.html")));
        QCOMPARE(field(0, "title"), "old title");
        QCOMPARE(field(1, "title"), "Vintage Brass Ship Compass");
    }

    void itemWithoutRowWritesNothing()
    {
        addRow("555");
        const QStringList before = rows();
        updateAuctionClass refresh;
        refresh.parseAuction(read(sitePage("us-newer.html")));
        // The item number comes from the page and is set even if no row matches it.
        QCOMPARE(refresh.auctionID, "123456789012");
        QCOMPARE(rows(), before);
    }

    void motorsPageKeepsTheStoredCurrency()
    {
        addRow("556677889900");
        updateEbayMotorsClass refresh;
        // The page kind and the refresh class must go together: a page read as motors is handed to
        // updateEbayMotorsClass.
        refresh.parseAuction(read(sitePage("motors.html"), itemPageKind::motors));
        QCOMPARE(field(0, "highBidder"), "fastback_fan");
        QCOMPARE(field(0, "price"), "12,500.00");
        QCOMPARE(field(0, "fixedPrice"), "N");
        QCOMPARE(field(0, "quantity"), "1");
        // The general refresh empties this field, while the motors refresh leaves it as it was.
        QCOMPARE(field(0, "myCurrency"), "old myCurrency");
        QCOMPARE(field(0, "userDescription"), "old userDescription");
    }

    // A page whose end is no end stores "no end" in the end text too, not the impossible date
    // it held (the edit windows show that text).
    void impossibleEndIsNoEndText_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("page");
        // The end is set to five seconds before 1970, a negative number that is readable but no
        // possible end.
        QTest::newRow("general, just before 1970")
            << "1"
            << "123456789012"
            << sitePage("us-newer.html", "\"endTime\":1489330800000,", "\"endTime\":-5000,");
        QTest::newRow("german, no end field")
            << "3"
            << "334455667788" << sitePage("de-newer.html", "\"endTime\":1500000000000,", "");
        // The empty siteID also tells the test method to use the motors classes.
        QTest::newRow("motors, month unreadable")
            << ""
            << "556677889900" << sitePage("motors.html", "end time Mar-12-17", "end time Xyz-12-17");
    }

    void impossibleEndIsNoEndText()
    {
        QFETCH(QString, siteID);
        QFETCH(QString, item);
        QFETCH(QString, page);
        corvane.siteID = siteID;
        addRow(item);
        if (siteID.isEmpty())
            updateEbayMotorsClass().parseAuction(read(page, itemPageKind::motors));
        else
            updateAuctionClass().parseAuction(read(page));
        QCOMPARE(field(0, "endingTime"), "0");
        QCOMPARE(field(0, "displayEndDate"), "Buy it now");
        // The separators of the date remain, with no day, month, year or time around them.
        QCOMPARE(field(0, "endDate"), "// ");
    }

    void emptyPageIsReported_data()
    {
        QTest::addColumn<bool>("motors");
        QTest::addColumn<QString>("message");
        // The two messages differ just in their number, which shows which of the two classes
        // reported the page.
        QTest::newRow("site page") << false << "(213) Error - unable to download auction data!";
        QTest::newRow("motors page") << true << "(214) Error - unable to download auction data!";
    }

    void emptyPageIsReported()
    {
        QFETCH(bool, motors);
        QFETCH(QString, message);
        addRow("123456789012");
        const QStringList before = rows();
        updateAuctionClass refresh;
        if (motors)
            updateEbayMotorsClass().parseAuction(read(QString(), itemPageKind::motors));
        else
            refresh.parseAuction(read(QString()));
        // Exactly one message is expected, and the row must stay untouched instead of being filled
        // with empty texts.
        QCOMPARE(messages.messages, QStringList{message});
        QCOMPARE(refresh.auctionID, "");
        QCOMPARE(rows(), before);
    }

    // The page as the fake site serves it, downloaded and handed on as the callers do.
    void pageFromTheSite()
    {
        FakeSite site;
        QVERIFY(startFakeSite(site));
        // The double slash belongs to the address requested below; the route must match it.
        site.route("GET", "www.ebay.com/itm//223344556677",
                   FakeReply::page(sitePage("us-older.html").toUtf8()));
        addRow("223344556677");

        HTTPSecureSocket socket;
        QString page;
        socket.onPageReceived = [&](const QString &, int, const InternetHeaders &, const QString &content) {
            page = content;
        };
        socket.Get("https://www.ebay.com/itm//223344556677");
        // The page arrives through the event loop, so the test waits here. An empty or failed
        // answer leaves page empty and ends in a failed check.
        QVERIFY(FakeSite::waitUntil([&] { return !page.isEmpty(); }));
        updateAuctionClass refresh;
        refresh.parseAuction(read(page));
        QCOMPARE(field(0, "price"), "US $45.00");
        // The older page's end text is in another form than the "03/12/17 8:00:00 AM" of the newer
        // one.
        QCOMPARE(field(0, "endDate"), "03/12/17 07:00:00");
    }
};

QTEST_MAIN(test_trackedAuctionRefresh)
#include "test_trackedAuctionRefresh.moc"
