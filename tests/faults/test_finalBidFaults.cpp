// The final bid's connection fails around the bid moment, the program is killed or quits amid a
// run of snipes, the user deletes a running snipe's row: what is stored is what reached the site,
// and every snipe writes only its own record.
#include "snipeFixture.h"

#include "core/app.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/FolderItem.h"
#include "platform/SpecialFolder.h"
#include "programTest.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidMarks.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/interruptedSnipes.h"
#include "sniping/loginSocket1.h"
#include "sniping/snipeMoment.h"
#include "store/auctionDatabase.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

const QString item = QStringLiteral("170000000001");
const QString second = QStringLiteral("170000000002");
const QString finalHost = QStringLiteral("offer.ebay.com");

using namespace finalBidLog;

// The database file, its write-ahead log and its marks copied as they stand on the disk, which is
// what a kill leaves; the copy's path.
QString copiedAsAKillLeavesIt(const QTemporaryDir &folder)
{
    const QString live = SpecialFolder::Documents()
                             .Child(QStringLiteral("Corvane"))
                             .Child(QStringLiteral("auctions.vdb"))
                             .NativePath();
    const QString copy = folder.filePath(QStringLiteral("auctions.vdb"));
    for (const char *suffix : {"", "-wal", "-marks"})
        QFile::copy(live + QLatin1String(suffix), copy + QLatin1String(suffix));
    return copy;
}

// What the next start stores for each snipe after a kill now: the results of a copy of the
// database as the kill leaves it, resolved as a start resolves them, by item.
QList<QStringList> resultsAfterAKill()
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const auto killed = makeRef<auctionDatabase>(0);
    if (!killed->Open(copiedAsAKillLeavesIt(folder)))
        return {};
    app &a = getApp();
    const Ref<auctionDatabase> live = std::exchange(a.auctionDB, killed);
    resolveInterruptedSnipes();
    a.auctionDB = live;
    return selectRows(*killed, "select auctionID, result from completedSnipes order by auctionID");
}

// The long date and time a log row gives an instant of the program's clock.
QString loggedTime(qint64 instantMs)
{
    const Date at = Date::fromDateTime(QDateTime::fromMSecsSinceEpoch(instantMs));
    return at.LongDate() + ' ' + at.LongTime();
}

} // namespace

class test_finalBidFaults : public snipeTest
{
    Q_OBJECT

  private:
    // A started snipe of `itemNumber` due at `dueMs` in a free slot, with neither timer nor
    // request: it stays as it is set up however the clock moves, so only the rule that holds
    // records decides. Ready: its confirmation page is in and its final bid waits.
    Ref<biddingClass> standingSnipe(const QString &itemNumber, qint64 dueMs, bool ready)
    {
        app &a = getApp();
        const auto slot = std::find(a.myBiddingClass.begin(), a.myBiddingClass.end() - 1, nullptr);
        if (slot == a.myBiddingClass.end() - 1)
            return nullptr;
        const Ref<biddingClass> snipe = makeRef<biddingClass>();
        snipe->currentSnipeID = itemNumber;
        snipe->currentSnipeTime = snipeMoment::textAt(dueMs);
        snipe->fixOnBootClock(Clock::nowMs(), Clock::bootMs());
        snipe->myLoginSocket1 = makeRef<loginSocket1>();
        snipe->action = ready ? bidStep::finalReply : bidStep::confirmationPage;
        *slot = snipe;
        return snipe;
    }

    // Lets the standing snipes go without an outcome of their own.
    static void releaseStanding(const QList<Ref<biddingClass>> &snipes)
    {
        for (const Ref<biddingClass> &snipe : snipes) {
            snipe->ended = true;
            releaseSlotOf(snipe);
        }
    }

    // A snipe of `item` due in a minute and one of `second` due `apartSeconds` after it, both
    // started and waiting for their final timers; `between` runs once the first is there.
    std::pair<Ref<biddingClass>, Ref<biddingClass>>
    twoSnipesUpToTheirFinalTimers(int apartSeconds, const std::function<void()> &between = {})
    {
        corvane->routeRoad(second, "1", "you're the high bidder");
        const QString moment = snipeFixture::momentIn(60);
        const QString secondMoment = snipeFixture::momentIn(60 + apartSeconds);
        const Ref<biddingClass> first = corvane->snipeUpToFinalTimer(item, moment);
        if (!first)
            return {};
        if (between)
            between();
        return {first, corvane->snipeUpToFinalTimer(second, secondMoment)};
    }

