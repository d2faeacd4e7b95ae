// The four search page readers: what each reads from a small results page, how it counts, and
// how a listing is stored or refreshed.
#include "MessageRecorder.h"
#include "core/app.h"
#include "site/parseCanadaSearchClass.h"
#include "site/parseGermanySearchClass.h"
#include "site/parseUKSearchClass.h"
#include "site/parseUSSearchClass.h"
#include "site/searchPageText.h"
#include "store/auctionDatabase.h"
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace
{

// Maps a short reader name to its page, so "us" reads us-results.html. A missing file ends the
// whole run through qFatal, since no test could say anything useful without its page.
QString fixture(const QString &reader)
{
    // CORVANE_SEARCH_FIXTURES must be defined by the build as a string literal, because it is
    // joined to "/" at compile time.
    QFile file(QStringLiteral(CORVANE_SEARCH_FIXTURES "/") + reader + "-results.html");
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(reader));
    return QString::fromUtf8(file.readAll());
}

// The fixture with one piece replaced; a piece that is not there is a mistake in the test.
QString fixture(const QString &reader, const QString &from, const QString &to)
{
    QString page = fixture(reader);
    if (!page.contains(from))
        qFatal("fixture %s does not hold %s", qPrintable(reader), qPrintable(from));
    // Replaces every occurrence, which is how the "no listing starts" row removes the start mark
    // of all listings at once.
    return page.replace(from, to);
}

// The fixture up to (not including) the first `marker`: a page whose download broke off there.
QString cutFixture(const QString &reader, const QString &marker)
{
    const QString page = fixture(reader);
    // A marker that does not occur gives index -1, and left(-1) returns the whole page, so the
    // marker has to be text from the fixture.
    return page.left(page.indexOf(marker));
}

// What one parseSearch call gives back. The counters start at -1, a value no test expects, so a
// reader's 0 can be told from a result that was never filled in.
struct outcome {
    QString total;
    int s = -1;
    int i = -1;
    QString nextUrl;
};

// Works for any reader with this parseSearch signature and the members s, i and nextUrl. The
// reader is new for each call, so no counter carries over. "Y" and "7" come back in new rows as
// the action and the search ID.
template <class Reader> outcome readWith(const QString &page, int count)
{
    Reader reader;
    outcome out;
    // The caller's previous total is never read: a wrong one must change nothing.
    out.total = reader.parseSearch(page, "999", "Y", "7", count);
    out.s = reader.s;
    out.i = reader.i;
    out.nextUrl = reader.nextUrl;
    return out;
}

// Any name other than "us", "uk" or "de" ends up at the Canadian reader, so a new site needs its
// own branch here.
outcome readPage(const QString &reader, const QString &page, int count)
{
    if (reader == "us")
        return readWith<parseUSSearchClass>(page, count);
    if (reader == "uk")
        return readWith<parseUKSearchClass>(page, count);
    if (reader == "de")
        return readWith<parseGermanySearchClass>(page, count);
    return readWith<parseCanadaSearchClass>(page, count);
}

// The searchItems rows in table order, "ID|title|price|buyPrice|endDate|searchID|action|status|flag".
QStringList storedRows()
{
    QStringList rows;
    tblSearchItems &items = *getApp().auctionDB->mSearchItems;
    // Walks the database's shared mSearchItems record, so the call moves its current row. An empty
    // table gives an empty list.
    for (bool onRow = items.FirstRecord(); onRow; onRow = items.NextRecord()) {
        rows << QStringList{items.auctionID->GetString(),     items.title->GetString(),
                            items.price->GetString(),         items.buyPrice->GetString(),
                            items.endDate->GetString(),       items.searchID->GetString(),
                            items.auctionAction->GetString(), items.auctionStatus->GetString(),
                            items.newflag->GetString()}
                    .join('|');
    }
    return rows;
}

