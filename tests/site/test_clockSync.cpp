// The clock synchronisation of both sites, from the File menu's command against the fake site:
// the official time page read (the US site's time, or the German site's time and the time in
// Germany), the offsets stored, every stored moment moved by their change and the waiting
// snipes rebuilt.
#include "FakeSite.h"
#include "FakeSiteStart.h"
#include "LocalZone.h"
#include "MessageRecorder.h"
#include "TestClock.h"
#include "core/app.h"
#include "core/siteIDs.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Numbers.h"
#include "refusedWrites.h"
#include "sniping/biddingClass.h"
#include "sniping/loginSocket1.h"
#include "sniping/snipingTimerClass.h"
#include "store/auctionDatabase.h"
#include <QTemporaryDir>
#include <QtTest>

namespace
{

const QDateTime localNow(QDate(2017, 3, 1), QTime(12, 0, 0));
const qint64 bidMoment = Date(2017, 4, 1, 18, 30, 0).TotalSeconds();
const QString updated = "(128) The auction time has been updated.";
const QString refused = "(130) Error - Unable to synchronize the time with the eBay servers.";
const QString notStored = "(127) Error: The database is missing or corrupted.";

// The US official time page, its marker well inside the page as on the site.
QByteArray usPage(const QString &siteTime)
{
    return (QString(100, ' ') + "<p>The official eBay Time is now:</p>\n<b>" + siteTime +
            " PST</b><p>Pacific</p>")
        .toUtf8();
}

// The German official time page: the site's time, then the time in Germany, well after the marker.
QByteArray germanPage(const QString &siteTime, const QString &germanTime, int lead = 300)
{
    return (QString(lead, ' ') + "<h2>Aktuelle eBay-Zeit und eBay-Datum</h2>\n<p>(ebay-Zeit)<br><b>" +
            siteTime + " MEZ</b></p>\n<p>Deutschland<br><b>" + germanTime + " MEZ</b></p>")
        .toUtf8();
}

QString germanTime(const QString &dayMonth, const QString &time)
{
    return "Mittwoch, " + dayMonth + ". 2017 " + time;
}

// The German page with one time for both clocks.
QByteArray germanPage(const QString &time)
{
    return germanPage(time, time);
}

} // namespace

