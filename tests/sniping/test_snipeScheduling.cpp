// Pending snipes and bid groups becoming live snipes: slots, start timers, the passed and the
// full cases, the release rules and the bid groups' next auction. Runs in US Pacific time, so
// that bid moments across a daylight-saving change can be checked.
#include "snipeFixture.h"

#include "TestClock.h"
#include "core/app.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "programTest.h"
#include "sniping/biddingClass.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/loginSocket1.h"
#include "sniping/snipingTimerClass.h"
#include "store/auctionDatabase.h"
#include "store/storedMoment.h"

#include <QApplication>
#include <QtTest>

namespace
{

// The auction used where one is enough. Tests that need several build their numbers from a base of
// their own.
const QString item = QStringLiteral("120000000001");

// Looks the auction up in the running application and gives null when no live snipe has it. The
// leading :: picks the two-argument function outside this namespace.
Ref<biddingClass> liveSnipeOf(const QString &auction)
{
    return ::liveSnipeOf(getApp(), auction);
}

// Adds one auction to a bid group. The end is text in the stored form, and "0" stands for an end
// that is not known as a moment. Each call goes through the same table object, so it is blanked
// before the fields are set.
void addGroupItem(const QString &group, const QString &auction, const QString &end,
                  const QString &status = "O")
{
    tblBidGroupItems &row = *getApp().auctionDB->mBidGroupItems;
    row.SetBlank();
    row.auctionID->SetString(auction);
    row.bidGroupID->SetString(group);
    row.endingTime->SetString(end);
    row.auctionStatus->SetString(status);
    row.AddRecord();
}

// Adds a bid group. The difference is the lead time in seconds: with "10", an auction's bid moment
// lies 10 seconds before its end.
void addGroup(const QString &group, const QString &difference, const QString &hasWinner = QString())
{
    tblBidGroups &row = *getApp().auctionDB->mBidGroups;
    row.SetBlank();
    row.groupID->SetString(group);
    row.price->SetString("30.00");
    row.difference->SetString(difference);
    row.hasWinner->SetString(hasWinner);
    row.AddRecord();
}

} // namespace

// Each test writes pending rows or bid groups to the database and lets loadSnipeBids or
// loadBidGroups turn them into live snipes. It then checks the live snipes, the tables, the log
// and the alerts. The time zone set in main must be in force, or the daylight-saving case means
// nothing.
class test_snipeScheduling : public snipeTest
{
    Q_OBJECT

  private slots:
    // Qt Test calls this before every test and before every row of a table-driven one, so no
    // snipe, alert or table row carries over.
    void init()
    {
        corvane->reset();
        // Every check here reads the moments it wrote back at once: a waiting snipe need not run.
        TestClock::freeze();
        corvane->openMainWindow();
    }

    void liveSnipe_data();
    void liveSnipe();
    void alreadyLive();
    void noItemNumberNoSnipe();
    void passedMoment();
    void allSlotsTaken();
    void freedSlotGoesToAWaitingRow();
    void acrossDaylightSaving();
    void releasingAllLeavesStartedSnipes();
    void bidGroupPendingSnipe_data();
    void bidGroupPendingSnipe();
    void bidGroupRunsOneSnipeAtATime();
    void blankGroupRowsLeaveOrdinarySnipes();
};

void test_snipeScheduling::liveSnipe_data()
{
    // The first column is the group as stored in the pending row, the second the one the live
    // snipe must carry.
    QTest::addColumn<QString>("bidGroupID");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("ahead"); // seconds to the bid moment
    QTest::newRow("no group") << ""
                              << "0" << 600;
    QTest::newRow("group 0") << "0"
                             << "0" << 600;
    // Anything below 1 counts as no group, so "0.5" becomes "0" in the live snipe, just as an
    // empty text does.
    QTest::newRow("below 1") << "0.5"
                             << "0" << 600;
    QTest::newRow("group 7") << "7"
                             << "7" << 600;
    // Beyond what a 32-bit count of milliseconds holds.
    QTest::newRow("a month ahead") << ""
                                   << "0" << 30 * 86400;
}