// Stores a row as an earlier search would have left it. The title "old title" and status "0"
// differ from what the readers write, so a refresh can be seen in both.
void addRow(const QString &id, const QString &searchID, const QString &action, const QString &flag)
{
    tblSearchItems &items = *getApp().auctionDB->mSearchItems;
    items.SetBlank();
    items.auctionID->SetString(id);
    items.title->SetString("old title");
    items.searchID->SetString(searchID);
    items.auctionAction->SetString(action);
    items.auctionStatus->SetString("0");
    items.newflag->SetString(flag);
    items.AddRecord();
}

// Dollar prices are stored padded and without their first comma, while the buy price keeps the
// page's form: "$    1234.50" beside "$1,234.50". The price in EUR is left as it is. The closing
// "7|Y|1|N" is search, action, status and flag.
const QStringList usRows = {
    "110000000001|Vintage Camera & Lens \"50mm\"|$    1234.50|$1,234.50|1 Days 1 Hours |7|Y|1|N",
    "110000000002|Brass Clock|$          9.99|$25.00|5 Seconds |7|Y|1|N",
    "110000000003|Tea Set|EUR 12,00||Fixed Price|7|Y|1|N",
};
// Pound prices keep the page's &#163; entity and get no padding, but the dollar price in the last
// row is padded even on this site.
const QStringList ukRows = {
    "120000000001|Old Clock \"Brass\" '1920'|&#163;12.50|&#163;12.50|2d 3h|7|Y|1|N",
    "120000000002|Tea Set|&#163;5.00|&#163;9.99|Buy it now|7|Y|1|N",
    "120000000003|Desk Lamp|&#163;7.00|&#163;15.00|1d 2h |7|Y|1|N",
    "120000000004|Priced in dollars|$  25000.00||5h|7|Y|1|N",
};
const QStringList deRows = {
    "130000000001|Wanduhr & Pendel|EUR 12,50|EUR 12,50|2T 3Std.|7|Y|1|N",
    "130000000002|Teeservice|EUR 5,00|EUR 9,99|Buy it now|7|Y|1|N",
};
// The flag at the end is empty here, where the other three readers store N. In "C $9.99" the
// dollar sign moves to the front and the C stays behind the padding. The <wbr/> tag remains in the
// title.
const QStringList caRows = {
    "140000000001|Maple Syrup Jug & Cup<wbr/>|$    1234.50|$1,234.50|1d 2h|7|Y|1|",
    "140000000002|Canoe Paddle|$          C 9.99|C $15.00|3h 4m|7|Y|1|",
};

} // namespace

