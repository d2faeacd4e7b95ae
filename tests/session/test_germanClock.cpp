// The German clock synchronisation against the fake site: the official time page read, the
// clock and site offsets stored, every stored moment moved by their change and the waiting
// snipes rebuilt.
#include "FakeSite.h"
#include "LocalZone.h"
#include "MessageRecorder.h"
#include "core/app.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Numbers.h"
#include "site/loginSocket1.h"
#include "sniping/biddingClass.h"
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

// A moment in the form every writer stores.
QString moment(qint64 seconds)
{
    return Format(double(seconds), "00000000000.0");
}

// The plain form that an earlier version's clock synchronisation wrote.
QString plainMoment(qint64 seconds)
{
    return Format(double(seconds), "###########.0");
}

// The official time page: the site's time, then the time in Germany, well after the marker.
QByteArray timePage(const QString &siteTime, const QString &germanTime, int lead = 300)
{
    return (QString(lead, ' ') + "<h2>Aktuelle eBay-Zeit und eBay-Datum</h2>\n<p>(ebay-Zeit)<br><b>" +
            siteTime + " MEZ</b></p>\n<p>Deutschland<br><b>" + germanTime + " MEZ</b></p>")
        .toUtf8();
}

QString germanTime(const QString &dayMonth, const QString &time)
{
    return "Mittwoch, " + dayMonth + ". 2017 " + time;
}

} // namespace