void test_snipeScheduling::liveSnipe()
{
    QFETCH(QString, bidGroupID);
    QFETCH(QString, group);
    QFETCH(int, ahead);
    const QString moment = snipeFixture::momentIn(ahead);
    corvane->addPendingSnipe(item, moment, "99.95", bidGroupID, "8", "2");
    getApp().loadSnipeBids();

    const Ref<biddingClass> snipe = liveSnipeOf(item);
    QVERIFY(snipe);
    // Price, quantity, moment and lead time arrive as the texts that were stored. The group alone
    // is normalised, and the sign-in name and password come from the application, not from the
    // row.
    QCOMPARE((QStringList{snipe->currentSnipeID, snipe->currentSnipePrice, snipe->currentSnipeQuantity,
                          snipe->currentSnipeTime, snipe->currentSnipeDifference, snipe->currentSnipeGroup,
                          snipe->username, snipe->password}),
             (QStringList{item, "99.95", "2", moment, "8", group, "sniper1", "secret-pass"}));
    // Armed to fire once, 30 seconds before the bid moment.
    QCOMPARE(snipe->snipeTimer->Mode(), 1);
    // The timer is set 30 seconds early: 600 seconds ahead gives 570000 ms. For 30 days it is
    // 2591970000 ms, above the 2147483647 a 32-bit int holds, so the sum is widened before it is
    // multiplied. A second of slack allows for rounding.
    QVERIFY(qAbs(snipe->snipeTimer->Period() - (qint64(ahead) - 30) * 1000) <= 1000);
    QCOMPARE(getApp().currentSnipeCount, 1);
    QCOMPARE(getApp().snipeMaximumReached, QString("N"));

    const QString when = Date::fromTotalSeconds(qint64(moment.toDouble())).LongDate() + " " +
                         Date::fromTotalSeconds(qint64(moment.toDouble())).LongTime();
    QCOMPARE(corvane->listedSteps(), QStringList{"Time set for bidding at " + when});
    // The log gets two rows where the list shows one step. Both keep the group as it was stored,
    // so "0.5" stays "0.5" here although the snipe carries "0".
    QCOMPARE(corvane->rows(
                 "select description, currentSnipeGroup, currentSnipeID, endOfBidTime, startOfBidTime from "
                 "snipeLogData"),
             (QList<QStringList>{{"Time set for bidding at " + when, bidGroupID, item, moment, ""},
                                 {"Bid set for " + when, bidGroupID, item, moment, ""}}));
}

// Two pending rows for one auction share a single live snipe, and loading again neither replaces
// it nor logs it a second time.
void test_snipeScheduling::alreadyLive()
{
    corvane->addPendingSnipe(item, snipeFixture::momentIn(600));
    corvane->addPendingSnipe(item, snipeFixture::momentIn(900));
    getApp().loadSnipeBids();
    QCOMPARE(corvane->liveSnipes(), 1);
    const Ref<biddingClass> first = liveSnipeOf(item);
    getApp().loadSnipeBids();
    QCOMPARE(liveSnipeOf(item), first);
    QCOMPARE(corvane->liveSnipes(), 1);
    // The count follows the pending rows, not the live snipes: two rows give 2 although one snipe
    // is live.
    QCOMPARE(getApp().currentSnipeCount, 2);
    // These are the two log rows of the one scheduling. The duplicate row and the second load add
    // nothing.
    QCOMPARE(corvane->loggedSteps().size(), 2);
}

// A row whose item number is not all digits gets no live snipe. It stands first here to show that
// the rows after it are still handled.
void test_snipeScheduling::noItemNumberNoSnipe()
{
    corvane->addPendingSnipe("12a45", snipeFixture::momentIn(600));
    corvane->addPendingSnipe(item, snipeFixture::momentIn(600));
    getApp().loadSnipeBids();
    QCOMPARE(corvane->liveSnipes(), 1);
    QVERIFY(liveSnipeOf(item));
}

// A row whose bid moment lies 60 seconds back is not scheduled: the user is told, and the row
// moves from pendingSnipes to completedSnipes.
void test_snipeScheduling::passedMoment()
{
    const QString moment = snipeFixture::momentIn(-60);
    corvane->addPendingSnipe(item, moment, "5.00", QString(), "10");
    getApp().loadSnipeBids();
    QCOMPARE(corvane->messages().alerts,
             QStringList{"(115) Error - The selected time has already passed for auction " + item + "."});
    const auto completed = corvane->rows(
        "select auctionID, endingTime, price, startOfBidTime, endOfBidTime, result from completedSnipes");
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed[0].mid(0, 3), (QStringList{item, moment, "5.00"}));
    // The start time is filled in even though nothing ran. Only its ending is compared, while the
    // end time stays empty and the result is "8".
    QVERIFY(completed[0][3].endsWith(".00"));
    QCOMPARE(completed[0].mid(4), (QStringList{"", "8"}));
    QVERIFY(corvane->rows("select auctionID from pendingSnipes").isEmpty());
    QCOMPARE(corvane->liveSnipes(), 0);
}

