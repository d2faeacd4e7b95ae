// File > Update Time when the official time page does not come: the user is told, and the
// offset, the stored moments and the live snipes stay as they were.
#include "FakeSite.h"
#include "FakeSiteStart.h"
#include "MessageRecorder.h"
#include "core/app.h"
#include "sniping/biddingClass.h"
#include "store/auctionDatabase.h"

#include <QtTest>

class test_updateTimeFailure : public QObject
{
    Q_OBJECT

    FakeSite site;
    app corvane;
    // Made after the application object, which installs its own alert window.
    std::unique_ptr<MessageRecorder> messages;

    QStringList stored()
    {
        QStringList values;
        tblPreferences &preferences = *corvane.auctionDB->mPreferences;
        preferences.FirstRecord();
        values << preferences.Field("timeDifference")->GetString()
               << preferences.Field("siteTimeDifference")->GetString();
        const Ref<VCursor> rows = corvane.auctionDB->SqlSelect("select endingTime from auctions");
        for (bool onRow = rows && rows->FirstRecord(); onRow; onRow = rows->NextRecord())
            values << rows->Field("endingTime")->GetString();
        return values;
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(startFakeSite(site));
        corvane.openFiles();
        QVERIFY(corvane.auctionDB);
        messages = std::make_unique<MessageRecorder>();
        tblPreferences &preferences = *corvane.auctionDB->mPreferences;
        preferences.FirstRecord();
        preferences.Field("timeDifference")->SetString("120");
        preferences.Field("siteTimeDifference")->SetString("9");
        preferences.UpdateRecord();
        corvane.getPreferences();
        corvane.auctionDB->SqlExecute(
            "insert into auctions (ID, endingTime) values ('111', '03700000000.0')");
    }

    void failedRequestIsSaid_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("siteDown");
        const QString us = QStringLiteral("viv.ebay.com/ws/eBayISAPI.dll?EbayTime");
        const QString germany = QStringLiteral("viv.ebay.de/ws/eBayISAPI.dll?EbayTime");
        QTest::newRow("US, connection dropped") << "1" << us << false;
        QTest::newRow("German, connection dropped") << "3" << germany << false;
        QTest::newRow("US, no network") << "1" << us << true;
        QTest::newRow("German, no network") << "3" << germany << true;
    }

    void failedRequestIsSaid()
    {
        QFETCH(QString, siteID);
        QFETCH(QString, route);
        QFETCH(bool, siteDown);
        site.clear();
        site.route("GET", route, FakeReply::reset());
        // No network: the proxy the process goes through has gone, so every connection is refused.
        std::unique_ptr<FakeSite> gone;
        if (siteDown) {
            gone = std::make_unique<FakeSite>();
            QVERIFY(gone->start());
            gone->routeThisProcess();
            gone.reset();
        }
        messages->messages.clear();
        corvane.siteID = siteID;
        const QStringList before = stored();
        const qint64 offset = corvane.timeDifference;

        corvane._FileUpdateTime_Action();
        QVERIFY(FakeSite::waitUntil([&] { return !messages->messages.isEmpty(); }));
        site.routeThisProcess();
        QCOMPARE(messages->messages,
                 QStringList{"(130) Error - Unable to synchronize the time with the eBay servers."});
        // Qt sends a request again when its connection drops before any answer.
        QCOMPARE(site.requests().isEmpty(), siteDown);
        QCOMPARE(corvane.timeDifference, offset);
        QCOMPARE(stored(), before);
    }
};

QTEST_MAIN(test_updateTimeFailure)
#include "test_updateTimeFailure.moc"
