// The three item-page readers: page in, the 19 fields of the item record out.
#include "site/ParseEbayMotorsClass.h"
#include "site/ParseGermanyItemClass.h"
#include "site/ParseItemClass.h"
#include "siteFixtures.h"
#include <QtTest>

namespace
{

// The order is shared with the values in fieldsOf(), which are paired with these names by index.
// The tests also use it to find a single field's position in a result.
const QStringList fieldNames = {"id",         "title",          "day",        "month",    "year",
                                "time",       "highbidder",     "price",      "quantity", "buyPrice",
                                "bids",       "seller",         "date",       "noBid",    "fixedPrice",
                                "endingTime", "displayEndDate", "minimumBid", "currency"};

// The currency comes in separately because the readers spell that member differently: mYCurrency
// in the general and German ones, myCurrency in the motors one.
QStringList fieldsOf(const itemRecord &r, const QString &currency)
{
    // Must keep the order and length of fieldNames: a swapped pair would label values wrongly, and
    // a shorter list would be read past its end.
    const QStringList values = {r.id,         r.title,          r.day,        r.month,    r.year,
                                r.time,       r.highbidder,     r.price,      r.quantity, r.buyPrice,
                                r.bids,       r.seller,         r.date,       r.noBid,    r.fixedPrice,
                                r.endingTime, r.displayEndDate, r.minimumBid, currency};
    QStringList out;
    for (int i = 0; i < fieldNames.size(); ++i)
        out << fieldNames[i] + "=" + values[i];
    return out;
}

// All 19 fields: the ones named in `filled` ("name=value"), every other one empty.
QStringList expected(const QStringList &filled)
{
    // The result follows fieldNames, so the order of `filled` does not matter. If a name is given
    // twice the last one wins, and a name that is not in fieldNames is dropped without notice.
    QStringList out;
    for (const QString &name : fieldNames) {
        QString line = name + "=";
        for (const QString &given : filled) {
            if (given.startsWith(name + "="))
                line = given;
        }
        out << line;
    }
    return out;
}

// Data rows carry this as an int, and the tests cast it back with reader(kind).
enum class reader { general, german, motors };

// Makes a new reader for each call, so no field can be left over from an earlier page. Whatever is
// neither general nor german is read as motors.
QStringList read(reader kind, const QString &page, const QString &format, qint64 timeDifference)
{
    const itemPageSettings settings{format, timeDifference};
    if (kind == reader::general) {
        ParseItemClass r;
        r.parseItem(page, settings);
        return fieldsOf(r, r.mYCurrency);
    }
    if (kind == reader::german) {
        ParseGermanyItemClass r;
        r.parseItem(page, settings);
        return fieldsOf(r, r.mYCurrency);
    }
    ParseEbayMotorsClass r;
    r.parseItem(page, settings);
    return fieldsOf(r, r.myCurrency);
}

// The page's end, 1489330800000 ms, is 15:00 UTC on 12 March 2017, which is 08:00 in Pacific
// summer time. The stored number counts seconds of that wall clock from the start of 1904:
// 1489330800 + 2082844800 - 25200 = 3572150400. It is written with a leading 0 and a trailing .0.
const QStringList usNewer = {"id=123456789012",
                             "title=Vintage Brass Ship Compass",
                             "seller=harbour_finds",
                             "minimumBid=US $12.50",
                             "buyPrice=US $99.00",
                             "price=US $12.00",
                             "month=03",
                             "day=12",
                             "year=17",
                             "time=8:00:00 AM",
                             "endingTime=03572150400.0",
                             "displayEndDate=03/12/17 08:00:00"};

// Unlike the newer layout this one fills `date` with the page's own wording, and it leaves
// minimumBid and buyPrice empty. The end is an hour earlier than in usNewer, so the stored number
// is 3600 lower.
const QStringList usOlder = {"id=223344556677",
                             "title=Antique Mahogany Writing Box",
                             "seller=oldbox_trader",
                             "price=US $45.00",
                             "date=Mar 12, 2017",
                             "month=03",
                             "day=12",
                             "year=17",
                             "time=07:00:00",
                             "endingTime=03572146800.0",
                             "displayEndDate=03/12/17 07:00:00"};

// The end is 1500000000000 ms, 02:40 UTC on 14 July, which falls on the evening of the 13th in
// Pacific time. That is why the day is 13 on a German page too.
const QStringList deNewer = {"id=334455667788",
                             "title=Alte Messing Tischlampe",
                             "seller=lampenhaus_berlin",
                             "minimumBid=EUR 21,00",
                             "buyPrice=EUR 80,00",
                             "price=EUR 20,00",
                             "month=07",
                             "day=13",
                             "year=17",
                             "time=7:40:00 PM",
                             "endingTime=03582819600.0",
                             "displayEndDate=07/13/17 19:40:00"};

// Written for display form 4, day first with points, while the other base records are written for
// form 2. Rows that use another form must replace displayEndDate.
const QStringList deOlder = {"id=445566778899",
                             "title=Kupferkessel mit Henkel",
                             "seller=kessel_kiste",
                             "price=EUR 34,50",
                             "date=15. M\u00e4r. 2017",
                             "month=03",
                             "day=15",
                             "year=17",
                             "time=14:30:05",
                             "endingTime=03572433005.0",
                             "displayEndDate=15.03.17 14:30:05"};

// Here the price is split: the amount goes to `price` and the sign to `currency`, while buyPrice
// and minimumBid keep theirs. The blank after the 14 in `bids` is part of the expected value.
const QStringList motors = {"id=556677889900",
                            "title=1967 Ford Mustang Fastback",
                            "date=Mar-12-17 07:00:00",
                            "month=03",
                            "day=12",
                            "year=17",
                            "time=07:00:00",
                            "endingTime=03572146800.0",
                            "displayEndDate=03/12/17 07:00:00",
                            "price=12,500.00",
                            "currency=US $",
                            "buyPrice=US $15,000.00",
                            "minimumBid=US $12,600.00",
                            "highbidder=fastback_fan",
                            "seller=classic_motors_ca",
                            "quantity=1",
                            "bids=14 ",
                            "noBid=N",
                            "fixedPrice=N"};

// The base record with some fields changed ("name=value" replaces, "name=" empties).
QStringList with(QStringList base, const QStringList &changes)
{
    // The base is a copy, so the shared constants stay as they are. A changed field moves to the
    // end of the list, which is harmless because expected() puts the fields back in order.
    for (const QString &change : changes) {
        const QString name = change.section('=', 0, 0);
        // The = closes the name, so a field whose name merely begins the same way is not removed.
        // remove_if only moves the kept lines forward; erase then drops the tail.
        base.erase(std::remove_if(base.begin(), base.end(),
                                  [&](const QString &line) { return line.startsWith(name + "="); }),
                   base.end());
        base << change;
    }
    return base;
}

} // namespace