    // The first snipe's bid goes out late, 30 ms before the second is due, and the clock stays
    // there: its records wait behind the second bid.
    std::pair<Ref<biddingClass>, Ref<biddingClass>> recordsWaitingBehindTheNextBid()
    {
        const qint64 bidMoment = snipeMoment::instantMs(snipeFixture::momentIn(60));
        const auto snipes = twoSnipesUpToTheirFinalTimers(1);
        if (!snipes.first || !snipes.second)
            return {};
        snipeFixture::moveClockTo(bidMoment + 970);
        if (!FakeSite::waitUntil([&] { return snipes.first->finalBidSent; }) ||
            !corvane->site.waitForRequest([&](const FakeRequest &r) { return r.formValue("item") == item; }))
            return {};
        snipeFixture::runFor(300);
        return snipes;
    }

  private slots:
    void init()
    {
        initOnStoppedClock();
        corvane->routeRoad(item, "1", "you're the high bidder");
    }

    // A held final bid is not a bid: when its request fails before the moment, the bid goes out
    // whole at the moment on a new request, and what that request gets is the outcome.
    void heldBidFailsBeforeTheMoment_data()
    {
        QTest::addColumn<int>("refusedTunnels");
        QTest::addColumn<bool>("resetWhileHeld");
        QTest::addColumn<QString>("code");
        QTest::newRow("held request's tunnel refused") << 1 << false << "2";
        QTest::newRow("held request reset") << 0 << true << "2";
        QTest::newRow("refused again at the moment") << 2 << false << "9";
    }

    void heldBidFailsBeforeTheMoment()
    {
        QFETCH(int, refusedTunnels);
        QFETCH(bool, resetWhileHeld);
        QFETCH(QString, code);
        const requestTimeouts timeouts(patient, patient);
        corvane->closeAfterFirstBid(item);
        const QString moment = snipeFixture::momentIn(60);
        const Ref<biddingClass> snipe = corvane->snipeUpToFinalTimer(item, moment);
        QVERIFY(snipe);
        const qint64 bidMoment = snipeMoment::instantMs(moment);
        if (refusedTunnels > 0)
            corvane->site.setTunnelFault(finalHost, FakeSite::TunnelFault::Refused, refusedTunnels);
        // The bid is held from three seconds before its moment.
        snipeFixture::moveClockTo(bidMoment - 2980);
        if (resetWhileHeld) {
            QVERIFY(FakeSite::waitUntil([&] { return corvane->site.partialRequests(finalHost) == 1; }));
            snipeFixture::moveClockTo(bidMoment - 1500);
            QCOMPARE(corvane->site.resetPartialRequests(finalHost), 1);
        }
        QVERIFY(FakeSite::waitUntil([&] { return snipe->secondSocket && !snipe->secondSocket->Held(); }));
        snipeFixture::runFor(200);
        QCOMPARE(corvane->result(item), QString("5"));
        QCOMPARE(corvane->finalBids(item).size(), 0);

        snipeFixture::moveClockTo(bidMoment);
        QCOMPARE(corvane->waitForOutcome(item), code);
        QCOMPARE(corvane->finalBidTiming(item), QString());
        const bool bid = code == "2";
        QCOMPARE(corvane->finalBids(item).size(), bid ? 1 : 0);
        const QStringList steps = corvane->stepsOf(item);
        QCOMPARE(steps.mid(steps.indexOf(lastStepTimer)),
                 bid ? (QStringList{lastStepTimer, lastStep, completed})
                     : (QStringList{lastStepTimer, notSent, connectionDidNotTakeIt, unable}));
    }

