// The clock synchronisation: the official time page read, the offset stored, every stored
// moment moved by its change and the waiting snipes rebuilt.
#include "FakeSite.h"
#include "LocalZone.h"
#include "MessageRecorder.h"
#include "core/app.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Numbers.h"
#include "site/loginSocket1.h"
#include "site/timeSocket.h"
#include "sniping/biddingClass.h"
#include "store/auctionDatabase.h"
#include <QTemporaryDir>
#include <QtTest>

namespace
{

const QDateTime localNow(QDate(2017, 3, 1), QTime(12, 0, 0));
const qint64 bidMoment = Date(2017, 4, 1, 18, 30, 0).TotalSeconds();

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

// The official time page, its marker well inside the page as on the site.
QString timePage(const QString &siteTime)
{
    return QString(100, ' ') + "<p>The official eBay Time is now:</p>\n<b>" + siteTime +
           " PST</b><p>Pacific</p>";
}

} // namespace

class test_clockSync : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    app corvane;
    MessageRecorder messages;

    void addRow(VTable &table, const QStringList &fieldsAndValues)
    {
        table.SetBlank();
        for (int i = 0; i + 1 < fieldsAndValues.size(); i += 2)
            table.Field(fieldsAndValues[i])->SetString(fieldsAndValues[i + 1]);
        table.AddRecord();
    }

    QStringList column(const QString &statement)
    {
        QStringList out;
        const Ref<VCursor> rows = corvane.auctionDB->SqlSelect(statement);
        for (bool onRow = rows->FirstRecord(); onRow; onRow = rows->NextRecord())
            out << rows->Field("endingTime")->GetString();
        return out;
    }

    QStringList storedMoments()
    {
        return column("select endingTime from pendingSnipes") + column("select endingTime from auctions") +
               column("select endingTime from BidGroupItems");
    }

    QString storedOffset()
    {
        corvane.auctionDB->mPreferences->FirstRecord();
        return corvane.auctionDB->mPreferences->Field("timeDifference")->GetString();
    }

    void synchronise(const QString &page)
    {
        timeSocket socket;
        socket.Event_PageReceived("https://viv.ebay.com/ws/eBayISAPI.dll?EbayTime", 200, InternetHeaders(),
                                  page);
    }

  private slots:
    void init()
    {
        Clock::freezeAt(localNow);
        corvane.auctionDB = makeRef<auctionDatabase>(0);
        QVERIFY(
            corvane.auctionDB->Create(folder.filePath(QUuid::createUuid().toString() + ".vdb"), 1, 32768, 0));
        corvane.auctionDB->addPreferencesRow();
        corvane.auctionDB->mPreferences->FirstRecord();
        corvane.auctionDB->mPreferences->Field("timeDifference")->SetString("0");
        corvane.auctionDB->mPreferences->UpdateRecord();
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

    void offsetChangeMovesEveryMoment_data()
    {
        QTest::addColumn<QString>("siteTime");
        QTest::addColumn<qint64>("offset");
        QTest::newRow("local clock an hour ahead") << "Wednesday, March 01, 2017 11:00:00" << qint64(3600);
        QTest::newRow("local clock two hours behind")
            << "Wednesday, March 01, 2017 14:00:00" << qint64(-7200);
        QTest::newRow("month name in small letters") << "wednesday, march 01, 2017 11:00:00" << qint64(3600);
    }

    void offsetChangeMovesEveryMoment()
    {
        QFETCH(QString, siteTime);
        QFETCH(qint64, offset);
        synchronise(timePage(siteTime));
        QCOMPARE(messages.messages, QStringList{"(128) The auction time has been updated."});
        QCOMPARE(corvane.timeDifference, offset);
        QCOMPARE(storedOffset(), Str(offset));
        // Pending snipe, auctions (an end of "0" stays "no end"), open bid-group item, all in the
        // readers' form; the closed bid-group item is done with.
        QCOMPARE(storedMoments(), (QStringList{moment(bidMoment + offset), moment(bidMoment + 5 + offset),
                                               "0", moment(bidMoment + offset), plainMoment(bidMoment)}));
    }

    // A second run that finds the same offset moves nothing; the auctions are written back in
    // the readers' form.
    void unchangedOffsetMovesNothing()
    {
        synchronise(timePage("Wednesday, March 01, 2017 12:00:00"));
        QCOMPARE(messages.messages, QStringList{"(128) The auction time has been updated."});
        QCOMPARE(storedOffset(), "0");
        QCOMPARE(storedMoments(), (QStringList{moment(bidMoment), moment(bidMoment + 5), "0",
                                               plainMoment(bidMoment), plainMoment(bidMoment)}));
    }

    // A page that does not hold a real date and time changes nothing at all.
    void unreadablePageChangesNothing_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("no marker") << "<html>Service unavailable</html>";
        QTest::newRow("not a month") << timePage("Wednesday, Smarch 01, 2017 11:00:00");
        QTest::newRow("no such day") << timePage("Thursday, February 30, 2017 11:00:00");
        QTest::newRow("no such hour") << timePage("Wednesday, March 01, 2017 25:00:00");
        QTest::newRow("time cut off by the page's end")
            << "The official eBay Time is now:<b>Wednesday, March 01, 2017 11:0";
        QTest::newRow("marker too near the start for the time")
            << "The official eBay Time is now:<br>\n\n<b>Wednesday, March 01, 2017 11:00:00 PST</b>";
        QTest::newRow("year 9999") << timePage("Friday, March 01, 9999 11:00:00");
        QTest::newRow("year 1904") << timePage("Friday, January 01, 1904 00:00:00");
    }

    void unreadablePageChangesNothing()
    {
        QFETCH(QString, page);
        const QStringList before = storedMoments();
        synchronise(page);
        QCOMPARE(messages.messages,
                 QStringList{"(130) Error - Unable to synchronize the time with the eBay servers."});
        QCOMPARE(corvane.timeDifference, qint64(0));
        QCOMPARE(storedOffset(), "0");
        QCOMPARE(storedMoments(), before);
    }

    // An official time more than 48 hours from the computer's clock means the page or the clock
    // is wrong: moving every moment by it would do harm. The bound is on the real difference,
    // whatever the computer's zone; the offset stored is the difference of the wall clocks.
    void boundIsOnTheRealClockError_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("siteTime");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("offset");
        const struct {
            const char *name, *siteTime;
            bool accepted;
            qint64 siteAhead;
        } cases[] = {{"site 48 hours ahead", "Friday, March 03, 2017 12:00:00", true, 48 * 3600},
                     {"site 48 hours 1 second ahead", "Friday, March 03, 2017 12:00:01", false, 0},
                     {"site 48 hours behind", "Monday, February 27, 2017 12:00:00", true, -48 * 3600},
                     {"site 48 hours 1 second behind", "Monday, February 27, 2017 11:59:59", false, 0}};
        for (const TestZone &zone : testZones) {
            for (const auto &c : cases)
                QTest::addRow("%s, %s", zone.name, c.name)
                    << QByteArray(zone.zone) << QString(c.siteTime) << c.accepted
                    << zone.hoursAheadOfPacific * 3600LL - c.siteAhead;
        }
    }

    void boundIsOnTheRealClockError()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, siteTime);
        QFETCH(bool, accepted);
        QFETCH(qint64, offset);
        const LocalZone local(zone);
        // Noon in the Pacific, 1 March 2017.
        Clock::freezeAt(QDateTime(QDate(2017, 3, 1), QTime(20, 0), Qt::UTC));
        synchronise(timePage(siteTime));
        if (accepted) {
            QCOMPARE(messages.messages, QStringList{"(128) The auction time has been updated."});
            QCOMPARE(corvane.timeDifference, offset);
            QCOMPARE(storedOffset(), Str(offset));
        } else {
            QCOMPARE(messages.messages,
                     QStringList{"(130) Error - Unable to synchronize the time with the eBay servers."});
            QCOMPARE(corvane.timeDifference, qint64(0));
            QCOMPARE(storedOffset(), "0");
        }
    }

    // Snipes waiting for their start are rebuilt for their moved moments; a snipe that has
    // started runs on to its end.
    void waitingSnipesRebuiltStartedSnipesRunOn()
    {
        const Ref<biddingClass> waiting = makeRef<biddingClass>();
        waiting->currentSnipeID = "111";
        const Ref<biddingClass> started = makeRef<biddingClass>();
        started->currentSnipeID = "999";
        started->myLoginSocket1 = makeRef<loginSocket1>();
        started->myLoginSocket1->aliasMyBiddingClass = started;
        corvane.myBiddingClass[0] = waiting;
        corvane.myBiddingClass[1] = started;

        synchronise(timePage("Wednesday, March 01, 2017 11:00:00"));
        QCOMPARE(corvane.myBiddingClass[1], started);
        QCOMPARE(started->myLoginSocket1->aliasMyBiddingClass, started);
        bool rebuilt = false;
        corvane.forEachLiveSnipe([&](const Ref<biddingClass> &slot) {
            if (slot->currentSnipeID == "111") {
                QVERIFY(slot != waiting);
                rebuilt = true;
            }
        });
        QVERIFY(rebuilt);
        started->myLoginSocket1->aliasMyBiddingClass.reset();
    }

    // The command asks the official time page over HTTPS and stores what it says.
    void updateTimeCommand()
    {
        FakeSite site;
        QVERIFY(site.start());
        site.routeThisProcess();
        site.trustTestAuthority();
        site.route("GET", "viv.ebay.com/ws/eBayISAPI.dll?EbayTime",
                   FakeReply::page(timePage("Wednesday, March 01, 2017 11:00:00").toUtf8()));
        corvane.siteID = "1";
        corvane._FileUpdateTime_Action();
        QVERIFY(FakeSite::waitUntil([&] { return !messages.messages.isEmpty(); }));
        QVERIFY(site.requests().first().secure());
        QCOMPARE(corvane.timeDifference, qint64(3600));
    }
};

QTEST_MAIN(test_clockSync)
#include "test_clockSync.moc"