class test_itemReaders : public QObject
{
    Q_OBJECT

  private slots:
    void records_data();
    void records();
    void generalItemNumber_data();
    void generalItemNumber();
    void siteClockEnd_data();
    void siteClockEnd();
    void impossibleEnds_data();
    void impossibleEnds();
    void displayForms_data();
    void displayForms();
};

// A row gives the reader, the page, the display form, the clock difference in seconds and the
// fields that should be filled. Most rows take a stored page, swap one piece of text and list just
// the fields that this changes.
void test_itemReaders::records_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("format");
    QTest::addColumn<qint64>("timeDifference");
    QTest::addColumn<QStringList>("fields");
    const int general = int(reader::general), german = int(reader::german), motor = int(reader::motors);

    // An empty page leaves even endingTime and buyPrice empty, not at the 0 and N/A they get when
    // a page was read but the value was absent.
    QTest::newRow("general, empty page") << general << QString() << "2" << qint64(0) << QStringList();
    QTest::newRow("general, newer") << general << sitePage("us-newer.html") << "2" << qint64(0) << usNewer;
    // The difference is added to the stored end, 3572150400 + 3600 = 3572154000, and form 1 shows
    // the moved time. The month, day, year and time fields stay on the site's clock.
    QTest::newRow("general, newer, local clock an hour ahead")
        << general << sitePage("us-newer.html") << "1" << qint64(3600)
        << with(usNewer, {"endingTime=03572154000.0", "displayEndDate=03/12/17 09:00:00 AM"});
    // The stored end moves as in the row above, but form 9 shows the unmoved site time, in the
    // page's 12-hour wording, with PT after it.
    QTest::newRow("general, newer, site time form")
        << general << sitePage("us-newer.html") << "9" << qint64(3600)
        << with(usNewer, {"endingTime=03572154000.0", "displayEndDate=03/12/17 8:00:00 AM PT"});
    // Once the item number turns out not to be a number, no further field is filled, although the
    // rest of the page is intact.
    QTest::newRow("general, item number not a number")
        << general << sitePage("us-newer.html", "123456789012?", "notanumber?") << "2" << qint64(0)
        << QStringList{"id=notanumber"};
    // A "null" in quotes counts as no minimum bid and is replaced by the current price. In the
    // next row the bare null leaves the field empty instead.
    QTest::newRow("general, quoted null minimum bid takes the price")
        << general << sitePage("us-newer.html", "\"US $12.50\"", "\"null\"") << "2" << qint64(0)
        << with(usNewer, {"minimumBid=US $12.00"});
    QTest::newRow("general, unquoted minimum bid is empty")
        << general << sitePage("us-newer.html", "\"US $12.50\"", "null") << "2" << qint64(0)
        << with(usNewer, {"minimumBid="});
    QTest::newRow("general, no buy price")
        << general << sitePage("us-newer.html", "\"binPrice\":\"US $99.00\",", "") << "2" << qint64(0)
        << with(usNewer, {"buyPrice=N/A"});
    // The two keys are neighbours in the page, so one replacement takes out the first and nulls
    // the second. The minimum bid has its own source and stays.
    QTest::newRow("general, no buy price and no current price")
        << general
        << sitePage("us-newer.html", "\"binPrice\":\"US $99.00\",\"bidPrice\":\"US $12.00\",",
                    "\"bidPrice\":null,")
        << "2" << qint64(0) << with(usNewer, {"buyPrice=N/A", "price=N/A"});
    // The general reader leaves sign and amount together; the motors reader splits at the same
    // no-break space.
    QTest::newRow("general, price with no-break space kept as cut")
        << general << sitePage("us-newer.html", "\"US $12.00\"", "\"EUR\u00a012,00\"") << "2" << qint64(0)
        << with(usNewer, {"price=EUR\u00a012,00"});
    QTest::newRow("general, older") << general << sitePage("us-older.html") << "2" << qint64(0) << usOlder;
    // The older layout's end is in the site's time too, so the clock difference applies.
    QTest::newRow("general, older, local clock an hour ahead")
        << general << sitePage("us-older.html") << "9" << qint64(3600)
        << with(usOlder, {"endingTime=03572150400.0", "displayEndDate=03/12/17 07:00:00 PT"});
    // An unknown month name passes into `month` as it stands. Without a month number there is no
    // end instant, so the end becomes 0 and the display falls back to its fixed text, while day,
    // year and time are still filled.
    QTest::newRow("general, older, month not in the table")
        << general << sitePage("us-older.html", "Mar 12", "Xyz 12") << "2" << qint64(0)
        << with(usOlder, {"date=Xyz 12, 2017", "month=Xyz", "endingTime=0", "displayEndDate=Buy it now"});
    // Either label leads to the price, and the record comes out the same.
    QTest::newRow("general, older, starting bid")
        << general << sitePage("us-older.html", "Winning Bid:", "Starting Bid:") << "2" << qint64(0)
        << usOlder;

    QTest::newRow("german, empty page") << german << QString() << "2" << qint64(0) << QStringList();
    QTest::newRow("german, newer") << german << sitePage("de-newer.html") << "2" << qint64(0) << deNewer;
    QTest::newRow("german, newer, quoted null minimum bid")
        << german << sitePage("de-newer.html", "\"EUR 21,00\"", "\"null\"") << "2" << qint64(0)
        << with(deNewer, {"minimumBid=EUR 20,00"});
    QTest::newRow("german, newer, no buy price, no current price")
        << german
        << sitePage("de-newer.html", "\"binPrice\":\"EUR 80,00\",\"bidPrice\":\"EUR 20,00\",",
                    "\"bidPrice\":null,")
        << "2" << qint64(0) << with(deNewer, {"buyPrice=N/A", "price=N/A"});
    // The title cut also leaves out the character just before the bar. That is normally a blank;
    // without one the last letter goes, and Tischlampe becomes Tischlamp. The site name after the
    // bar is matched in any case.
    QTest::newRow("german, title without blank before the bar")
        << german << sitePage("de-newer.html", "Tischlampe | eBay", "Tischlampe| EBAY") << "2" << qint64(0)
        << with(deNewer, {"title=Alte Messing Tischlamp"});
    // The seller's name is cut up to the query of the link, so a link without one gives an empty
    // seller.
    QTest::newRow("german, seller link without query")
        << german << sitePage("de-newer.html", "?_trksid=p2047675.l2559", "") << "2" << qint64(0)
        << with(deNewer, {"seller="});
    // As with the general reader, an id that is not a number is kept, but it ends the reading.
    QTest::newRow("german, item number not a number")
        << german << sitePage("de-newer.html", ">334455667788<", ">Artikel<") << "2" << qint64(0)
        << QStringList{"id=Artikel"};
    // The German older layout stays on the page's own clock.
    QTest::newRow("german, older") << german << sitePage("de-older.html") << "4" << qint64(3600) << deOlder;
    // The English label works on the German page too. The year is held as a number without
    // padding, so 2005 becomes 5 both in `year` and in the displayed date. The stored end lies
    // 4383 days before that of deOlder: 3572433005 - 378691200 = 3193741805.
    QTest::newRow("german, older, winning bid, year 2005")
        << german
        << sitePage("de-older.html", "Erfolgreiches Gebot:", "Winning Bid:").replace("2017<", "2005<") << "9"
        << qint64(0)
        << with(deOlder, {"date=15. M\u00e4r. 2005", "year=5", "endingTime=03193741805.0",
                          "displayEndDate=03/15/5 14:30:05 PT"});
    // German month names are read besides the English ones.
    const QList<std::tuple<QString, QString, QString>> months = {
        {"Mrz", "03", "03572433005.0"}, {"Mai", "05", "03577703405.0"}, {"Okt", "10", "03590922605.0"},
        {"Oct", "10", "03590922605.0"}, {"Dez", "12", "03596193005.0"}, {"dez", "12", "03596193005.0"}};
    // The stored ends lie whole days apart because the count follows the wall clock: Mai is 61
    // days after Mrz, and 61 * 86400 = 5270400. Okt and Oct give the same end, and dez shows that
    // case does not matter.
    for (const auto &[name, number, stored] : months) {
        QTest::addRow("german, older, month %s", qPrintable(name))
            << german << sitePage("de-older.html", "M\u00e4r.", name + ".") << "9" << qint64(0)
            << with(deOlder, {"date=15. " + name + ". 2017", "month=" + number, "endingTime=" + stored,
                              "displayEndDate=" + number + "/15/17 14:30:05 PT"});
    }
    QTest::newRow("german, older, month unknown")
        << german << sitePage("de-older.html", "M\u00e4r.", "Xyz.") << "9" << qint64(0)
        << with(deOlder, {"date=15. Xyz. 2017", "month=Xyz", "endingTime=0", "displayEndDate=Buy it now"});

    QTest::newRow("motors") << motor << sitePage("motors.html") << "2" << qint64(0) << motors;
    // Form 1 shows the end moved by the difference, 07:00 becoming 08:00, while `date` and `time`
    // keep the page's values.
    QTest::newRow("motors, form 1 moves with the clock, others stay")
        << motor << sitePage("motors.html") << "1" << qint64(3600)
        << with(motors, {"endingTime=03572150400.0", "displayEndDate=03/12/17 08:00:00 AM"});
    // The stored end moves by the hour, but the display stays as in the base record. Form 4 does
    // not bring its day-first order with points here, as it does in the general and German
    // readers.
    QTest::newRow("motors, other forms show the site's end")
        << motor << sitePage("motors.html") << "4" << qint64(3600)
        << with(motors, {"endingTime=03572150400.0"});
    // A sold item counts as fixed price: the amount is copied to buyPrice with its currency in
    // front, the bid count drops from 14 to 0, and noBid is left empty, not N.
    QTest::newRow("motors, sold") << motor << sitePage("motors.html", "Current Bid:", "Sold for:") << "2"
                                  << qint64(0)
                                  << with(motors, {"fixedPrice=Y", "noBid=", "highbidder=Fixed price",
                                                   "bids=0", "buyPrice=US $12,500.00"});
    QTest::newRow("motors, starting bid")
        << motor << sitePage("motors.html", "Current Bid:", "Starting Bid:") << "2" << qint64(0)
        << with(motors, {"noBid=Y", "bids=0", "highbidder=No bids yet"});
    // The phrase replaces the bidder's name and nothing else; bids and price stay. The private
    // bidder row below works the same way.
    QTest::newRow("motors, dutch auction")
        << motor << sitePage("motors.html", "</table>", "<a>Winning bidders list</a></table>") << "2"
        << qint64(0) << with(motors, {"highbidder=Dutch Auction"});
    QTest::newRow("motors, private bidder")
        << motor << sitePage("motors.html", "</table>", "<i>User ID kept private</i></table>") << "2"
        << qint64(0) << with(motors, {"highbidder=Private auction"});
    // With no amount in the section the buy price steps in without its sign, and the item becomes
    // fixed price. Unlike a sold item it keeps its bid count and noBid=N.
    QTest::newRow("motors, no price in the section takes the buy price")
        << motor << sitePage("motors.html", "<b>US $12,500.00</b>", "<b>-</b>") << "2" << qint64(0)
        << with(motors, {"price=15,000.00", "fixedPrice=Y", "highbidder=Fixed price"});
    QTest::newRow("motors, price without a point is not cut")
        << motor << sitePage("motors.html", "US $12,500.00</b>", "US $12500</b>") << "2" << qint64(0)
        << with(motors, {"price=12500"});
    // The text before the no-break space becomes the currency, so the second sign stays in the
    // price. The amount is cut two places after its point: 12.3456 gives 12.34.
    QTest::newRow("motors, decimals, no-break space, two currencies")
        << motor << sitePage("motors.html", "US $12,500.00</b>", "EUR\u00a0US $12.3456</b>") << "2"
        << qint64(0) << with(motors, {"price=US $12.34", "currency=EUR"});
    // When the cut for the buy price picks up the next label, a fixed text takes its place.
    QTest::newRow("motors, buy price cut meets the location label")
        << motor << sitePage("motors.html", "<b>US $15,000.00</b>", "<b>LOCATION:</b>") << "2" << qint64(0)
        << with(motors, {"buyPrice=No longer available."});
    // The quantity is not among the changes: without its label it is still 1. The other two become
    // empty, not N/A as buyPrice does in the general reader.
    QTest::newRow("motors, no quantity, no minimum bid, no buy price")
        << motor
        << sitePage("motors.html", "Quantity:", "Amount:")
               .replace("(Enter US $12,600.00 or more)", "")
               .replace("Buy It Now price:", "Instant:")
        << "2" << qint64(0) << with(motors, {"minimumBid=", "buyPrice="});
    QTest::newRow("motors, title words in any case removed")
        << motor << sitePage("motors.html", "eBay Motors:", "EBAY MOTORS:") << "2" << qint64(0) << motors;
    // Mrz is known to the German reader but not to this one.
    QTest::newRow("motors, month not in the table")
        << motor << sitePage("motors.html", "Mar-12-17", "Mrz-12-17") << "2" << qint64(0)
        << with(motors,
                {"date=Mrz-12-17 07:00:00", "month=Mrz", "endingTime=0", "displayEndDate=Buy it now"});
}

