// The automatic update: when it first fires after the preferences load, what each firing
// opens, and the flush timer.
#include "programRun.h"

#include "core/updatingTimer.h"
#include "platform/Clock.h"
#include "store/auctionDatabase.h"
#include "ui/downloads/updateWindow.h"
#include "ui/searches/performSearchWindow.h"

namespace
{

// Writes the three settings to the first preferences row. The application takes them over only
// when getPreferences is called afterwards.
void storeUpdateSettings(app &a, const QString &autoUpdate, const QString &hour, const QString &minute)
{
    tblPreferences &row = *a.auctionDB->mPreferences;
    row.FirstRecord();
    row.autoUpdate->SetString(autoUpdate);
    row.updateHour->SetString(hour);
    row.updateMinute->SetString(minute);
    row.UpdateRecord();
}

} // namespace

// Covers the timer in three steps: the period worked out by firstPeriod alone, the timer armed
// from stored preferences, and what a firing opens and sets as the next period.
class test_automaticUpdate : public programRunTest
{
    Q_OBJECT

  private slots:
    // Runs after each test, so that a clock frozen by one does not reach the next.
    void cleanup() { Clock::clearTestOffset(); }

    // The period is in milliseconds, and -1 means no automatic update. With autoUpdate "1" hour
    // and minute are a time of day; with "2" the hour is the length of the interval.
    void firstPeriod_data()
    {
        QTest::addColumn<QString>("autoUpdate");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<qint64>("period");
        // From 9:15 to 14:30 is 5 hours 15 minutes, or 315 times 60,000 ms. The 40 seconds do not
        // count, since firstPeriod is given only the hour and the minute.
        QTest::newRow("daily later today") << "1"
                                           << "14"
                                           << "30" << QTime(9, 15, 40) << qint64(18'900'000);
        // 9:00 passed half an hour ago, so the next one is 23 hours 30 minutes away: 1,410
        // minutes, or 84,600,000 ms.
        QTest::newRow("daily, minutes borrow an hour") << "1"
                                                       << "09"
                                                       << "00" << QTime(9, 30, 10) << qint64(84'600'000);
        // From 23:50 to 00:10 is 20 minutes across midnight, not a negative span.
        QTest::newRow("daily after midnight") << "1"
                                              << "00"
                                              << "10" << QTime(23, 50, 0) << qint64(1'200'000);
        // The same minute gives 0, an immediate firing, and not a whole day, even with 59 seconds
        // of it gone.
        QTest::newRow("daily at this minute") << "1"
                                              << "7"
                                              << "5" << QTime(7, 5, 59) << qint64(0);
        // Three times 3,600,000 ms; the time of day plays no part in this mode.
        QTest::newRow("every 3 hours") << "2"
                                       << "03"
                                       << "0" << QTime(12, 0, 0) << qint64(10'800'000);
        QTest::newRow("every 24 hours") << "2"
                                        << "24"
                                        << "0" << QTime(1, 2, 3) << qint64(86'400'000);
        QTest::newRow("off") << "0"
                             << "0"
                             << "0" << QTime(12, 0, 0) << qint64(-1);
        QTest::newRow("empty: a new database") << ""
                                               << ""
                                               << "" << QTime(12, 0, 0) << qint64(-1);
        // An interval of 0 hours must not give a period of 0, which in the daily mode means fire
        // at once; it switches the update off instead.
        QTest::newRow("every 0 hours is off") << "2"
                                              << "0"
                                              << "0" << QTime(12, 0, 0) << qint64(-1);
        QTest::newRow("every empty hours is off") << "2"
                                                  << ""
                                                  << "0" << QTime(12, 0, 0) << qint64(-1);
    }
    void firstPeriod()
    {
        QFETCH(QString, autoUpdate);
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(QTime, now);
        QFETCH(qint64, period);
        QCOMPARE(updatingTimer::firstPeriod(autoUpdate, hour, minute, now.hour(), now.minute()), period);
    }