void test_snipeScheduling::allSlotsTaken()
{
    // The numbers run from 130000000000 to 130000000100, one more than the 100 slots, so the last
    // row is the one refused.
    for (int n = 0; n < 101; ++n)
        corvane->addPendingSnipe(QString::number(130000000000LL + n), snipeFixture::momentIn(86400));
    getApp().loadSnipeBids();
    QCOMPARE(corvane->liveSnipes(), 100);
    QCOMPARE(getApp().snipeMaximumReached, QString("Y"));
    QCOMPARE(
        corvane->messages().alerts,
        QStringList{"(210) Error - Cannot add your snipe bid because Corvane currently has 100 pending snipe "
                    "bids.  Please try again later."});

    // Freeing the slot is not enough: with its pending row left in place, the first auction would
    // claim a slot again and there would still be 101 rows for 100.
    releaseSnipesOf("130000000000");
    getApp().auctionDB->SqlExecute("delete from pendingSnipes where auctionID = ?", {"130000000000"});
    getApp().loadSnipeBids();
    QCOMPARE(corvane->liveSnipes(), 100);
    QVERIFY(liveSnipeOf("130000000100"));
    // The flag is not sticky: a load in which every row finds a slot sets it back to "N".
    QCOMPARE(getApp().snipeMaximumReached, QString("N"));
}

// Rows refused a slot get the next ones that free, soonest first, with nothing more from the user,
// and are not told again.
void test_snipeScheduling::freedSlotGoesToAWaitingRow()
{
    for (int n = 0; n < 100; ++n)
        corvane->addPendingSnipe(QString::number(130000000000LL + n), snipeFixture::momentIn(86400));
    getApp().loadSnipeBids();
    QStringList waiting;
    // The moments are 120, 119 and 118 seconds ahead, so the row added last is due first. Order of
    // entry and order of time must differ, or the test could not tell which one decides.
    for (int n = 0; n < 3; ++n) {
        waiting << QString::number(140000000000LL + n);
        corvane->routeRoad(waiting.last(), "1", "you're the high bidder");
        corvane->addPendingSnipe(waiting.last(), snipeFixture::momentIn(120 - n));
    }
    getApp().loadSnipeBids();
    QCOMPARE(corvane->messages().alerts.size(), 3);

    // Two slots free, as two snipes end: the rows due first take them.
    for (const char *ended : {"130000000000", "130000000001"}) {
        // The pending row goes before its slot does, so the ended auction is no longer waiting
        // when the freed slot is handed on.
        getApp().auctionDB->SqlExecute("delete from pendingSnipes where auctionID = ?", {ended});
        releaseSnipesOf(ended);
    }
    // No load is called here: the application has to refill the slots by itself while the test
    // waits. The rows due in 118 and 119 seconds get them, and the one due in 120 stays out.
    QVERIFY(FakeSite::waitUntil([&] { return liveSnipeOf(waiting[2]) && liveSnipeOf(waiting[1]); }));
    QVERIFY(!liveSnipeOf(waiting[0]));
    // The first to end frees its slot for the last row.
    QCOMPARE(corvane->runSnipe(waiting[2]), QString("2"));
    QVERIFY(FakeSite::waitUntil([&] { return liveSnipeOf(waiting[0]) != nullptr; }));
    QCOMPARE(corvane->runSnipe(waiting[1]), QString("2"));
    QCOMPARE(corvane->runSnipe(waiting[0]), QString("2"));
    // Still the three alerts from the first refusal: the later attempts to place the waiting rows
    // were silent.
    QCOMPARE(corvane->messages().alerts.size(), 3);
}