    // A final bid let go at its moment whose connection never carries it (a stalled tunnel or
    // TLS handshake) placed no bid: "9", however the snipe ends, and nothing that a later start
    // would take for proof of a bid.
    void bidThatNeverLeft_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("end");
        const int stalled = int(FakeSite::TunnelFault::Stalled);
        QTest::newRow("stalled tunnel, timed out") << stalled << "time-out";
        QTest::newRow("stalled handshake, timed out")
            << int(FakeSite::TunnelFault::StalledHandshake) << "time-out";
        QTest::newRow("stalled tunnel, quit") << stalled << "quit";
        QTest::newRow("stalled tunnel, killed") << stalled << "kill";
    }

    void bidThatNeverLeft()
    {
        QFETCH(int, fault);
        QFETCH(QString, end);
        const requestTimeouts timeouts(patient, end == "time-out" ? hurried : patient);
        corvane->closeAfterFirstBid(item);
        const QString moment = snipeFixture::momentIn(60);
        const Ref<biddingClass> snipe = corvane->snipeUpToFinalTimer(item, moment);
        QVERIFY(snipe);
        const qint64 bidMoment = snipeMoment::instantMs(moment);
        corvane->site.setTunnelFault(finalHost, FakeSite::TunnelFault(fault));
        snipeFixture::moveClockTo(bidMoment - 2980);
        QVERIFY(FakeSite::waitUntil([&] { return snipe->secondSocket != nullptr; }));
        snipeFixture::moveClockTo(bidMoment);
        QVERIFY(FakeSite::waitUntil([&] { return snipe->finalBidOut; }));

        if (end == "time-out") {
            QCOMPARE(corvane->waitForOutcome(item), QString("9"));
        } else if (end == "quit") {
            releaseAllAtQuit();
            QCOMPARE(corvane->result(item), QString("9"));
        } else {
            // Past every hold on the snipe's records, before its auction's end: the next start
            // reads what is stored.
            snipeFixture::moveClockTo(bidMoment + 5000);
            snipeFixture::runFor(500);
            QCOMPARE(corvane->result(item), QString("5"));
            resolveInterruptedSnipes();
            QCOMPARE(corvane->result(item), QString("9"));
        }
        QCOMPARE(corvane->finalBids(item).size(), 0);
        const QStringList steps = corvane->stepsOf(item);
        QVERIFY2(!steps.contains(lastStep), qPrintable(steps.join(" | ")));
        if (end == "kill")
            return;
        QVERIFY2(steps.contains(notSent), qPrintable(steps.join(" | ")));

        // The stalled connection holds up no later snipe.
        corvane->routeRoad(second, "1", "you're the high bidder");
        corvane->addPendingSnipe(second, snipeFixture::momentIn(60));
        getApp().loadSnipeBids();
        QCOMPARE(corvane->runSnipe(second), QString("2"));
    }

    // Ten snipes due a second apart, killed amid them: every bid that went out left its proof in
    // the database within about a second, though the next snipe was always due within two.
    void proofOfARunSurvivesAKill_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("code");
        QTest::newRow("answered high bidder") << true << "2";
        QTest::newRow("no answer yet") << false << "3";
    }

    void proofOfARunSurvivesAKill()
    {
        QFETCH(bool, answered);
        QFETCH(QString, code);
        const requestTimeouts timeouts(patient, patient);
        const int count = 10;
        QStringList items;
        for (int n = 0; n < count; ++n) {
            items << QString::number(171000000000LL + n);
            corvane->routeRoad(items.last(), "1", "you're the high bidder");
            corvane->addPendingSnipe(items.last(), snipeFixture::momentIn(60 + n));
        }
        if (!answered)
            corvane->setReply(snipeFixture::finalBid, items.first(), FakeReply::hang());
        const qint64 first = snipeMoment::instantMs(snipeFixture::momentIn(60));
        getApp().loadSnipeBids();
        QList<Ref<biddingClass>> snipes;
        for (const QString &each : items)
            snipes << liveSnipeOf(getApp(), each);
        QVERIFY(!snipes.contains(nullptr));
        snipeFixture::moveClockTo(first + (count - 1) * 1000 - snipeMoment::signInLeadMs);
        QVERIFY(FakeSite::waitUntil(
            [&] {
                return std::all_of(snipes.begin(), snipes.end(), [](const Ref<biddingClass> &s) {
                    return s->action == bidStep::finalReply;
                });
            },
            30000));
        for (int n = 0; n < count - 1; ++n) {
            snipeFixture::moveClockTo(first + n * 1000);
            QVERIFY(FakeSite::waitUntil([&] { return snipes[n]->finalBidSent; }));
        }
        snipeFixture::moveClockTo(first + (count - 1) * 1000 - 400);
        snipeFixture::runFor(1000);

        QList<QStringList> expected;
        for (int n = 0; n < count; ++n)
            expected << QStringList{items[n], n < count - 1 ? code : QStringLiteral("9")};
        QCOMPARE(resultsAfterAKill(), expected);
    }

    // Killed the instant the site has the whole final bid, before any record of it could be
    // stored: the next start reads the bid as one that may stand, never as not sent. Its mark
    // says so before the last byte may leave: the request still holds it back then.
    void killedJustAfterTheBid()
    {
        const requestTimeouts timeouts(patient, patient);
        const QString moment = snipeFixture::momentIn(60);
        const Ref<biddingClass> snipe = corvane->snipeUpToFinalTimer(item, moment);
        QVERIFY(snipe);
        corvane->setReply(snipeFixture::finalBid, item, FakeReply::hang());
        QList<bool> heldWhenMarked;
        bidMarks::watch([&](const QString &, char state) {
            if (state == 'R')
                heldWhenMarked << (snipe->secondSocket && snipe->secondSocket->Held());
        });
        const auto unwatch = qScopeGuard([] { bidMarks::watch({}); });
        snipeFixture::moveClockTo(snipeMoment::instantMs(moment));
        QVERIFY(FakeSite::waitUntil([&] { return corvane->finalBids(item).size() == 1; }, 5000));
        QCOMPARE(heldWhenMarked, QList<bool>{true});
        QCOMPARE(resultsAfterAKill(), (QList<QStringList>{{item, "3"}}));
    }

    // What proves a bid is synced to the disk after it is stored, while the next bid is a second
    // away: a power cut keeps it too.
    void proofSyncedToTheDisk()
    {
        const requestTimeouts timeouts(patient, patient);
        auctionDatabase &db = *getApp().auctionDB;
        QStringList events;
        db.WatchWrites([&](const char *table, qint64 rowid) {
            events << QStringLiteral("%1 %2").arg(QLatin1String(table)).arg(rowid);
        });
        db.WatchSyncs([&](const QString &file, qint64) {
            events << QStringLiteral("sync ") + QFileInfo(file).fileName();
        });
        const qint64 bidMoment = snipeMoment::instantMs(snipeFixture::momentIn(60));
        const auto [first, next] = twoSnipesUpToTheirFinalTimers(1);
        QVERIFY(first && next);
        snipeFixture::moveClockTo(bidMoment);
        QVERIFY(FakeSite::waitUntil([&] { return first->finalBidSent; }));
        const QString synced = QStringLiteral("sync auctions.vdb-wal");
        QStringList proof;
        const bool syncedAfter = FakeSite::waitUntil([&] {
            const auto rows =
                corvane->rows("select rowid from snipeLogData where currentSnipeID = ? and description = ?",
                              {item, lastStep});
            if (rows.size() != 1)
                return false;
            proof = rows.first();
            const qsizetype written = events.indexOf(QStringLiteral("snipeLogData ") + proof.first());
            return written >= 0 && events.indexOf(synced, written) > written;
        });
        // The next bid was near all the while.
        QVERIFY(!next->finalBidOut);
        QVERIFY(afterFinalBids::finalBidNear());
        db.WatchWrites({});
        db.WatchSyncs({});
        QVERIFY2(syncedAfter, qPrintable(events.join(" | ")));
        QCOMPARE(corvane->runSnipe(second), QString("2"));
    }

    // Bids ready to leave one after another hold a record back for a second at most: the first
    // is overdue by less than a second when the record has waited one, and the next is due
    // within 50 ms then.
    void recordWaitsASecondAtMost()
    {
        const qint64 due = snipeMoment::instantMs(snipeFixture::momentIn(60));
        snipeFixture::moveClockTo(due - 30);
        const QList<Ref<biddingClass>> ready{standingSnipe(item, due, true),
                                             standingSnipe(second, due + 1000, true)};
        QVERIFY(!ready.contains(nullptr));
        const auto written = std::make_shared<bool>(false);
        afterFinalBids::record([written] { *written = true; });
        snipeFixture::runFor(100);
        QVERIFY(!*written);
        snipeFixture::moveClockTo(due + 900);
        snipeFixture::runFor(100);
        QVERIFY(!*written);
        snipeFixture::moveClockTo(due + 975);
        QVERIFY(FakeSite::waitUntil([&] { return *written; }, 1000));
        releaseStanding(ready);
    }

    // A started snipe whose bid is not ready (still signing in, or in its first bid step) holds
    // no record, however recently its moment passed.
    void lateSnipeHoldsNoRecord()
    {
        const qint64 due = snipeMoment::instantMs(snipeFixture::momentIn(60));
        snipeFixture::moveClockTo(due + 100);
        const Ref<biddingClass> late = standingSnipe(item, due, false);
        QVERIFY(late);
        const auto written = std::make_shared<bool>(false);
        afterFinalBids::record([written] { *written = true; });
        QVERIFY(FakeSite::waitUntil([&] { return *written; }, 300));
        releaseStanding({late});
    }

    // A snipe stuck in its first bid step past its moment (a slow site) is late, not about to
    // bid: the proof of a bid that goes out meanwhile is stored all the same.
    void lateSnipeHoldsBackNoProof()
    {
        const requestTimeouts timeouts(patient, patient);
        // The stuck step's reply waits at the site until the test ends, not into the next test.
        const auto unstick = qScopeGuard([this] { corvane->site.openGate("slow"); });
        corvane->setReply(snipeFixture::firstBid, item, snipeFixture::confirmationReply().waitFor("slow"));
        corvane->routeRoad(second, "1", "you're the high bidder");
        const QString moment = snipeFixture::momentIn(60);
        const qint64 bidMoment = snipeMoment::instantMs(moment);
        corvane->addPendingSnipe(item, moment);
        corvane->addPendingSnipe(second, snipeFixture::momentIn(61));
        getApp().loadSnipeBids();
        const Ref<biddingClass> stuck = liveSnipeOf(getApp(), item);
        const Ref<biddingClass> next = liveSnipeOf(getApp(), second);
        QVERIFY(stuck && next);
        snipeFixture::moveClockTo(bidMoment + 1000 - snipeMoment::signInLeadMs);
        QVERIFY(FakeSite::waitUntil(
            [&] { return next->action == bidStep::finalReply && corvane->site.waitingAt("slow") == 1; }));

        snipeFixture::moveClockTo(bidMoment);
        snipeFixture::runFor(100);
        snipeFixture::moveClockTo(bidMoment + 1000);
        QVERIFY(
            FakeSite::waitUntil([&] { return next->secondSocket && next->secondSocket->bidResult == "2"; }));
        snipeFixture::moveClockTo(bidMoment + 4500);
        snipeFixture::runFor(300);
        QCOMPARE(stuck->action, bidStep::confirmationPage);
        QCOMPARE(resultsAfterAKill(), (QList<QStringList>{{item, "9"}, {second, "2"}}));
    }

    // The confirmation page comes after the bid moment and the final bid's connection never
    // opens: the end-of-bid time taken with the page is no proof of a bid, and at the auction's
    // end the bid is given up.
    void lateConfirmationIsNoProof()
    {
        const requestTimeouts timeouts(patient, patient);
        FakeReply confirmation = snipeFixture::confirmationReply().waitFor("slow");
        confirmation.closeConnection = true;
        corvane->setReply(snipeFixture::firstBid, item, confirmation);
        const QString moment = snipeFixture::momentIn(60);
        const qint64 bidMoment = snipeMoment::instantMs(moment);
        corvane->addPendingSnipe(item, moment);
        getApp().loadSnipeBids();
        const Ref<biddingClass> snipe = liveSnipeOf(getApp(), item);
        QVERIFY(snipe);
        snipeFixture::moveClockTo(bidMoment - snipeMoment::signInLeadMs);
        QVERIFY(FakeSite::waitUntil([&] { return corvane->site.waitingAt("slow") == 1; }));
        corvane->site.setTunnelFault(finalHost, FakeSite::TunnelFault::Stalled);

        snipeFixture::moveClockTo(bidMoment + 500);
        corvane->site.openGate("slow");
        QVERIFY(FakeSite::waitUntil([&] { return snipe->finalBidOut; }));
        snipeFixture::moveClockTo(bidMoment + 6000);
        snipeFixture::runFor(300);
        QCOMPARE(resultsAfterAKill(), (QList<QStringList>{{item, "9"}}));

        // The auction ends ten seconds after the bid moment.
        snipeFixture::moveClockTo(bidMoment + 10000);
        QCOMPARE(corvane->waitForOutcome(item), QString("9"));
        QCOMPARE(corvane->finalBids(item).size(), 0);
        const QStringList steps = corvane->stepsOf(item);
        QCOMPARE(steps.mid(steps.indexOf(lastStepTimer)),
                 (QStringList{lastStepTimer, notSent, connectionDidNotTakeIt, unable}));
    }

    // The held bid's connection is reset before the moment and the new one is slow: the bid may
    // still go out late on its own connection, saying when it left, but never after its auction's
    // end, nor on a connection opened for the next snipe.
    void bidWithoutItsConnection_data()
    {
        QTest::addColumn<bool>("tunnelOpensLate");
        QTest::addColumn<int>("nextStartsAfterMs");
        // The clock moved on past the bid's last instant in one go: to the program, a stop.
        QTest::addColumn<QString>("givenUpBecause");
        QTest::newRow("tunnel opens 1.5 s late") << true << 0 << QString();
        QTest::newRow("tunnel stalls, next snipe starts before the end") << false << 5000 << stoppedFor(25);
        QTest::newRow("tunnel stalls, next snipe starts after the end") << false << 45000 << stoppedFor(35);
    }

    void bidWithoutItsConnection()
    {
        QFETCH(bool, tunnelOpensLate);
        QFETCH(int, nextStartsAfterMs);
        QFETCH(QString, givenUpBecause);
        const requestTimeouts timeouts(patient, patient);
        corvane->closeAfterFirstBid(item);
        const QString moment = snipeFixture::momentIn(60);
        const qint64 bidMoment = snipeMoment::instantMs(moment);
        const Ref<biddingClass> snipe = corvane->snipeUpToFinalTimer(item, moment);
        QVERIFY(snipe);
        if (nextStartsAfterMs > 0) {
            corvane->routeRoad(second, "1", "you're the high bidder");
            corvane->addPendingSnipe(
                second, snipeMoment::textAt(bidMoment + nextStartsAfterMs + snipeMoment::signInLeadMs));
            getApp().loadSnipeBids();
            QVERIFY(liveSnipeOf(getApp(), second));
        }
        snipeFixture::moveClockTo(bidMoment - 2980);
        QVERIFY(FakeSite::waitUntil([&] { return corvane->site.partialRequests(finalHost) == 1; }));
        // A stalled tunnel waits at a gate that is never opened: the fixture's reset drops it with
        // every gate, so no later row meets it whatever became of this one.
        if (tunnelOpensLate)
            corvane->site.holdTunnels(finalHost, "late");
        else
            corvane->site.holdNextTunnels(finalHost, "stalled");
        snipeFixture::moveClockTo(bidMoment - 1500);
        QCOMPARE(corvane->site.resetPartialRequests(finalHost), 1);
        QVERIFY(FakeSite::waitUntil([&] { return !snipe->secondSocket->Held(); }));
        snipeFixture::moveClockTo(bidMoment);
        QVERIFY(FakeSite::waitUntil([&] { return snipe->finalBidOut; }));
        snipeFixture::runFor(200);
        QCOMPARE(corvane->finalBids(item).size(), 0);

        if (tunnelOpensLate) {
            const qint64 left = bidMoment + 1500;
            snipeFixture::moveClockTo(left);
            corvane->site.openGate("late");
            QCOMPARE(corvane->waitForOutcome(item), QString("2"));
            QCOMPARE(corvane->finalBidTiming(item), QString());
            QCOMPARE(corvane->rows("select endOfBidTime from completedSnipes where auctionID = ?", {item}),
                     (QList<QStringList>{{snipeMoment::textAt(left)}}));
            QCOMPARE(corvane->rows(
                         "select currentTime from snipeLogData where currentSnipeID = ? and description = ?",
                         {item, lastStep}),
                     (QList<QStringList>{{loggedTime(left)}}));
            // The rows logged once it left carry that end of bidding too, as the exported log shows.
            QCOMPARE(
                corvane->rows("select description, endOfBidTime from snipeLogData where currentSnipeID = ? "
                              "and description in (?, ?)",
                              {item, lastStep, completed}),
                (QList<QStringList>{{lastStep, snipeMoment::textAt(left)},
                                    {completed, snipeMoment::textAt(left)}}));
            return;
        }
        snipeFixture::moveClockTo(bidMoment + nextStartsAfterMs);
        QCOMPARE(corvane->runSnipe(second), QString("2"));
        QCOMPARE(corvane->result(item), QString("9"));
        QCOMPARE(corvane->finalBids(item).size(), 0);
        QCOMPARE(corvane->finalBids(second).size(), 1);
        QCOMPARE(corvane->finalBidTiming(second), QString());
        const QStringList steps = corvane->stepsOf(item);
        QCOMPARE(steps.mid(steps.indexOf(lastStepTimer)),
                 (QStringList{lastStepTimer, notSent, givenUpBecause, unable}));
    }

    // The user deletes a running snipe's completed row, and a snipe started later takes its id:
    // the first snipe's writes reach neither row.
    void writesReachOnlyTheirOwnRow()
    {
        const requestTimeouts timeouts(patient, patient);
        const QString momentA = snipeFixture::momentIn(60);
        const auto [a, b] = twoSnipesUpToTheirFinalTimers(10, [] {
            getApp().auctionDB->SqlExecute("delete from completedSnipes where auctionID = ?", {item});
        });
        QVERIFY(a && b);
        QCOMPARE(b->completedRow, a->completedRow);
        const QString rowOfB = "select result, endOfBidTime from completedSnipes where auctionID = ?";
        const QList<QStringList> before = corvane->rows(rowOfB, {second});
        QCOMPARE(before.value(0).value(0), QString("5"));

        snipeFixture::moveClockTo(snipeMoment::instantMs(momentA));
        QVERIFY(FakeSite::waitUntil([&] { return a->bidResult == "2" && !liveSnipeOf(getApp(), item); }));
        QCOMPARE(corvane->rows(rowOfB, {second}), before);
        QVERIFY(corvane->rows("select auctionID from completedSnipes where auctionID = ?", {item}).isEmpty());
        QCOMPARE(corvane->runSnipe(second), QString("2"));
    }

    // The program quits while a snipe's record waits behind a final bid due now: its log rows
    // are written as the main window showed them, though it has closed by then.
    void recordWrittenAtQuit()
    {
        const requestTimeouts timeouts(patient, patient);
        const auto [a, b] = recordsWaitingBehindTheNextBid();
        QVERIFY(a && b);
        QVERIFY(afterFinalBids::recordsWaiting() > 0);
        QVERIFY(!corvane->stepsOf(item).contains(lastStep));

        corvane->closeMainWindow();
        releaseAllAtQuit();
        QCOMPARE(corvane->result(item), QString("2"));
        QCOMPARE(corvane->result(second), QString("9"));
        const QStringList steps = corvane->stepsOf(item);
        QCOMPARE(steps.mid(steps.size() - 2), (QStringList{lastStep, completed}));
    }

    // What one test leaves waiting is written before the next test's tables are emptied, and
    // never into them.
    void resetLeavesNoRecordBehind()
    {
        const requestTimeouts timeouts(patient, patient);
        const auto [a, b] = recordsWaitingBehindTheNextBid();
        QVERIFY(a && b);
        QVERIFY(afterFinalBids::recordsWaiting() > 0);

        corvane->reset();
        QCOMPARE(afterFinalBids::recordsWaiting(), 0);
        snipeFixture::runFor(300);
        QCOMPARE(corvane->loggedSteps(), QStringList());
        QVERIFY(corvane->rows("select result from completedSnipes").isEmpty());
    }
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    test_finalBidFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_finalBidFaults.moc"
