// Near an auction's end: snipes that bid close together never wait for each other's
// connections, a final bid leaves no later than a margin before its auction's end and never
// once given up, that end holds whatever the computer's clock does, and the last byte of a bid
// is not held back by the connection's own delays.
#include "snipeFixture.h"

#include "TestClock.h"

#include "core/app.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/sendOnceBody.h"
#include "programTest.h"
#include "sniping/biddingClass.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/snipeMoment.h"
#include "store/auctionDatabase.h"
#include "store/storedMoment.h"

#include <QApplication>
#include <QDir>
#include <QtTest>
#include <atomic>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

const QString item = QStringLiteral("170000000001");
const QString second = QStringLiteral("170000000002");
const QString finalHost = QStringLiteral("offer.ebay.com");

using namespace finalBidLog;
const QString leftLate =
    QStringLiteral("The bid's last byte left after its last instant: it may have reached the site after the "
                   "auction's end.");

// Every snipe of these tests ends its auction ten seconds after its bid moment.
constexpr qint64 leadMs = 10000;

// The steps an item logged from its last step timer on.
QStringList finalSteps(const snipeFixture &corvane, const QString &itemNumber)
{
    const QStringList steps = corvane.stepsOf(itemNumber);
    return steps.mid(steps.indexOf(lastStepTimer));
}

// This process's TCP connections to `port` (the program's, to the fake site) and how many of
// them send small writes at once, without waiting for the peer's acknowledgement.
std::pair<int, int> connectionsWithoutDelay(quint16 port)
{
    int connections = 0;
    int noDelay = 0;
    for (const QString &name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
        const int fd = name.toInt();
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &size) != 0 || peer.sin_family != AF_INET ||
            ntohs(peer.sin_port) != port)
            continue;
        int on = 0;
        socklen_t length = sizeof on;
        ++connections;
        if (getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &length) == 0 && on != 0)
            ++noDelay;
    }
    return {connections, noDelay};
}

// The time difference to the site as Update Time stored it, for one test; none after it.
struct measuredDifference {
    explicit measuredDifference(const QString &stored) { store(stored); }
    ~measuredDifference() { store(QString()); }
    static void store(const QString &stored)
    {
        app &a = getApp();
        tblPreferences &row = *a.auctionDB->mPreferences;
        row.FirstRecord();
        row.timeDifference->SetString(stored);
        // Taking a step in reads the preferences again: the account signed in with is there.
        row.username->SetString(a.username);
        app::storePassword(row, a.password);
        row.UpdateRecord();
        a.timeDifference = stored.toLongLong();
    }
};

} // namespace

class test_lastMilliseconds : public snipeTest
{
    Q_OBJECT

  private:
    // A snipe of `item` due in a minute whose final bid opens a tunnel of its own, held at the
    // gate "late", waiting at its moment: it has not reached its connection; its bid moment, or
    // 0 when it did not get there.
    qint64 bidWaitingForItsTunnel()
    {
        corvane->closeAfterFirstBid(item);
        const QString moment = snipeFixture::momentIn(60);
        const qint64 bidMoment = snipeMoment::instantMs(moment);
        const Ref<biddingClass> snipe = corvane->snipeUpToFinalTimer(item, moment);
        if (!snipe)
            return 0;
        corvane->site.holdNextTunnels(finalHost, "late");
        snipeFixture::moveClockTo(bidMoment - 2980);
        if (!FakeSite::waitUntil([&] { return corvane->site.waitingAt("late") == 1; }))
            return 0;
        snipeFixture::moveClockTo(bidMoment);
        if (!FakeSite::waitUntil([&] { return snipe->finalBidOut; }))
            return 0;
        snipeFixture::runFor(100);
        return corvane->finalBids(item).isEmpty() ? bidMoment : 0;
    }

  private slots:
    void init()
    {
        initOnStoppedClock();
        corvane->routeRoad(item, "1", "you're the high bidder");
        corvane->routeRoad(second, "1", "you're the high bidder");
    }