void test_snipeScheduling::acrossDaylightSaving()
{
    // Clocks go forward at 2:00 on 8 March 2026: from 1:00 to 3:30 on the wall is 1.5 real hours.
    TestClock::freeze(Date(2026, 3, 8, 1, 0, 0).toDateTime());
    // The stored moment counts wall-clock seconds. Plain subtraction would give 2.5 hours, or
    // 9000000 ms, and the snipe would start an hour late. The right wait is 5400000 ms less the
    // 30-second head start, so 5370000.
    corvane->addPendingSnipe(item, TestClock::plain(Date(2026, 3, 8, 3, 30, 0).TotalSeconds()));
    getApp().loadSnipeBids();
    const Ref<biddingClass> snipe = liveSnipeOf(item);
    QVERIFY(snipe);
    QVERIFY(qAbs(snipe->snipeTimer->Period() - (5400000 - 30000)) <= 1000);
}

void test_snipeScheduling::releasingAllLeavesStartedSnipes()
{
    corvane->addPendingSnipe(item, snipeFixture::momentIn(600));
    corvane->addPendingSnipe("120000000002", snipeFixture::momentIn(600));
    getApp().loadSnipeBids();
    const Ref<biddingClass> started = liveSnipeOf(item);
    // A login socket is what marks a snipe as started. Putting one in by hand spares the test a
    // real sign-in.
    started->myLoginSocket1 = makeRef<loginSocket1>();
    releaseWaitingSnipes();
    QCOMPARE(corvane->liveSnipes(), 1);
    QCOMPARE(liveSnipeOf(item), started);
    // Releasing by item stops even a started snipe: the user removed it.
    releaseSnipesOf(item);
    QCOMPARE(corvane->liveSnipes(), 0);
    // The local reference keeps the snipe alive after its slot is freed, so the socket put in by
    // hand is taken out by hand.
    started->myLoginSocket1.reset();
}

void test_snipeScheduling::bidGroupPendingSnipe_data()
{
    QTest::addColumn<QStringList>("items"); // auction:end-in-seconds:status, in table order
    QTest::addColumn<QString>("pending");   // the group's pending item before the run, or ""
    QTest::addColumn<QString>("hasWinner");
    QTest::addColumn<QString>("scheduled"); // the group's pending item after the run, or ""
    // An end of "0", or one that has passed, is never scheduled; the earliest is by number.
    QTest::newRow("earliest open auction")
        << QStringList{"A:7200:O", "B:3600:O", "C:0:O", "D:-600:O", "E:60:C"} << ""
        << ""
        << "B";
    // A is already scheduled, but B ends an hour sooner, so B takes its place.
    QTest::newRow("earlier auction added") << QStringList{"A:7200:O", "B:3600:O"} << "A"
                                           << ""
                                           << "B";
    QTest::newRow("already in line") << QStringList{"A:7200:O", "B:3600:O"} << "B"
                                     << ""
                                     << "B";
    // Once its auction is closed, the group's pending snipe must go, not just stay unreplaced.
    QTest::newRow("no open auction left") << QStringList{"A:7200:C"} << "A"
                                          << ""
                                          << "";
    // The auction is open and in time. The winner mark alone keeps the group from bidding again.
    QTest::newRow("group won") << QStringList{"A:7200:O"} << ""
                               << "Y"
                               << "";
    // A ends before B but its bid moment (10 seconds ahead of its end) has passed.
    QTest::newRow("bid moment passed") << QStringList{"A:5:O", "B:3600:O"} << ""
                                       << ""
                                       << "B";
}