void test_itemReaders::records()
{
    QFETCH(int, kind);
    QFETCH(QString, page);
    QFETCH(QString, format);
    QFETCH(qint64, timeDifference);
    QFETCH(QStringList, fields);
    // Compares complete lists, so a field filled by mistake fails the row just as a missing one
    // does.
    QCOMPARE(read(reader(kind), page, format, timeDifference), expected(fields));
}

// The rows fix where the number ends: at the query if there is one, otherwise at a slash,
// otherwise at the closing quote. The query is preferred even when a slash comes first, so
// 1234567/89?x=1 keeps its slash. With an escaped quote the backslash is not part of the number
// either.
void test_itemReaders::generalItemNumber_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("id");
    QTest::newRow("cut at the query") << "Brass-Compass/123456789012?hash=1\""
                                      << "123456789012";
    QTest::newRow("cut at a slash") << "Brass-Compass/123456789012/more\""
                                    << "123456789012";
    QTest::newRow("query wins over an earlier slash") << "Brass-Compass/1234567/89?x=1\""
                                                      << "1234567/89";
    QTest::newRow("neither close: up to the quote") << "Brass-Compass/12345678901234567\""
                                                    << "12345678901234567";
    QTest::newRow("escaped quote before a slash") << "Brass-Compass/1234567890\\\"/x\""
                                                  << "1234567890";
}