    // Two snipes bid close together; the first one's final bid is stuck on its way (its tunnel
    // never opens): the second snipe's requests neither wait for its connection nor lend it
    // theirs, and the first never bids on a connection opened for the second.
    void snipesNeverShareAConnection_data()
    {
        QTest::addColumn<int>("secondDueAfterMs");
        // The clock moved on past the first's last instant in one go: to the program, a stop.
        QTest::addColumn<QString>("givenUpBecause");
        QTest::newRow("second due a second later") << 1000 << connectionDidNotTakeIt;
        QTest::newRow("second starts after the first's moment") << 28000 << stoppedFor(15);
    }

    void snipesNeverShareAConnection()
    {
        QFETCH(int, secondDueAfterMs);
        QFETCH(QString, givenUpBecause);
        const requestTimeouts timeouts(patient, patient);
        corvane->closeAfterFirstBid(item);
        corvane->closeAfterFirstBid(second);
        const QString moment = snipeFixture::momentIn(60);
        const qint64 bidMoment = snipeMoment::instantMs(moment);
        const qint64 secondMoment = bidMoment + secondDueAfterMs;
        const Ref<biddingClass> first = corvane->snipeUpToFinalTimer(item, moment);
        QVERIFY(first);
        corvane->addPendingSnipe(second, snipeMoment::textAt(secondMoment));
        getApp().loadSnipeBids();
        const Ref<biddingClass> next = liveSnipeOf(getApp(), second);
        QVERIFY(next);
        const bool secondStartsFirst = secondDueAfterMs < 3000;
        if (secondStartsFirst) {
            snipeFixture::moveClockTo(secondMoment - snipeMoment::signInLeadMs);
            QVERIFY(FakeSite::waitUntil([&] { return next->action == bidStep::finalReply; }));
        }

        // The first final bid's tunnel is held at a gate.
        corvane->site.holdNextTunnels(finalHost, "first");
        snipeFixture::moveClockTo(bidMoment - 2980);
        QVERIFY(FakeSite::waitUntil([&] { return corvane->site.waitingAt("first") == 1; }));

        // While the first waits, the second snipe holds its own final bid, or runs its road; then
        // it bids at its own moment.
        if (secondStartsFirst) {
            snipeFixture::moveClockTo(secondMoment - 2980);
            snipeFixture::runFor(200);
        } else {
            snipeFixture::moveClockTo(secondMoment - snipeMoment::signInLeadMs);
            QVERIFY2(FakeSite::waitUntil([&] { return next->action == bidStep::finalReply; }),
                     "the second snipe's confirmation page never came");
        }
        snipeFixture::moveClockTo(bidMoment);
        snipeFixture::runFor(200);
        snipeFixture::moveClockTo(secondMoment - 2980);
        snipeFixture::runFor(200);
        snipeFixture::moveClockTo(secondMoment);
        QVERIFY2(FakeSite::waitUntil([&] { return corvane->finalBids(second).size() == 1; }),
                 "the second snipe's final bid did not reach the site at its moment");
        QCOMPARE(corvane->finalBidTiming(second), QString());
        QCOMPARE(corvane->waitForOutcome(second), QString("2"));
        QCOMPARE(corvane->finalBids(item).size(), 0);

        // Given up at its auction's end, and never sent once its tunnel opens.
        snipeFixture::moveClockTo(bidMoment + leadMs);
        QCOMPARE(corvane->waitForOutcome(item), QString("9"));
        corvane->site.openGate("first");
        snipeFixture::runFor(300);
        QCOMPARE(corvane->finalBids(item).size(), 0);
        QCOMPARE(finalSteps(*corvane, item), (QStringList{lastStepTimer, notSent, givenUpBecause, unable}));
    }

