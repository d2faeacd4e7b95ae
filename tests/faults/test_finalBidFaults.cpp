// The final bid's connection fails around the bid moment, the program is killed or quits amid a
// run of snipes, the user deletes a running snipe's row: what is stored is what reached the site,
// and every snipe writes only its own record.
#include "snipeFixture.h"

#include "core/app.h"
#include "platform/FolderItem.h"
#include "platform/SpecialFolder.h"
#include "programTest.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/interruptedSnipes.h"
#include "sniping/snipeMoment.h"
#include "store/auctionDatabase.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

const QString item = QStringLiteral("170000000001");
const QString second = QStringLiteral("170000000002");
const QString finalHost = QStringLiteral("offer.ebay.com");

const QString lastStepTimer = QStringLiteral("Setting last step timer.");
const QString lastStep = QStringLiteral("Starting last bidding step.");
const QString completed = QStringLiteral("Completed bidding process.");
const QString notSent = QStringLiteral("Error - The final bid could not be sent.");
const QString unable = QStringLiteral("Error - Unable to place the snipe bid.");

// The steps logged for one item, in order.
QStringList stepsOf(const snipeFixture &corvane, const QString &itemNumber)
{
    QStringList steps;
    for (const QStringList &row :
         corvane.rows(QStringLiteral("select description from snipeLogData where currentSnipeID = ?"), {itemNumber}))
        steps << row.first();
    return steps;
}

// The database file and its write-ahead log copied as they stand on the disk, which is what a
// kill leaves; the copy's path.
QString copiedAsAKillLeavesIt(const QTemporaryDir &folder)
{
    const QString live =
        SpecialFolder::Documents().Child(QStringLiteral("Corvane")).Child(QStringLiteral("auctions.vdb")).NativePath();
    const QString copy = folder.filePath(QStringLiteral("auctions.vdb"));
    for (const char *suffix : {"", "-wal"})
        QFile::copy(live + QLatin1String(suffix), copy + QLatin1String(suffix));
    return copy;
}

} // namespace

class test_finalBidFaults : public snipeTest
{
    Q_OBJECT

  private:
    // A snipe of `item` due in a minute and one of `second` due `apartSeconds` after it, both
    // started and waiting for their final timers; `between` runs once the first is there.
    std::pair<Ref<biddingClass>, Ref<biddingClass>> twoSnipesUpToTheirFinalTimers(
        int apartSeconds, const std::function<void()> &between = {})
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
        const QStringList steps = stepsOf(*corvane, item);
        QCOMPARE(steps.mid(steps.indexOf(lastStepTimer)),
                 bid ? (QStringList{lastStepTimer, lastStep, completed})
                     : (QStringList{lastStepTimer, notSent, unable}));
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
        QTest::newRow("stalled handshake, timed out") << int(FakeSite::TunnelFault::StalledHandshake) << "time-out";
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
            // Long after every hold on the snipe's records: the next start reads what is stored.
            snipeFixture::moveClockTo(bidMoment + 16000);
            snipeFixture::runFor(500);
            QCOMPARE(corvane->result(item), QString("5"));
            resolveInterruptedSnipes();
            QCOMPARE(corvane->result(item), QString("9"));
        }
        QCOMPARE(corvane->finalBids(item).size(), 0);
        const QStringList steps = stepsOf(*corvane, item);
        QVERIFY2(!steps.contains(lastStep), qPrintable(steps.join(" | ")));
        if (end == "kill")
            return;
        QVERIFY2(steps.contains(notSent), qPrintable(steps.join(" | ")));

        // The stalled connection holds up no later snipe on the same connection lane.
        corvane->routeRoad(second, "1", "you're the high bidder");
        corvane->addPendingSnipe(second, snipeFixture::momentIn(60));
        getApp().loadSnipeBids();
        const Ref<biddingClass> next = liveSnipeOf(getApp(), second);
        QVERIFY(next);
        QCOMPARE(next->lane, snipe->lane);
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
                return std::all_of(snipes.begin(), snipes.end(),
                                   [](const Ref<biddingClass> &s) { return s->action == bidStep::finalReply; });
            },
            30000));
        for (int n = 0; n < count - 1; ++n) {
            snipeFixture::moveClockTo(first + n * 1000);
            QVERIFY(FakeSite::waitUntil([&] { return snipes[n]->finalBidSent; }));
        }
        snipeFixture::moveClockTo(first + (count - 1) * 1000 - 400);
        snipeFixture::runFor(1000);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const auto killed = makeRef<auctionDatabase>(0);
        QVERIFY(killed->Open(copiedAsAKillLeavesIt(folder)));
        app &a = getApp();
        const Ref<auctionDatabase> live = std::exchange(a.auctionDB, killed);
        resolveInterruptedSnipes();
        a.auctionDB = live;
        QList<QStringList> expected;
        for (int n = 0; n < count; ++n)
            expected << QStringList{items[n], n < count - 1 ? code : QStringLiteral("9")};
        QCOMPARE(selectRows(*killed, "select auctionID, result from completedSnipes order by auctionID"), expected);
    }

    // The user deletes a running snipe's completed row, and a snipe started later takes its id:
    // the first snipe's writes reach neither row.
    void writesReachOnlyTheirOwnRow()
    {
        const requestTimeouts timeouts(patient, patient);
        const QString momentA = snipeFixture::momentIn(60);
        const auto [a, b] = twoSnipesUpToTheirFinalTimers(
            10, [] { getApp().auctionDB->SqlExecute("delete from completedSnipes where auctionID = ?", {item}); });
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
        const qint64 bidMoment = snipeMoment::instantMs(snipeFixture::momentIn(60));
        const auto [a, b] = twoSnipesUpToTheirFinalTimers(1);
        QVERIFY(a && b);
        // The first bid goes out late, 30 ms before the second is due: the clock stays there.
        snipeFixture::moveClockTo(bidMoment + 970);
        QVERIFY(FakeSite::waitUntil([&] { return a->finalBidSent; }));
        QVERIFY(corvane->site.waitForRequest([&](const FakeRequest &r) { return r.formValue("item") == item; }));
        snipeFixture::runFor(300);

        corvane->closeMainWindow();
        releaseAllAtQuit();
        QCOMPARE(corvane->result(item), QString("2"));
        QCOMPARE(corvane->result(second), QString("9"));
        const QStringList steps = stepsOf(*corvane, item);
        QCOMPARE(steps.mid(steps.size() - 2), (QStringList{lastStep, completed}));
    }
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    test_finalBidFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_finalBidFaults.moc"