void test_itemReaders::generalItemNumber()
{
    QFETCH(QString, address);
    QFETCH(QString, id);
    ParseItemClass r;
    // The link is the entire page: the number is read even when nothing else can be. The closing
    // quote comes from the row's address.
    r.parseItem("<a href=\"https://www.ebay.com/itm/" + address + ">", itemPageSettings{"2", 0});
    QCOMPARE(r.id, id);
}

// Both site readers turn the end instant into US Pacific wall time, with its real
// daylight-saving changes, in every year.
void test_itemReaders::siteClockEnd_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("endTime");
    QTest::addColumn<QString>("endingTime");
    QTest::addColumn<QString>("displayEndDate");
    // In spring 01:59:59 is followed by 03:00:00, so one second of real time adds 3601 to the
    // stored number. In autumn the clock falls back to 01:00:00 and the number drops by 3599. The
    // early November instant comes before the change on the 6th, so a rule that switched with the
    // month would fail it.
    const QList<std::tuple<const char *, const char *, const char *, const char *>> ends = {
        {"last winter second of 2017", "1489312799000", "03572128799.0", "03/12/17 01:59:59"},
        {"first summer second of 2017", "1489312800000", "03572132400.0", "03/12/17 03:00:00"},
        {"last summer second of 2016", "1478422799000", "03561242399.0", "11/06/16 01:59:59"},
        {"first winter second of 2016", "1478422800000", "03561238800.0", "11/06/16 01:00:00"},
        {"early November is still summer", "1478098801000", "03560918401.0", "11/02/16 08:00:01"},
        {"a winter date of another year", "1512000000000", "03594816000.0", "11/29/17 16:00:00"},
        {"summer", "1500000000000", "03582819600.0", "07/13/17 19:40:00"},
    };
    // The same instants and results serve both readers: the German page's end is shown in Pacific
    // time too.
    for (const auto &[name, ms, stored, shown] : ends) {
        QTest::addRow("general, %s", name)
            << int(reader::general) << QString(ms) << QString(stored) << QString(shown);
        QTest::addRow("german, %s", name)
            << int(reader::german) << QString(ms) << QString(stored) << QString(shown);
    }
}