    // The final bid's tunnel opens late, near its auction's end (the clock stopped there): the
    // bid leaves only while its trip to the site fits before the end, and one given up never
    // leaves when its tunnel opens after all.
    void bidNearItsAuctionsEnd_data()
    {
        QTest::addColumn<int>("opensBeforeEndMs");
        QTest::addColumn<QString>("code");
        QTest::newRow("tunnel opens 2 s before the end") << 2000 << "2";
        QTest::newRow("tunnel opens 5 ms before the end") << 5 << "9";
        QTest::newRow("tunnel opens after the end") << -100 << "9";
    }

    void bidNearItsAuctionsEnd()
    {
        QFETCH(int, opensBeforeEndMs);
        QFETCH(QString, code);
        const requestTimeouts timeouts(patient, patient);
        const qint64 bidMoment = bidWaitingForItsTunnel();
        QVERIFY(bidMoment > 0);
        const qint64 end = bidMoment + leadMs;

        snipeFixture::moveClockTo(end - opensBeforeEndMs);
        if (opensBeforeEndMs < 0)
            QCOMPARE(corvane->waitForOutcome(item), QString("9"));
        corvane->site.openGate("late");
        QCOMPARE(corvane->waitForOutcome(item), code);
        snipeFixture::runFor(300);
        QCOMPARE(corvane->finalBids(item).size(), code == "2" ? 1 : 0);
        QCOMPARE(corvane->finalBidTiming(item), QString());
        QCOMPARE(finalSteps(*corvane, item),
                 code == "2" ? (QStringList{lastStepTimer, lastStep, completed})
                             : (QStringList{lastStepTimer, notSent, connectionDidNotTakeIt, unable}));
    }

    // The computer's clock is set, or the machine sleeps, while a final bid waits for its
    // tunnel: the auction's end stays where it was in real time.
    void endHoldsWhateverTheClockDoes_data()
    {
        QTest::addColumn<qint64>("clockSetMs");
        QTest::addColumn<qint64>("thenPassesMs");
        QTest::addColumn<QString>("code");
        QTest::newRow("set back 10 minutes, the end passes") << qint64(-600000) << qint64(9000) << "9";
        QTest::newRow("set forward 10 minutes, the auction runs") << qint64(600000) << qint64(1000) << "2";
        QTest::newRow("the machine sleeps past the end") << qint64(0) << qint64(20000) << "9";
    }

    void endHoldsWhateverTheClockDoes()
    {
        QFETCH(qint64, clockSetMs);
        QFETCH(qint64, thenPassesMs);
        QFETCH(QString, code);
        const requestTimeouts timeouts(patient, patient);
        const qint64 bidMoment = bidWaitingForItsTunnel();
        QVERIFY(bidMoment > 0);
        snipeFixture::moveClockTo(bidMoment + 3000);
        snipeFixture::runFor(100);
        if (clockSetMs != 0) {
            snipeFixture::stopClockAt(Clock::nowMs() + clockSetMs);
            snipeFixture::runFor(100);
        }
        snipeFixture::moveClockTo(Clock::nowMs() + thenPassesMs);
        snipeFixture::runFor(300);
        corvane->site.openGate("late");
        QCOMPARE(corvane->waitForOutcome(item), code);
        snipeFixture::runFor(300);
        QCOMPARE(corvane->finalBids(item).size(), code == "2" ? 1 : 0);
    }