class test_germanClock : public QObject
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

    void setPreference(const QString &field, const QString &value)
    {
        corvane.auctionDB->mPreferences->FirstRecord();
        corvane.auctionDB->mPreferences->Field(field)->SetString(value);
        corvane.auctionDB->mPreferences->UpdateRecord();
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

    // The File menu's time command with the page the site answers, until the user is told.
    void synchronise(const QByteArray &page)
    {
        site.route("GET", "viv.ebay.de/ws/eBayISAPI.dll?EbayTime", FakeReply::page(page));
        corvane._FileUpdateTime_Action();
        QVERIFY(FakeSite::waitUntil([&] { return !messages.messages.isEmpty(); }));
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(site.start());
        site.routeThisProcess();
        site.trustTestAuthority();
    }

    void init()
    {
        site.clear();
        Clock::freezeAt(localNow);
        corvane.auctionDB = makeRef<auctionDatabase>(0);
        QVERIFY(
            corvane.auctionDB->Create(folder.filePath(QUuid::createUuid().toString() + ".vdb"), 1, 32768, 0));
        corvane.auctionDB->addPreferencesRow();
        setPreference("timeDifference", "0");
        setPreference("siteTimeDifference", "0");
        setPreference("siteID", "3");
        corvane.getPreferences();
        // Some rows in each form: both are read by value.
        addRow(*corvane.auctionDB->mPendingSnipes,
               {"auctionID", "111", "endingTime", moment(bidMoment), "price", "10", "difference", "5"});
        addRow(*corvane.auctionDB->mAuctions, {"ID", "111", "endingTime", plainMoment(bidMoment + 5)});
        addRow(*corvane.auctionDB->mAuctions, {"ID", "222", "endingTime", "0"});
        addRow(*corvane.auctionDB->mBidGroupItems, {"bidGroupID", "1", "auctionID", "333", "endingTime",
                                                    plainMoment(bidMoment), "auctionStatus", "O"});
        addRow(*corvane.auctionDB->mBidGroupItems, {"bidGroupID", "1", "auctionID", "444", "endingTime",
                                                    plainMoment(bidMoment), "auctionStatus", "C"});
        messages.messages.clear();
    }

    void cleanup()
    {
        corvane.myBiddingClass.fill(nullptr);
        Clock::clearTestOffset();
    }

    // `shift` is what every moved moment loses: the clock offset's fall plus the site
    // offset's rise since the last synchronisation.
    void offsetsStoredMomentsMoved_data()
    {
        QTest::addColumn<QString>("siteTime");
        QTest::addColumn<QString>("timeInGermany");
        QTest::addColumn<QString>("previousHours");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<qint64>("shift");
        QTest::newRow("local clock an hour ahead") << "11:00:00"
                                                   << "11:00:00"
                                                   << "0" << qint64(3600) << "0" << qint64(-3600);
        QTest::newRow("Germany an hour ahead of the site") << "12:00:00"
                                                           << "13:00:00"
                                                           << "0" << qint64(0) << "1" << qint64(3600);
        QTest::newRow("Germany half an hour ahead") << "12:00:00"
                                                    << "12:30:00"
                                                    << "0" << qint64(0) << "0.5" << qint64(1800);
        QTest::newRow("site offset unchanged since last time") << "12:00:00"
                                                               << "13:00:00"
                                                               << "1" << qint64(0) << "1" << qint64(0);
    }

    void offsetsStoredMomentsMoved()
    {
        QFETCH(QString, siteTime);
        QFETCH(QString, timeInGermany);
        QFETCH(QString, previousHours);
        QFETCH(qint64, offset);
        QFETCH(QString, hours);
        QFETCH(qint64, shift);
        setPreference("siteTimeDifference", previousHours);
        corvane.getPreferences();

        synchronise(timePage(germanTime("01. März", siteTime), germanTime("01. März", timeInGermany)));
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
        const QString item = shift == 0 ? plainMoment(bidMoment) : moment(bidMoment - shift);
        QCOMPARE(storedMoments(), (QStringList{moment(bidMoment - shift), moment(bidMoment + 5 - shift), "0",
                                               item, plainMoment(bidMoment)}));
    }

    // Every month name of the page's language gives its month.
    void monthNames_data()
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

    void monthNames()
    {
        QFETCH(QString, name);
        QFETCH(int, month);
        // The local clock reads the page's moment less an hour: a month read wrongly would be
        // weeks off and refused.
        Clock::freezeAt(QDateTime(QDate(2017, month, 1), QTime(11, 0, 0)));
        const QString time = germanTime("01. " + name, "12:00:00");
        synchronise(timePage(time, time));
        QCOMPARE(messages.messages, QStringList{updated});
        QCOMPARE(corvane.timeDifference, qint64(-3600));
    }

    // A page that does not read as the site's time and Germany's changes nothing at all.
    void unreadablePageChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("page");
        const QString time = germanTime("01. März", "11:00:00");
        QTest::newRow("no marker") << QByteArray("<html>Wartungsarbeiten</html>");
        QTest::newRow("marker too near the start") << timePage(time, time, 0);
        QTest::newRow("month in English") << timePage(germanTime("01. March", "11:00:00"), time);
        QTest::newRow("no month") << timePage(germanTime("01. ", "11:00:00"), time);
        QTest::newRow("no such day") << timePage(germanTime("30. Februar", "11:00:00"), time);
        QTest::newRow("no such hour") << timePage(time, germanTime("01. März", "25:00:00"));
        // Germany more than 48 hours from the site is the page's error.
        QTest::newRow("Germany more than 48 hours from the site")
            << timePage(time, germanTime("04. März", "11:00:00"));
        QTest::newRow("no time in Germany") << QByteArray(
            QByteArray(300, ' ') + "<h2>Aktuelle eBay-Zeit und eBay-Datum</h2>(ebay-Zeit)<br><b>" +
            time.toUtf8() + "</b>");
    }

    void unreadablePageChangesNothing()
    {
        QFETCH(QByteArray, page);
        setPreference("timeDifference", "120");
        corvane.getPreferences();
        const QStringList before = storedMoments();
        synchronise(page);
        QCOMPARE(messages.messages, QStringList{refused});
        QCOMPARE(corvane.timeDifference, qint64(120));
        QCOMPARE(preference("timeDifference"), "120");
        QCOMPARE(preference("siteTimeDifference"), "0");
        QCOMPARE(storedMoments(), before);
    }

    // A site time more than 48 hours from the computer's clock means the page or the clock is
    // wrong. The bound is on the real difference, whatever the computer's zone (the site's time
    // is US Pacific time); the offset stored is the difference of the wall clocks.
    void boundIsOnTheRealClockError_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("dayMonth");
        QTest::addColumn<QString>("siteTime");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("offset");
        const struct {
            const char *name, *dayMonth, *siteTime;
            bool accepted;
            qint64 siteAhead;
        } cases[] = {{"site 48 hours ahead", "03. März", "12:00:00", true, 48 * 3600},
                     {"site 48 hours 1 second ahead", "03. März", "12:00:01", false, 0},
                     {"site 48 hours behind", "27. Februar", "12:00:00", true, -48 * 3600},
                     {"site 48 hours 1 second behind", "27. Februar", "11:59:59", false, 0}};
        for (const TestZone &zone : testZones) {
            for (const auto &c : cases)
                QTest::addRow("%s, %s", zone.name, c.name)
                    << QByteArray(zone.zone) << QString::fromUtf8(c.dayMonth) << QString(c.siteTime) << c.accepted
                    << zone.hoursAheadOfPacific * 3600LL - c.siteAhead;
        }
    }

    void boundIsOnTheRealClockError()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, dayMonth);
        QFETCH(QString, siteTime);
        QFETCH(bool, accepted);
        QFETCH(qint64, offset);
        const LocalZone local(zone);
        // Noon in the Pacific, 1 March 2017.
        Clock::freezeAt(QDateTime(QDate(2017, 3, 1), QTime(20, 0), Qt::UTC));
        const QString time = germanTime(dayMonth, siteTime);
        synchronise(timePage(time, time));
        QCOMPARE(messages.messages, QStringList{accepted ? updated : refused});
        QCOMPARE(corvane.timeDifference, accepted ? offset : 0);
        QCOMPARE(preference("timeDifference"), Str(accepted ? offset : 0));
    }

    // Snipes waiting for their start are released and built again for their moved moments,
    // also when nothing moved; a snipe that has started runs on to its end.
    void waitingSnipesRebuiltStartedSnipesRunOn_data()
    {
        QTest::addColumn<QString>("siteTime");
        QTest::newRow("clock moved") << "11:00:00";
        QTest::newRow("nothing moved") << "12:00:00";
    }

    void waitingSnipesRebuiltStartedSnipesRunOn()
    {
        QFETCH(QString, siteTime);
        const Ref<biddingClass> waiting = makeRef<biddingClass>();
        waiting->currentSnipeID = "111";
        waiting->snipeTimer = makeRef<snipingTimerClass>();
        waiting->snipeTimer->aliasMyBiddingClass = waiting;
        const Ref<biddingClass> started = makeRef<biddingClass>();
        started->currentSnipeID = "999";
        started->myLoginSocket1 = makeRef<loginSocket1>();
        started->myLoginSocket1->aliasMyBiddingClass = started;
        corvane.myBiddingClass[0] = waiting;
        corvane.myBiddingClass[1] = started;

        const QString time = germanTime("01. März", siteTime);
        synchronise(timePage(time, time));
        QCOMPARE(messages.messages, QStringList{updated});
        QVERIFY(!waiting->snipeTimer->aliasMyBiddingClass);
        QCOMPARE(corvane.myBiddingClass[1], started);
        QCOMPARE(started->myLoginSocket1->aliasMyBiddingClass, started);
        int rebuilt = 0;
        corvane.forEachLiveSnipe([&](const Ref<biddingClass> &slot) {
            if (slot != waiting && slot->currentSnipeID == "111" && slot->snipeTimer)
                ++rebuilt;
        });
        QCOMPARE(rebuilt, 1);
        started->myLoginSocket1->aliasMyBiddingClass.reset();
    }
};

QTEST_MAIN(test_germanClock)
#include "test_germanClock.moc"