void test_itemReaders::siteClockEnd()
{
    QFETCH(int, kind);
    QFETCH(QString, endTime);
    QFETCH(QString, endingTime);
    QFETCH(QString, displayEndDate);
    // The text replaced is the end stored in the chosen page, which differs between the two, so a
    // change to either page's end must be made here as well.
    const QString page = kind == int(reader::general) ? sitePage("us-newer.html", "1489330800000", endTime)
                                                      : sitePage("de-newer.html", "1500000000000", endTime);
    const QStringList fields = read(reader(kind), page, "2", 0);
    QCOMPARE(fields[fieldNames.indexOf("endingTime")], "endingTime=" + endingTime);
    QCOMPARE(fields[fieldNames.indexOf("displayEndDate")], "displayEndDate=" + displayEndDate);
}

// An end field that is missing or garbled, or a year that is no year, is no end at all.
void test_itemReaders::impossibleEnds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("page");
    const int general = int(reader::general), german = int(reader::german);
    // The huge value has 23 digits, more than a 64-bit integer can hold. The last one does fit,
    // but falls in 2103. The empty text removes the field from the page altogether.
    const QList<std::tuple<const char *, const char *>> endTimes = {
        {"no end field", ""},
        {"zero", "\"endTime\":0,"},
        {"negative", "\"endTime\":-1500000000000,"},
        {"huge", "\"endTime\":99999999999999999999999,"},
        {"after 2100", "\"endTime\":4200000000000,"},
    };
    for (const auto &[name, field] : endTimes) {
        QTest::addRow("general, %s", name)
            << general << sitePage("us-newer.html", "\"endTime\":1489330800000,", field);
        QTest::addRow("german, %s", name)
            << german << sitePage("de-newer.html", "\"endTime\":1500000000000,", field);
    }
    QTest::newRow("german, older, year unreadable") << german << sitePage("de-older.html", "2017<", "Jahr<");
}