    // Loads three settings in turn into one running application, so each load must also replace
    // what the one before it had armed.
    void preferencesArmTheTimerByTheClock()
    {
        Clock::freezeAt(QDateTime(QDate(2011, 3, 5), QTime(9, 15, 40)));
        programRun run;
        app &a = run.open();

        storeUpdateSettings(a, "1", "14", "30");
        a.getPreferences();
        QCOMPARE(a.updateTimer->Mode(), 2);
        // The frozen clock stands at 9:15:40, so this is the 5 hours 15 minutes of the first row
        // in firstPeriod_data.
        QCOMPARE(a.updateTimer->Period(), 18'900'000);
        QCOMPARE(a.today.Hour(), 9);

        storeUpdateSettings(a, "2", "02", "0");
        a.getPreferences();
        QCOMPARE(a.updateTimer->Mode(), 2);
        QCOMPARE(a.updateTimer->Period(), 7'200'000);

        storeUpdateSettings(a, "0", "0", "0");
        a.getPreferences();
        // The timer was running with a two-hour period until here, so switching off has to stop it
        // and not merely leave it unarmed.
        QCOMPARE(a.updateTimer->Mode(), 0);
    }

    void firingOpensTheRefreshAndTheSearchRun_data()
    {
        QTest::addColumn<QString>("autoUpdate");
        QTest::addColumn<QString>("performSearch");
        QTest::addColumn<bool>("refreshOpenBefore");
        QTest::addColumn<qint64>("nextPeriod");
        QTest::newRow("daily, with searches") << "1"
                                              << "Y" << false << qint64(86'400'000);
        QTest::newRow("daily, refresh already open") << "1"
                                                     << "Y" << true << qint64(86'400'000);
        // The test sets updateHour to "02" for each row, but only this mode uses it: 2 times
        // 3,600,000 ms. The daily rows go on with 24 hours.
        QTest::newRow("every 2 hours, no searches") << "2"
                                                    << "N" << false << qint64(7'200'000);
    }
    void firingOpensTheRefreshAndTheSearchRun()
    {
        QFETCH(QString, autoUpdate);
        QFETCH(QString, performSearch);
        QFETCH(bool, refreshOpenBefore);
        QFETCH(qint64, nextPeriod);
        programRun run;
        app &a = run.open();
        a.autoUpdate = autoUpdate;
        a.updateHour = "02";
        a.performSearch = performSearch;
        if (refreshOpenBefore) {
            a._ManageUpdateAuctions_Action();
        }
        const QPointer<updateWindow> before = a.aliasUpdateWindow;

        // Calls the handler directly, so the test does not have to wait for a period to run out.
        a.updateTimer->Event_Action();

        QCOMPARE(WindowDriver::openWindowsOf<updateWindow>().size(), 1);
        QVERIFY(a.aliasUpdateWindow && a.aliasUpdateWindow->isVisible());
        if (refreshOpenBefore) {
            // The refresh that was open before is kept, not closed and replaced.
            QCOMPARE(a.aliasUpdateWindow, before);
        }
        QCOMPARE(a.updateWindowOpen, QStringLiteral("T"));
        const bool searches = performSearch == "Y";
        QCOMPARE(bool(a.aliasPerformSearchWindow), searches);
        QCOMPARE(a.performSearchWindowOpen, searches ? QStringLiteral("T") : QStringLiteral("F"));
        if (searches) {
            // The search run works in a window that stays hidden, while the refresh window is
            // shown.
            QVERIFY(!a.aliasPerformSearchWindow->isVisible());
        }
        QCOMPARE(a.updateTimer->Mode(), 2);
        QCOMPARE(a.updateTimer->Period(), nextPeriod);

        // A second firing while both are open opens neither again.
        a.updateTimer->Event_Action();
        QCOMPARE(WindowDriver::openWindowsOf<updateWindow>().size(), 1);
    }

    // A period of 0 has to lead to a real firing and then to a period of a day; left at 0, the
    // timer would go on firing.
    void dailyAtThisMinuteFiresAtOnceThenDaily()
    {
        Clock::freezeAt(QDateTime(QDate(2011, 3, 5), QTime(7, 5, 30)));
        programRun run;
        app &a = run.open();
        storeUpdateSettings(a, "1", "07", "05");
        a.getPreferences();
        // The firing comes from the event loop, so the flag can change only while this wait runs
        // it.
        QVERIFY(QTest::qWaitFor([&a] { return a.updateWindowOpen == QLatin1String("T"); }, 5000));
        QCOMPARE(a.updateTimer->Period(), 86'400'000);
    }
};

QTEST_MAIN(test_automaticUpdate)
#include "test_automaticUpdate.moc"