class test_clockSync : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    app corvane;
    FakeSite site;
    MessageRecorder messages;

    void addRow(VTable &table, const QStringList &fieldsAndValues)
    {
        table.SetBlank();
        for (int i = 0; i + 1 < fieldsAndValues.size(); i += 2)
            table.Field(fieldsAndValues[i])->SetString(fieldsAndValues[i + 1]);
        table.AddRecord();
    }

    QString preference(const QString &field)
    {
        corvane.auctionDB->mPreferences->FirstRecord();
        return corvane.auctionDB->mPreferences->Field(field)->GetString();
    }

    // Stores the preferences and reads them in as the program does.
    void setPreferences(const QList<std::pair<QString, QString>> &fieldsAndValues)
    {
        tblPreferences &row = *corvane.auctionDB->mPreferences;
        row.FirstRecord();
        for (const auto &[field, value] : fieldsAndValues)
            row.Field(field)->SetString(value);
        row.UpdateRecord();
        corvane.getPreferences();
    }

    QStringList column(const QString &statement)
    {
        QStringList out;
        const Ref<VCursor> rows = corvane.auctionDB->SqlSelect(statement);
        for (bool onRow = rows->FirstRecord(); onRow; onRow = rows->NextRecord())
            out << rows->Field("endingTime")->GetString();
        return out;
    }

    // Pending snipe, auctions, open and closed bid-group items.
    QStringList storedMoments()
    {
        return column("select endingTime from pendingSnipes") + column("select endingTime from auctions") +
               column("select endingTime from BidGroupItems");
    }

    // The File menu's time command on `siteID` with the page the site answers, until the user
    // is told; the database refuses the `refused` writes meanwhile.
    void synchronise(const QString &siteID, const QByteArray &page, const QString &refused = {})
    {
        setPreferences({{"siteID", siteID}});
        if (!refused.isEmpty())
            QVERIFY(refuseWrites(*corvane.auctionDB, refused));
        site.route("GET",
                   siteID == siteIDs::germany ? "viv.ebay.de/ws/eBayISAPI.dll?EbayTime"
                                              : "viv.ebay.com/ws/eBayISAPI.dll?EbayTime",
                   FakeReply::page(page));
        corvane._FileUpdateTime_Action();
        QVERIFY(FakeSite::waitUntil([&] { return !messages.messages.isEmpty(); }));
    }

    // A live snipe of item 111 in slot 0 whose start timer has not fired.
    Ref<biddingClass> waitingSnipe()
    {
        const Ref<biddingClass> waiting = makeRef<biddingClass>();
        waiting->currentSnipeID = "111";
        waiting->snipeTimer = makeRef<snipingTimerClass>();
        waiting->snipeTimer->aliasMyBiddingClass = waiting;
        corvane.myBiddingClass[0] = waiting;
        return waiting;
    }

  private slots:
    void initTestCase() { QVERIFY(startFakeSite(site)); }

    void init()
    {
        site.clear();
        Clock::freezeAt(localNow);
        corvane.auctionDB = makeRef<auctionDatabase>(0);
        QVERIFY(
            corvane.auctionDB->Create(folder.filePath(QUuid::createUuid().toString() + ".vdb"), 1, 32768, 0));
        corvane.auctionDB->addPreferencesRow();
        setPreferences({{"timeDifference", "0"}, {"siteTimeDifference", "0"}});
        // Some rows in each form: both are read by value.
        addRow(*corvane.auctionDB->mPendingSnipes,
               {"auctionID", "111", "endingTime", TestClock::stored(bidMoment), "price", "10", "difference",
                "5"});
        addRow(*corvane.auctionDB->mAuctions, {"ID", "111", "endingTime", TestClock::plain(bidMoment + 5)});
        addRow(*corvane.auctionDB->mAuctions, {"ID", "222", "endingTime", "0"});
        addRow(*corvane.auctionDB->mBidGroupItems, {"bidGroupID", "1", "auctionID", "333", "endingTime",
                                                    TestClock::plain(bidMoment), "auctionStatus", "O"});
        addRow(*corvane.auctionDB->mBidGroupItems, {"bidGroupID", "1", "auctionID", "444", "endingTime",
                                                    TestClock::plain(bidMoment), "auctionStatus", "C"});
        messages.messages.clear();
    }

    void cleanup()
    {
        corvane.myBiddingClass.fill(nullptr);
        Clock::clearTestOffset();
    }

    // The command asks the site's official time page over HTTPS and stores what it says. `shift`
    // is what every moved moment loses: the clock offset's fall plus the German site offset's
    // rise since the last synchronisation.
    void offsetsStoredMomentsMoved_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("previousHours");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<qint64>("shift");
        QTest::newRow("US, local clock an hour ahead") << "1" << usPage("Wednesday, March 01, 2017 11:00:00")
                                                       << "0" << qint64(3600) << "0" << qint64(-3600);
        QTest::newRow("US, local clock two hours behind")
            << "1" << usPage("Wednesday, March 01, 2017 14:00:00") << "0" << qint64(-7200) << "0"
            << qint64(7200);
        QTest::newRow("US, month name in small letters")
            << "1" << usPage("wednesday, march 01, 2017 11:00:00") << "0" << qint64(3600) << "0"
            << qint64(-3600);
        QTest::newRow("US, offset unchanged since last time")
            << "1" << usPage("Wednesday, March 01, 2017 12:00:00") << "0" << qint64(0) << "0" << qint64(0);
        QTest::newRow("Germany, local clock an hour ahead")
            << "3" << germanPage(germanTime("01. März", "11:00:00")) << "0" << qint64(3600) << "0"
            << qint64(-3600);
        QTest::newRow("Germany an hour ahead of the site")
            << "3" << germanPage(germanTime("01. März", "12:00:00"), germanTime("01. März", "13:00:00"))
            << "0" << qint64(0) << "1" << qint64(3600);
        QTest::newRow("Germany half an hour ahead")
            << "3" << germanPage(germanTime("01. März", "12:00:00"), germanTime("01. März", "12:30:00"))
            << "0" << qint64(0) << "0.5" << qint64(1800);
        QTest::newRow("Germany, site offset unchanged since last time")
            << "3" << germanPage(germanTime("01. März", "12:00:00"), germanTime("01. März", "13:00:00"))
            << "1" << qint64(0) << "1" << qint64(0);
    }

    void offsetsStoredMomentsMoved()
    {
        QFETCH(QString, siteID);
        QFETCH(QByteArray, page);
        QFETCH(QString, previousHours);
        QFETCH(qint64, offset);
        QFETCH(QString, hours);
        QFETCH(qint64, shift);
        setPreferences({{"siteTimeDifference", previousHours}});

        synchronise(siteID, page);
        QCOMPARE(messages.messages, QStringList{updated});
        QCOMPARE(site.requests().size(), 1);
        QVERIFY(site.requests()[0].secure());
        QCOMPARE(corvane.timeDifference, offset);
        QCOMPARE(preference("timeDifference"), Str(offset));
        QCOMPARE(preference("siteTimeDifference"), hours);
        QCOMPARE(corvane.siteTimeDifference, hours);
        // A shift of zero leaves the pending snipe and the open bid-group item as stored; the
        // auctions are written back in the readers' form whatever the shift, an end of "0"
        // staying "no end"; a closed bid-group item is done with.
        const QString item = shift == 0 ? TestClock::plain(bidMoment) : TestClock::stored(bidMoment - shift);
        QCOMPARE(storedMoments(),
                 (QStringList{TestClock::stored(bidMoment - shift), TestClock::stored(bidMoment + 5 - shift),
                              "0", item, TestClock::plain(bidMoment)}));
    }

    // Every month name of the German page's language gives its month.
    void germanMonthNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("month");
        const char *const names[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                     "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
        for (int month = 1; month <= 12; ++month)
            QTest::newRow(names[month - 1]) << QString::fromUtf8(names[month - 1]) << month;
        QTest::newRow("March without the umlaut") << "Maerz" << 3;
        QTest::newRow("March as an entity") << "M&auml;rz" << 3;
    }

    void germanMonthNames()
    {
        QFETCH(QString, name);
        QFETCH(int, month);
        // The local clock reads the page's moment less an hour: a month read wrongly would be
        // weeks off and refused.
        Clock::freezeAt(QDateTime(QDate(2017, month, 1), QTime(11, 0, 0)));
        synchronise("3", germanPage(germanTime("01. " + name, "12:00:00")));
        QCOMPARE(messages.messages, QStringList{updated});
        QCOMPARE(corvane.timeDifference, qint64(-3600));
    }

    // A page that does not hold a real date and time (for the German site: the site's time and
    // Germany's) changes nothing at all.
    void unreadablePageChangesNothing_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("US, no marker") << "1" << QByteArray("<html>Service unavailable</html>");
        QTest::newRow("US, not a month") << "1" << usPage("Wednesday, Smarch 01, 2017 11:00:00");
        QTest::newRow("US, no such day") << "1" << usPage("Thursday, February 30, 2017 11:00:00");
        QTest::newRow("US, no such hour") << "1" << usPage("Wednesday, March 01, 2017 25:00:00");
        QTest::newRow("US, time cut off by the page's end")
            << "1" << QByteArray("The official eBay Time is now:<b>Wednesday, March 01, 2017 11:0");
        QTest::newRow("US, marker too near the start for the time")
            << "1"
            << QByteArray(
                   "The official eBay Time is now:<br>\n\n<b>Wednesday, March 01, 2017 11:00:00 PST</b>");
        QTest::newRow("US, year 9999") << "1" << usPage("Friday, March 01, 9999 11:00:00");
        QTest::newRow("US, year 1904") << "1" << usPage("Friday, January 01, 1904 00:00:00");

        const QString time = germanTime("01. März", "11:00:00");
        QTest::newRow("Germany, no marker") << "3" << QByteArray("<html>Wartungsarbeiten</html>");
        QTest::newRow("Germany, marker too near the start") << "3" << germanPage(time, time, 0);
        QTest::newRow("Germany, month in English")
            << "3" << germanPage(germanTime("01. March", "11:00:00"), time);
        QTest::newRow("Germany, no month") << "3" << germanPage(germanTime("01. ", "11:00:00"), time);
        QTest::newRow("Germany, no such day")
            << "3" << germanPage(germanTime("30. Februar", "11:00:00"), time);
        QTest::newRow("Germany, no such hour") << "3" << germanPage(time, germanTime("01. März", "25:00:00"));
        // Germany more than 48 hours from the site is the page's error.
        QTest::newRow("Germany more than 48 hours from the site")
            << "3" << germanPage(time, germanTime("04. März", "11:00:00"));
        QTest::newRow("Germany, no time in Germany")
            << "3"
            << QByteArray(QByteArray(300, ' ') +
                          "<h2>Aktuelle eBay-Zeit und eBay-Datum</h2>(ebay-Zeit)<br><b>" + time.toUtf8() +
                          "</b>");
    }

    void unreadablePageChangesNothing()
    {
        QFETCH(QString, siteID);
        QFETCH(QByteArray, page);
        setPreferences({{"timeDifference", "120"}});
        const QStringList before = storedMoments();
        synchronise(siteID, page);
        QCOMPARE(messages.messages, QStringList{refused});
        QCOMPARE(corvane.timeDifference, qint64(120));
        QCOMPARE(preference("timeDifference"), "120");
        QCOMPARE(preference("siteTimeDifference"), "0");
        QCOMPARE(storedMoments(), before);
    }

    // A site time more than 48 hours from the computer's clock means the page or the clock is
    // wrong: moving every moment by it would do harm. The bound is on the real difference,
    // whatever the computer's zone (the site's time is US Pacific time); the offset stored is
    // the difference of the wall clocks.
    void boundIsOnTheRealClockError_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("offset");
        const struct {
            const char *name, *usTime, *germanDayMonth, *germanTime;
            bool accepted;
            qint64 siteAhead;
        } cases[] = {{"site 48 hours ahead", "Friday, March 03, 2017 12:00:00", "03. März", "12:00:00", true,
                      48 * 3600},
                     {"site 48 hours 1 second ahead", "Friday, March 03, 2017 12:00:01", "03. März",
                      "12:00:01", false, 0},
                     {"site 48 hours behind", "Monday, February 27, 2017 12:00:00", "27. Februar", "12:00:00",
                      true, -48 * 3600},
                     {"site 48 hours 1 second behind", "Monday, February 27, 2017 11:59:59", "27. Februar",
                      "11:59:59", false, 0}};
        for (const TestZone &zone : testZones) {
            for (const auto &c : cases) {
                const qint64 offset = zone.hoursAheadOfPacific * 3600LL - c.siteAhead;
                QTest::addRow("%s, US, %s", zone.name, c.name)
                    << QByteArray(zone.zone) << "1" << usPage(c.usTime) << c.accepted << offset;
                QTest::addRow("%s, Germany, %s", zone.name, c.name)
                    << QByteArray(zone.zone) << "3"
                    << germanPage(germanTime(QString::fromUtf8(c.germanDayMonth), c.germanTime)) << c.accepted
                    << offset;
            }
        }
    }

    void boundIsOnTheRealClockError()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, siteID);
        QFETCH(QByteArray, page);
        QFETCH(bool, accepted);
        QFETCH(qint64, offset);
        const LocalZone local(zone);
        // Noon in the Pacific, 1 March 2017.
        Clock::freezeAt(QDateTime(QDate(2017, 3, 1), QTime(20, 0), Qt::UTC));
        synchronise(siteID, page);
        QCOMPARE(messages.messages, QStringList{accepted ? updated : refused});
        QCOMPARE(corvane.timeDifference, accepted ? offset : 0);
        QCOMPARE(preference("timeDifference"), Str(accepted ? offset : 0));
    }

    // Snipes waiting for their start are released and built again for their moved moments,
    // also when nothing moved; a snipe that has started runs on to its end.
    void waitingSnipesRebuiltStartedSnipesRunOn_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("US, clock moved") << "1" << usPage("Wednesday, March 01, 2017 11:00:00");
        QTest::newRow("US, nothing moved") << "1" << usPage("Wednesday, March 01, 2017 12:00:00");
        QTest::newRow("Germany, clock moved") << "3" << germanPage(germanTime("01. März", "11:00:00"));
        QTest::newRow("Germany, nothing moved") << "3" << germanPage(germanTime("01. März", "12:00:00"));
    }

    void waitingSnipesRebuiltStartedSnipesRunOn()
    {
        QFETCH(QString, siteID);
        QFETCH(QByteArray, page);
        const Ref<biddingClass> waiting = waitingSnipe();
        const Ref<biddingClass> started = makeRef<biddingClass>();
        started->currentSnipeID = "999";
        started->myLoginSocket1 = makeRef<loginSocket1>();
        started->myLoginSocket1->aliasMyBiddingClass = started;
        corvane.myBiddingClass[1] = started;

        synchronise(siteID, page);
        QCOMPARE(messages.messages, QStringList{updated});
        QVERIFY(!waiting->snipeTimer->aliasMyBiddingClass);
        QCOMPARE(corvane.myBiddingClass[1], started);
        QCOMPARE(started->myLoginSocket1->aliasMyBiddingClass, started);
        int rebuilt = 0;
        corvane.forEachLiveSnipe([&](const Ref<biddingClass> &slot) {
            if (slot->currentSnipeID == "111") {
                QVERIFY(slot != waiting);
                rebuilt += slot->snipeTimer ? 1 : 0;
            }
        });
        QCOMPARE(rebuilt, 1);
        started->myLoginSocket1->aliasMyBiddingClass.reset();
    }

    // The offsets and the moments they move are stored together or not at all: a moment moved
    // under an offset that was not stored would be off by the change in every later run. When
    // any of their writes is refused the user is told, and the offsets, every stored moment and
    // the live snipes stay as they were.
    void refusedWriteMovesNothing_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("refused");
        const std::pair<const char *, QByteArray> sites[] = {
            {"1", usPage("Wednesday, March 01, 2017 11:00:00")},
            // The local clock an hour ahead, Germany half an hour ahead of the site.
            {"3", germanPage(germanTime("01. März", "11:00:00"), germanTime("01. März", "11:30:00"))}};
        for (const auto &[siteID, page] : sites) {
            for (const char *table : {"preferences", "pendingSnipes", "BidGroupItems", "auctions"})
                QTest::addRow("%s, %s refused", siteID == QLatin1String("1") ? "US" : "Germany", table)
                    << siteID << page << QStringLiteral("update on ") + table;
        }
    }

    void refusedWriteMovesNothing()
    {
        QFETCH(QString, siteID);
        QFETCH(QByteArray, page);
        QFETCH(QString, refused);
        setPreferences({{"timeDifference", "120"}, {"siteTimeDifference", "0.25"}});
        const Ref<biddingClass> waiting = waitingSnipe();
        const QStringList before = storedMoments();

        synchronise(siteID, page, refused);
        QCOMPARE(messages.messages, QStringList{notStored});
        QVERIFY(!corvane.Quitting());
        QCOMPARE(corvane.timeDifference, qint64(120));
        QCOMPARE(corvane.siteTimeDifference, "0.25");
        QCOMPARE(preference("timeDifference"), "120");
        QCOMPARE(preference("siteTimeDifference"), "0.25");
        QCOMPARE(storedMoments(), before);
        QCOMPARE(corvane.myBiddingClass[0], waiting);
        QCOMPARE(waiting->snipeTimer->aliasMyBiddingClass, waiting);
        QCOMPARE(corvane.liveSnipeCount(), 1);
    }
};

QTEST_MAIN(test_clockSync)
#include "test_clockSync.moc"