// Each reader is run on a fixture page, and both its results and the searchItems rows it leaves
// are compared. The readers find the database through the application, so init gives corvane a
// new, empty one before every data row. The _data slots fill the columns that addColumns names and
// check fetches, so these names must agree. missingCursorQuits stays last because it makes a
// program quit.
class test_searchReaders : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    // Declared after folder and so destroyed before it; the application goes before the directory
    // that holds its database files is removed.
    app corvane;
    MessageRecorder messages;

    // One table per reader: the page, the running count, then what the reader gives back and stores.
    void addColumns()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("i");
        QTest::addColumn<QStringList>("rows");
    }

    // A failed QTEST returns from this function only, not from the calling slot, so the page tests
    // do nothing after calling it.
    void check(const QString &reader)
    {
        QFETCH(QString, page);
        QFETCH(int, count);
        // The page has to be read before storedRows is called, because the rows are stored as a
        // side effect of parseSearch.
        const outcome got = readPage(reader, page, count);
        QTEST(got.total, "total");
        QTEST(got.s, "s");
        QTEST(got.i, "i");
        QTEST(storedRows(), "rows");
    }

  private slots:
    void init()
    {
        corvane.auctionDB = makeRef<auctionDatabase>(0);
        // A new file name for each data row keeps the listings stored by one row out of the next
        // one's table.
        QVERIFY(corvane.auctionDB->Create(folder.filePath(QUuid::createUuid().toString() + ".vdb")));
        messages.messages.clear();
    }

    void usPages_data()
    {
        addColumns();
        const QString page = fixture("us");
        // In these rows s is what this page adds and i is the running count after it. Both go by a
        // page of 50, not by the listings found, so three stored rows still count as 50.
        QTest::newRow("first page: 50 counted, 3 stored") << page << 0 << "1234" << 50 << 50 << usRows;
        QTest::newRow("a total of 2 reads 2")
            << fixture("us", "1,234listings", "2listings") << 0 << "2" << 2 << 2 << usRows.mid(0, 2);
        // Only 1234 - 1200 = 34 listings remain, so s is 34 and i ends exactly on the total.
        QTest::newRow("last page stops at the total") << page << 1200 << "1234" << 34 << 1234 << usRows;
        // Nothing is left to count, so no listing is read although the page holds three.
        QTest::newRow("count at the total") << page << 1234 << "1234" << 0 << 1234 << QStringList();
        // The text before the marker is returned as the total even when it is no number; nothing
        // is counted or stored then.
        QTest::newRow("total not a number")
            << fixture("us", "1,234listings", "nonelistings") << 0 << "none" << 0 << 0 << QStringList();
        QTest::newRow("no count marker")
            << fixture("us", "listingscnt", "count") << 0 << "" << 0 << 0 << QStringList();
        // The page ends before the second title, so only the first listing is stored, but the
        // counters still move by 50.
        QTest::newRow("page cut inside a listing")
            << cutFixture("us", "Brass Clock") << 0 << "1234" << 50 << 50 << usRows.mid(0, 1);
        // Without a listing's start the text up to the first listing's end is taken as one.
        QTest::newRow("no listing starts")
            << fixture("us", "lvpicinner", "lvpic") << 0 << "1234" << 50 << 50 << usRows.mid(0, 1);
    }
    void usPages() { check("us"); }

    void ukPages_data()
    {
        addColumns();
        const QString page = fixture("uk");
        QTest::newRow("first page: 50 counted, 4 stored") << page << 0 << "1234" << 50 << 50 << ukRows;
        QTest::newRow("a total of 2 reads 2")
            << fixture("uk", ">1,234<", ">2<") << 0 << "2" << 2 << 2 << ukRows.mid(0, 2);
        QTest::newRow("count at the total") << page << 1234 << "1234" << 0 << 1234 << QStringList();
        QTest::newRow("empty total") << fixture("uk", ">1,234<", "><") << 0 << "" << 0 << 0 << QStringList();
        // The cut falls at the third listing's title, so the two complete ones before it are
        // stored.
        QTest::newRow("page cut inside a listing")
            << cutFixture("uk", "Desk Lamp") << 0 << "1234" << 50 << 50 << ukRows.mid(0, 2);
    }
    void ukPages() { check("uk"); }

    void germanPages_data()
    {
        addColumns();
        const QString page = fixture("de");
        // Reading the point as a decimal sign would make the total about 1; it is dropped as a
        // grouping mark, so the full 50 are counted.
        QTest::newRow("grouped with a point: 1.234 is 1234") << page << 0 << "1234" << 50 << 50 << deRows;
        QTest::newRow("a total of 1 reads 1")
            << fixture("de", ">1.234<", ">1<") << 0 << "1" << 1 << 1 << deRows.mid(0, 1);
        // The running count goes from 100 to 150, while s holds only this page's 50.
        QTest::newRow("later page") << page << 100 << "1234" << 50 << 150 << deRows;
        QTest::newRow("total 0") << fixture("de", ">1.234<", ">0<") << 0 << "0" << 0 << 0 << QStringList();
        // Cut at the second listing's buy price: its title and price are already on the page, yet
        // the incomplete listing is not stored.
        QTest::newRow("page cut inside a listing")
            << cutFixture("de", "EUR 9,99") << 0 << "1234" << 50 << 50 << deRows.mid(0, 1);
    }
    void germanPages() { check("de"); }

    void canadianPages_data()
    {
        addColumns();
        const QString page = fixture("ca");
        QTest::newRow("first page: 50 counted, 2 stored unflagged")
            << page << 0 << "1234" << 50 << 50 << caRows;
        QTest::newRow("a total of 1 reads 1")
            << fixture("ca", ">1,234<", ">1<") << 0 << "1" << 1 << 1 << caRows.mid(0, 1);
        // A count beyond the total is kept at 2000 and not pulled back to 1234; s is 0 and nothing
        // is stored.
        QTest::newRow("count above the total") << page << 2000 << "1234" << 0 << 2000 << QStringList();
        QTest::newRow("page cut inside a listing")
            << cutFixture("ca", "C $15.00") << 0 << "1234" << 50 << 50 << caRows.mid(0, 1);
    }
    void canadianPages() { check("ca"); }

    void canadianPagerGivesTheNextAddress()
    {
        // The address is returned as it stands in the page, with &amp; still encoded.
        QCOMPARE(readPage("ca", fixture("ca"), 0).nextUrl,
                 QString("http://www.ebay.ca/sch/i.html?_nkw=jug&amp;_pgn=2"));
        // Read also when no listing is: the pager is read after the loop.
        QCOMPARE(readPage("ca", fixture("ca"), 5000).nextUrl,
                 QString("http://www.ebay.ca/sch/i.html?_nkw=jug&amp;_pgn=2"));
        // The US reader leaves nextUrl empty.
        QCOMPARE(readPage("us", fixture("us"), 0).nextUrl, QString());
    }

    // A listing found again, also by another search, refreshes its one row and keeps the row's
    // search, tracker flag and (except on the Canadian site) its read mark.
    void knownListingsAreRefreshed_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("flag");
        QTest::newRow("us") << "us"
                            << "110000000002"
                            << "S";
        QTest::newRow("uk") << "uk"
                            << "120000000002"
                            << "S";
        QTest::newRow("de") << "de"
                            << "130000000002"
                            << "S";
        QTest::newRow("ca marks it unread") << "ca"
                                            << "140000000002"
                                            << "N";
    }
    void knownListingsAreRefreshed()
    {
        QFETCH(QString, reader);
        QFETCH(QString, id);
        QFETCH(QString, flag);
        // Search "3" and action "S" differ from the "7" and "Y" that readWith passes, so a refresh
        // that overwrote them would show.
        addRow(id, "3", "S", "S");
        readPage(reader, fixture(reader), 0);
        const QStringList rows = storedRows();
        // The pattern is tied to the start of the row and to the bar after the ID, so it matches
        // the whole item number and no other column.
        const QStringList ours = rows.filter(QRegularExpression("^" + id + "\\|"));
        QCOMPARE(ours.size(), 1);
        // The row was added before the page was read, so it must still come first; deleting and
        // adding it again would put it behind other listings.
        QVERIFY2(rows.first() == ours.first(), "refreshed in place");
        const QStringList fields = ours.first().split('|');
        QVERIFY(fields[1] != "old title");
        // Parts 5 to 8 are search, action, status and flag. Search and action keep their old
        // values, while status goes from "0" to "1".
        QCOMPARE(fields.mid(5), (QStringList{"3", "S", "1", flag}));
    }

    // Item numbers of three characters or fewer are never matched to a stored row, except on
    // the Canadian site.
    void shortItemNumbers_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("from");
        // With row 123 already stored, 2 means the reader added a second one and 1 means it
        // refreshed the first.
        QTest::addColumn<int>("rowsOf123");
        QTest::newRow("us adds another") << "us"
                                         << "110000000001" << 2;
        QTest::newRow("uk adds another") << "uk"
                                         << "120000000001" << 2;
        QTest::newRow("ca refreshes") << "ca"
                                      << "140000000001" << 1;
    }
    void shortItemNumbers()
    {
        QFETCH(QString, reader);
        QFETCH(QString, from);
        QFETCH(int, rowsOf123);
        addRow("123", "3", "N", "S");
        // Gives the page's first listing the number of the stored row; the other listings keep
        // theirs.
        readPage(reader, fixture(reader, from, "123"), 0);
        QCOMPARE(storedRows().filter(QRegularExpression("^123\\|")).size(), rowsOf123);
    }

    void remainingTimes_data()
    {
        // Milliseconds. 90,061,000 is 1 day, 1 hour, 1 minute and 1 second, of which only the two
        // largest units are shown.
        QTest::addColumn<double>("left");
        QTest::addColumn<QString>("text");
        QTest::newRow("days show hours only") << 90'061'000.0 << "1 Days 1 Hours ";
        QTest::newRow("hours and minutes") << 7'380'000.0 << "2 Hours 3 Minutes ";
        // Parts of a second are cut off, not rounded: 3,599,999 gives 59 seconds and does not
        // become a full hour. In the same way 999 leaves no whole second and reads as closed.
        QTest::newRow("just under an hour") << 3'599'999.0 << "59 Minutes 59 Seconds ";
        QTest::newRow("minutes and seconds") << 61'000.0 << "1 Minutes 1 Seconds ";
        QTest::newRow("seconds") << 5'000.0 << "5 Seconds ";
        QTest::newRow("under a second") << 999.0 << "Closed";
        QTest::newRow("passed") << -5'000.0 << "Closed";
    }
    void remainingTimes()
    {
        QFETCH(double, left);
        QTEST(parseUSSearchClass::remainingTime(left), "text");
    }

    // The padding shrinks as the amount grows: 10 blanks below 10, 8 below 100, 4 below 10000 and
    // 2 above.
    void dollarPrices_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("stored");
        QTest::newRow("below 10") << "$9.99"
                                  << "$          9.99";
        QTest::newRow("below 100") << "$10.00"
                                   << "$        10.00";
        QTest::newRow("below 10000") << "$1,234.50"
                                     << "$    1234.50";
        QTest::newRow("above") << "$25,000.00"
                               << "$  25000.00";
        // The second comma stays, and the price gets the same 4 blanks as $1,234.50 although it is
        // in the millions.
        QTest::newRow("only the first comma goes") << "$1,234,567.00"
                                                   << "$    1234,567.00";
        // A price without a dollar sign comes back unchanged.
        QTest::newRow("pounds stay") << "\u00a35.00"
                                     << "\u00a35.00";
    }
    void dollarPrices()
    {
        QFETCH(QString, price);
        QTEST(padDollarPrice(price), "stored");
    }

    // Last: the database gives no cursor, so the reader says so and the program quits. Each
    // row runs in a program of its own, since a quit cannot be undone.
    void missingCursorQuits_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("message");
        // The number in the message differs by reader, so it tells which one failed.
        QTest::newRow("us") << "us"
                            << "(215) Error: The database is missing or corrupted.";
        QTest::newRow("ca") << "ca"
                            << "(233) Error: The database is missing or corrupted.";
    }
    void missingCursorQuits()
    {
        QFETCH(QString, reader);
        app program;
        program.auctionDB = makeRef<auctionDatabase>(0);
        QVERIFY(program.auctionDB->Create(folder.filePath(QUuid::createUuid().toString() + ".vdb")));
        // Set after Create, so that the failing select is the reader's own and not one made while
        // the database is set up.
        program.auctionDB->failNextSelect();
        const outcome got = readPage(reader, fixture(reader), 0);
        QTEST(messages.messages.join('\n'), "message");
        QVERIFY(program.Quitting());
        // The reader stops before counting, so s is 0 and not the 50 this page would otherwise
        // give.
        QCOMPARE(got.s, 0);
        QCOMPARE(storedRows(), QStringList());
    }
};

QTEST_MAIN(test_searchReaders)
#include "test_searchReaders.moc"