void test_itemReaders::impossibleEnds()
{
    QFETCH(int, kind);
    QFETCH(QString, page);
    // Form 2 shows the end and form 9 the site's time text; both must fall back. The hour of
    // difference must not be added either, or a missing end would be stored as something other
    // than 0.
    for (const char *format : {"2", "9"}) {
        const QStringList fields = read(reader(kind), page, format, 3600);
        QCOMPARE(fields[fieldNames.indexOf("endingTime")], "endingTime=0");
        QCOMPARE(fields[fieldNames.indexOf("displayEndDate")], "displayEndDate=Buy it now");
    }
}

// The day is 12 and the month 3, so a swapped order is visible. Forms 1 to 8 come in pairs, odd
// ones with a 12-hour clock and even ones with 24 hours, and each pair has its own date order and
// separator. Form 9, an empty form and 0 show the page's time with PT.
void test_itemReaders::displayForms_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1") << "21:05:07"
                       << "1"
                       << "03/12/17 09:05:07 PM";
    QTest::newRow("2") << "21:05:07"
                       << "2"
                       << "03/12/17 21:05:07";
    QTest::newRow("3") << "21:05:07"
                       << "3"
                       << "12.03.17 09:05:07 PM";
    QTest::newRow("4") << "21:05:07"
                       << "4"
                       << "12.03.17 21:05:07";
    QTest::newRow("5") << "21:05:07"
                       << "5"
                       << "12/03/17 09:05:07 PM";
    QTest::newRow("6") << "21:05:07"
                       << "6"
                       << "12/03/17 21:05:07";
    QTest::newRow("7") << "21:05:07"
                       << "7"
                       << "03.12.17 09:05:07 PM";
    QTest::newRow("8") << "21:05:07"
                       << "8"
                       << "03.12.17 21:05:07";
    QTest::newRow("9") << "21:05:07"
                       << "9"
                       << "03/12/17 21:05:07 PT";
    QTest::newRow("empty") << "21:05:07"
                           << ""
                           << "03/12/17 21:05:07 PT";
    QTest::newRow("0") << "21:05:07"
                       << "0"
                       << "03/12/17 21:05:07 PT";
    QTest::newRow("hour 9") << "09:15:00"
                            << "3"
                            << "12.03.17 09:15:00 AM";
    // Midnight is hour 12 AM on the 12-hour clock, and noon in a later row is 12 PM; hours above
    // 12 lose 12, so 22 becomes 10 PM.
    QTest::newRow("hour 0") << "00:15:00"
                            << "5"
                            << "12/03/17 12:15:00 AM";
    QTest::newRow("hour 10") << "10:15:00"
                             << "7"
                             << "03.12.17 10:15:00 AM";
    QTest::newRow("hour 12") << "12:15:00"
                             << "1"
                             << "03/12/17 12:15:00 PM";
    QTest::newRow("hour 22") << "22:15:00"
                             << "1"
                             << "03/12/17 10:15:00 PM";
}

void test_itemReaders::displayForms()
{
    QFETCH(QString, time);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    ParseItemClass r;
    // PDT is part of the replaced text and is put back, so the zone after the time stays in the
    // page. With no clock difference the shown time comes straight from the row.
    r.parseItem(sitePage("us-older.html", "07:00:00 PDT", time + " PDT"), itemPageSettings{format, 0});
    QCOMPARE(r.displayEndDate, shown);
}

// Starts a core application only, so these tests need no display.
QTEST_GUILESS_MAIN(test_itemReaders)
#include "test_itemReaders.moc"