    // The computer's clock is set before the snipe's start or while its final bid is held; the
    // site's clock (the boot clock here) runs on. From its start the snipe keeps its moment on
    // that clock; before, synchronised with the site, it keeps it there too, and never
    // synchronised it follows the computer's clock, even past the end. The record says which.
    void clockSet_data()
    {
        QTest::addColumn<int>("stepS");
        QTest::addColumn<bool>("beforeStart");
        QTest::addColumn<bool>("synchronised");
        // When the bid reaches the site after its moment, on the site's clock.
        QTest::addColumn<qint64>("bidsAtMs");
        for (const int step : {-15, -90, -300, 30}) {
            const QString size =
                (step < 0 ? QStringLiteral("back %1 s") : QStringLiteral("forward %1 s")).arg(qAbs(step));
            QTest::addRow("set %s while the bid is held", qPrintable(size))
                << step << false << false << qint64(0);
            QTest::addRow("set %s before the start", qPrintable(size)) << step << true << true << qint64(0);
        }
        QTest::newRow("set forward 30 s before the start, never synchronised")
            << 30 << true << false << qint64(-30000);
        QTest::newRow("set back 90 s before the start, never synchronised")
            << -90 << true << false << qint64(90000);
    }

    void clockSet()
    {
        QFETCH(int, stepS);
        QFETCH(bool, beforeStart);
        QFETCH(bool, synchronised);
        QFETCH(qint64, bidsAtMs);
        const requestTimeouts timeouts(patient, patient);
        const measuredDifference measured(synchronised ? QStringLiteral("0") : QString());

        const QString moment = snipeFixture::momentIn(60);
        const qint64 momentBoot = Clock::bootMs() + 60000;
        corvane->addPendingSnipe(item, moment);
        getApp().loadSnipeBids();
        QVERIFY(liveSnipeOf(getApp(), item));
        const auto passUntil = [](qint64 bootMs) {
            snipeFixture::moveClockTo(Clock::nowMs() + bootMs - Clock::bootMs());
        };
        const auto setClock = [stepS] {
            snipeFixture::setComputerClock(Clock::nowMs() + stepS * 1000LL);
            snipeFixture::runFor(100);
        };
        const auto reached = [&](const std::function<bool(const biddingClass &)> &done) {
            FakeSite::waitUntil(
                [&] {
                    const Ref<biddingClass> snipe = liveSnipeOf(getApp(), item);
                    return snipe && done(*snipe);
                },
                3000);
        };

        if (beforeStart) {
            passUntil(momentBoot - 40000);
            setClock();
        }
        passUntil(momentBoot + bidsAtMs - snipeMoment::signInLeadMs);
        reached([](const biddingClass &snipe) { return snipe.action == bidStep::finalReply; });
        passUntil(momentBoot + bidsAtMs - 2980);
        reached([&](const biddingClass &) { return corvane->site.partialRequests(finalHost) == 1; });
        if (!beforeStart) {
            passUntil(momentBoot - 2000);
            setClock();
        }
        passUntil(momentBoot + bidsAtMs);
        FakeSite::waitUntil([&] { return !corvane->result(item).isEmpty() && corvane->result(item) != "5"; },
                            3000);
        // On to where the computer's clock reads the moment as first stored, and past the end.
        passUntil(momentBoot - stepS * 1000LL);
        snipeFixture::runFor(300);
        passUntil(Clock::bootMs() + 2 * leadMs);
        snipeFixture::runFor(300);

        corvane->waitForOutcome(item);
        QCOMPARE(corvane->waitForOutcome(item), QString("2"));
        QCOMPARE(corvane->finalBidsOnBootClock(item), QList<qint64>{momentBoot + bidsAtMs});
        QCOMPARE(finalSteps(*corvane, item), (QStringList{lastStepTimer, lastStep, completed}));
        // Its end of bidding is its moment as stored, however the clock was set.
        const auto stored = corvane->rows(
            QStringLiteral("select endingTime, endOfBidTime from completedSnipes where auctionID = ?"),
            {item});
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0][1].toDouble(), stored[0][0].toDouble());

        // Told once, and in the log of the snipe it moved, when it waited to start.
        const QString told = QStringLiteral("The computer's clock was set %1 by %2 s")
                                 .arg(stepS < 0 ? QStringLiteral("back") : QStringLiteral("forward"))
                                 .arg(qAbs(stepS));
        QCOMPARE(corvane->messages().alerts.filter(told).size(), beforeStart ? 1 : 0);
        QCOMPARE(corvane->stepsOf(item).filter(told).size(), beforeStart ? 1 : 0);
        const QString difference =
            corvane->rows(QStringLiteral("select timeDifference from preferences"))[0][0];
        QCOMPARE(difference, synchronised ? QString::number(stepS) : QString());
    }

    // The clock is set while a final bid is near, so the setting's store waits; Update Time runs
    // before it. The stored moments and difference move by the setting once, and the waiting
    // snipe bids at its moment on the site's clock.
    void updateTimeBeforeTheSettingIsStored_data()
    {
        QTest::addColumn<int>("stepS");
        QTest::newRow("set forward 30 s") << 30;
        QTest::newRow("set back 90 s") << -90;
    }

    void updateTimeBeforeTheSettingIsStored()
    {
        QFETCH(int, stepS);
        const requestTimeouts timeouts(patient, patient);
        const measuredDifference measured(QStringLiteral("0"));
        const qint64 bidMoment = bidWaitingForItsTunnel();
        QVERIFY(bidMoment > 0);
        const QString moment = snipeFixture::momentIn(120);
        const qint64 momentBoot = Clock::bootMs() + 120000;
        corvane->addPendingSnipe(second, moment);
        getApp().loadSnipeBids();
        QVERIFY(liveSnipeOf(getApp(), second));

        snipeFixture::setComputerClock(Clock::nowMs() + stepS * 1000LL);
        snipeFixture::runFor(100);
        // The site's clock is the boot clock, and read the same as the computer's before the setting.
        const QString siteNow = QLocale::c().toString(Clock::now().addSecs(-stepS),
                                                      QStringLiteral("dddd, MMMM dd, yyyy hh:mm:ss"));
        corvane->site.route(
            "GET", "viv.ebay.com/ws/eBayISAPI.dll?EbayTime",
            FakeReply::page((QString(100, ' ') + "<p>The official eBay Time is now:</p>\n<b>" + siteNow +
                             " PST</b><p>Pacific</p>")
                                .toUtf8()));
        const qsizetype told = corvane->messages().messages.size();
        getApp()._FileUpdateTime_Action();
        QVERIFY(FakeSite::waitUntil([&] { return corvane->messages().messages.size() > told; }));
        QCOMPARE(corvane->messages().messages.last(), QString("(128) The auction time has been updated."));

        // The final bid reaches its connection: the setting's store may run.
        corvane->site.openGate("late");
        snipeFixture::runFor(500);
        QCOMPARE(corvane->rows(QStringLiteral("select timeDifference from preferences"))[0][0],
                 QString::number(stepS));
        QCOMPARE(corvane->rows(QStringLiteral("select endingTime from pendingSnipes where auctionID = ?"),
                               {second})[0][0],
                 storedMoment::text(ToWhole(Val(moment)) + stepS));

        const auto passUntil = [](qint64 bootMs) {
            snipeFixture::moveClockTo(Clock::nowMs() + bootMs - Clock::bootMs());
        };
        passUntil(momentBoot - snipeMoment::signInLeadMs);
        QVERIFY(FakeSite::waitUntil([&] {
            const Ref<biddingClass> snipe = liveSnipeOf(getApp(), second);
            return snipe && snipe->action == bidStep::finalReply;
        }));
        passUntil(momentBoot - 2980);
        snipeFixture::runFor(200);
        passUntil(momentBoot);
        QCOMPARE(corvane->waitForOutcome(second), QString("2"));
        QCOMPARE(corvane->finalBidsOnBootClock(second), QList<qint64>{momentBoot});
    }

    // The network stops passing the bid on near its auction's end: an answer that comes after
    // the end is said in the log, with the time it came; one in time says nothing of it.
    void answerAfterTheEnd_data()
    {
        QTest::addColumn<int>("answeredAfterMs");
        QTest::addColumn<QStringList>("steps");
        const QString late =
            QStringLiteral("The answer to the final bid came at %1, 5.0 s after the auction's end: "
                           "the bid may have reached the site too late.")
                .arg(snipeMoment::longText(
                    snipeMoment::textAt(TestClock::fixedMoment().toMSecsSinceEpoch() + 60000 + 15000)));
        QTest::newRow("5 s after the end") << 15000 << QStringList{lastStepTimer, lastStep, late, completed};
        QTest::newRow("1 s before the end") << 9000 << QStringList{lastStepTimer, lastStep, completed};
    }

    void answerAfterTheEnd()
    {
        QFETCH(int, answeredAfterMs);
        QFETCH(QStringList, steps);
        const requestTimeouts timeouts(patient, patient);
        corvane->setReply(snipeFixture::finalBid, item,
                          FakeReply::page("you're the high bidder").waitFor("answer"));
        const QString moment = snipeFixture::momentIn(60);
        const qint64 bidMoment = snipeMoment::instantMs(moment);
        QVERIFY(corvane->snipeUpToFinalTimer(item, moment));
        snipeFixture::moveClockTo(bidMoment - 2980);
        QVERIFY(FakeSite::waitUntil([&] { return corvane->site.partialRequests(finalHost) == 1; }));
        snipeFixture::moveClockTo(bidMoment);
        QVERIFY(FakeSite::waitUntil([&] { return corvane->site.waitingAt("answer") == 1; }));
        snipeFixture::moveClockTo(bidMoment + answeredAfterMs);
        corvane->site.openGate("answer");
        QCOMPARE(corvane->waitForOutcome(item), QString("2"));
        QCOMPARE(finalSteps(*corvane, item), steps);
    }

    // The program stops, or the machine sleeps, for 20 s at the worst instant: just after the
    // final bid is let go, after its last byte is handed to the network thread, or as the write
    // carrying it returns, the first of the bid's or a later one (when the first carried the rest);
    // its auction ends 10 s after its moment. A byte not yet written by the end's margin never
    // leaves: the site never gets the whole bid, and the snipe is "9" with the not-sent row; so
    // too after a stop that ends 10 ms before the end, too late for the byte's way to the site.
    // One written in time reaches the site, and its log says it left late.
    void stoppedAsTheLastByteLeaves_data()
    {
        QTest::addColumn<int>("stoppedAt");
        QTest::addColumn<qint64>("stopMs");
        QTest::addColumn<bool>("laterWrite");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("steps");
        const qint64 stop = 2 * leadMs;
        const QStringList cut{lastStepTimer, notSent, stoppedFor(20), unable};
        // Its answer came 20 s after its moment, a minute after the clock was stopped.
        const QString answeredLate =
            QStringLiteral(
                "The answer to the final bid came at %1, 10.0 s after the auction's end: the bid may have "
                "reached the site too late.")
                .arg(snipeMoment::longText(
                    snipeMoment::textAt(TestClock::fixedMoment().toMSecsSinceEpoch() + 60000 + 2 * leadMs)));
        const QStringList late{lastStepTimer, lastStep, leftLate, answeredLate, completed};
        QTest::newRow("just after the bid is let go")
            << int(sendOnceBody::stage::released) << stop << false << "9" << cut;
        QTest::newRow("just after the bid is let go, until 10 ms before the end")
            << int(sendOnceBody::stage::released) << leadMs - 10 << false << "9"
            << QStringList{lastStepTimer, notSent, stoppedFor(10), unable};
        QTest::newRow("byte on its way to the network thread")
            << int(sendOnceBody::stage::handedOut) << stop << false << "9" << cut;
        QTest::newRow("as its write returns")
            << int(sendOnceBody::stage::written) << stop << false << "2" << late;
        QTest::newRow("as a later write of the bid returns")
            << int(sendOnceBody::stage::written) << stop << true << "2" << late;
    }

    void stoppedAsTheLastByteLeaves()
    {
        QFETCH(int, stoppedAt);
        QFETCH(qint64, stopMs);
        QFETCH(bool, laterWrite);
        QFETCH(QString, code);
        QFETCH(QStringList, steps);
        const requestTimeouts timeouts(patient, patient);
        const QString moment = snipeFixture::momentIn(60);
        const qint64 bidMoment = snipeMoment::instantMs(moment);
        // The site answers once the test has seen what the later write logged.
        if (laterWrite)
            corvane->setReply(snipeFixture::finalBid, item,
                              FakeReply::page("you're the high bidder").waitFor("answer"));
        QVERIFY(corvane->snipeUpToFinalTimer(item, moment));
        snipeFixture::moveClockTo(bidMoment - 2980);
        QVERIFY(FakeSite::waitUntil([&] { return corvane->site.partialRequests(finalHost) == 1; }));

        // A later write on the thread that wrote the byte, to a connection of its own while the
        // request is under way: what the byte's own write is when the first write was the rest's.
        static int laterConnection[2];
        QVERIFY(socketpair(AF_UNIX, SOCK_STREAM, 0, laterConnection) == 0);
        const auto closeLater = qScopeGuard([] {
            ::close(laterConnection[0]);
            ::close(laterConnection[1]);
        });
        // The stop: that long passes on the boot clock at that instant, on the loop that runs the
        // clock.
        static std::atomic<int> stops;
        static std::atomic<int> writes;
        stops = 0;
        writes = 0;
        const struct pause {
            explicit pause(int at, qint64 forMs, bool later)
            {
                sendOnceBody::testPause = [at, forMs, later](sendOnceBody::stage stage) {
                    if (int(stage) != at)
                        return;
                    if (later && writes++ == 0) {
                        auto *here = new QObject;
                        QMetaObject::invokeMethod(
                            here,
                            [here] {
                                (void)!::write(laterConnection[0], "x", 1);
                                delete here;
                            },
                            Qt::QueuedConnection);
                        return;
                    }
                    if (stops++ > 0)
                        return;
                    QMetaObject::invokeMethod(
                        qApp, [forMs] { Clock::passBootTime(forMs); },
                        QThread::currentThread() == qApp->thread() ? Qt::DirectConnection
                                                                   : Qt::BlockingQueuedConnection);
                };
            }
            ~pause() { sendOnceBody::testPause = nullptr; }
        } stop(stoppedAt, stopMs, laterWrite);

        snipeFixture::moveClockTo(bidMoment);
        if (laterWrite) {
            QVERIFY(FakeSite::waitUntil([&] { return finalSteps(*corvane, item).contains(leftLate); }));
            corvane->site.openGate("answer");
        }
        QCOMPARE(corvane->waitForOutcome(item), code);
        snipeFixture::runFor(300);
        QCOMPARE(stops.load(), 1);
        QCOMPARE(corvane->finalBids(item).size(), code == "2" ? 1 : 0);
        QCOMPARE(finalSteps(*corvane, item), steps);
    }

    // Every connection the program opens sends its small writes at once: a final bid's last
    // byte, written just after the rest of it, never waits for the site to acknowledge the rest
    // (Nagle's rule, up to 40 ms or more).
    void connectionsSendSmallWritesAtOnce()
    {
        const requestTimeouts timeouts(patient, patient);
        const QString moment = snipeFixture::momentIn(60);
        QVERIFY(corvane->snipeUpToFinalTimer(item, moment));
        snipeFixture::moveClockTo(snipeMoment::instantMs(moment) - 2980);
        QVERIFY(FakeSite::waitUntil([&] { return corvane->site.partialRequests(finalHost) == 1; }));
        const auto [connections, noDelay] = connectionsWithoutDelay(corvane->site.port());
        QVERIFY(connections > 0);
        QCOMPARE(noDelay, connections);
    }
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    test_lastMilliseconds test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_lastMilliseconds.moc"