// Builds group 4 from the row's items, optionally makes one of them live first, then runs
// loadBidGroups once and checks which auction holds the group's single place.
void test_snipeScheduling::bidGroupPendingSnipe()
{
    QFETCH(QStringList, items);
    QFETCH(QString, pending);
    QFETCH(QString, hasWinner);
    QFETCH(QString, scheduled);
    addGroup("4", "10", hasWinner);
    QHash<QString, QString> ends;
    for (const QString &entry : items) {
        const QStringList parts = entry.split(':');
        // The letter becomes the last digit: A gives 140000000000 and B gives 140000000001.
        const QString auction = "14000000000" + QString::number(parts[0][0].unicode() - 'A');
        const int in = parts[1].toInt();
        // An offset of 0 is stored as the text "0", not as the present moment, to stand for an end
        // that was never filled in.
        ends[parts[0]] = in == 0 ? QString("0") : snipeFixture::momentIn(in);
        addGroupItem("4", auction, ends[parts[0]], parts[2]);
    }
    const auto auctionOf = [](const QString &letter) {
        return "14000000000" + QString::number(letter[0].unicode() - 'A');
    };
    if (!pending.isEmpty()) {
        // The 7000 seconds are deliberately not an end less 10, so a row that loadBidGroups writes
        // itself can be told from this one.
        corvane->addPendingSnipe(auctionOf(pending), snipeFixture::momentIn(7000), "30.00", "4");
        getApp().loadSnipeBids();
    }
    const Ref<biddingClass> before = pending.isEmpty() ? nullptr : liveSnipeOf(auctionOf(pending));

    getApp().loadBidGroups();
    const auto rows = corvane->rows("select auctionID, endingTime, bidGroupID from pendingSnipes");
    // The live snipe is checked as well as the row, since one left running without its row would
    // still bid.
    if (scheduled.isEmpty()) {
        QVERIFY(rows.isEmpty());
        QCOMPARE(corvane->liveSnipes(), 0);
        return;
    }
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][0], auctionOf(scheduled));
    QCOMPARE(rows[0][2], QString("4"));
    QVERIFY(liveSnipeOf(auctionOf(scheduled)));
    QCOMPARE(corvane->liveSnipes(), 1);
    // An auction already in line keeps its very snipe object. Otherwise the new row holds the end
    // less the lead time: B ends in 3600 seconds, so its bid moment is 3590 seconds ahead.
    if (pending == scheduled)
        QCOMPARE(liveSnipeOf(auctionOf(scheduled)), before); // left alone
    else
        QCOMPARE(rows[0][1], storedMoment::text(qint64(ends[scheduled].toDouble()) - 10));
}

// While one snipe of a group is on its way, the group's next auction must wait. Two at once could
// win two items where one was wanted.
void test_snipeScheduling::bidGroupRunsOneSnipeAtATime()
{
    addGroup("4", "10");
    addGroupItem("4", "140000000000", snipeFixture::momentIn(600));
    addGroupItem("4", "140000000001", snipeFixture::momentIn(700));
    getApp().loadBidGroups();
    const Ref<biddingClass> first = liveSnipeOf("140000000000");
    QVERIFY(first);
    // It starts: its pending row goes, its auction is no longer open.
    first->snipeTimer->Stop();
    // With its pending row deleted and its auction closed below, this socket is the sign that the
    // group's snipe is still at work.
    first->myLoginSocket1 = makeRef<loginSocket1>();
    getApp().auctionDB->SqlExecute("delete from pendingSnipes");
    getApp().auctionDB->SqlExecute("update BidGroupItems set auctionStatus = 'C' where auctionID = ?",
                                   {"140000000000"});
    // The second auction is open and 700 seconds away, yet nothing is scheduled, because the
    // started snipe still holds the group's turn.
    getApp().loadBidGroups();
    QVERIFY(corvane->rows("select auctionID from pendingSnipes").isEmpty());
    QCOMPARE(corvane->liveSnipes(), 1);

    // Its end without a win (here: released on its way) lets the group go on.
    releaseSnipesOf("140000000000");
    first->myLoginSocket1.reset();
    // Nothing calls loadBidGroups after the release: the end of the snipe itself has to bring the
    // group's next auction in.
    QVERIFY(FakeSite::waitUntil([&] { return liveSnipeOf("140000000001") != nullptr; }));
    QCOMPARE(corvane->rows("select auctionID from pendingSnipes"), (QList<QStringList>{{"140000000001"}}));
}

// Ordinary snipes carry "" or "0" as their group. Group rows with those same ids have no open
// auctions, and for a real group that removes the pending snipe, so without an exception ordinary
// snipes would be wiped out.
void test_snipeScheduling::blankGroupRowsLeaveOrdinarySnipes()
{
    addGroup("", "10");
    addGroup("0", "10");
    corvane->addPendingSnipe(item, snipeFixture::momentIn(600), "5.00", "");
    corvane->addPendingSnipe("120000000002", snipeFixture::momentIn(600), "5.00", "0");
    getApp().loadBidGroups();
    // The second run starts from what the first one left, so harm that shows only on a repeat is
    // caught too.
    getApp().loadBidGroups();
    QCOMPARE(corvane->rows("select auctionID from pendingSnipes"),
             (QList<QStringList>{{item}, {"120000000002"}}));
    QCOMPARE(corvane->liveSnipes(), 2);
}

int main(int argc, char *argv[])
{
    // The zone must be set before any local time is worked out, as the time functions may keep the
    // first one they read. It also frees the results from the machine's own setting.
    qputenv("TZ", "America/Los_Angeles");
    QApplication application(argc, argv);
    test_snipeScheduling test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_snipeScheduling.moc"
