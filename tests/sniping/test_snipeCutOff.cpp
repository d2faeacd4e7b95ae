// Snipes that must not bid as planned: the machine slept across the bid moment after the start,
// or there is no password to sign in with.
#include "snipeFixture.h"

#include "core/app.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/snipeMoment.h"

#include <QApplication>
#include <QtTest>

namespace
{

const QString item = QStringLiteral("130000000001");

} // namespace

class test_snipeCutOff : public snipeTest
{
    Q_OBJECT

  private slots:
    void init()
    {
        initOnStoppedClock();
        corvane->routeRoad(item, "1", "you're the high bidder");
    }

    // The clock jumps (a wake-up, or the machine busy) after the first bid step, or while the
    // final bid is held back: before the auction's end the bid goes out at once, after it
    // nothing does, and the snipe, which ran its first steps, could not bid ("9", not "8", which
    // says that it never ran).
    void wokenAfterTheBidMoment_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("wokenAfterMs");
        QTest::addColumn<QString>("code");
        // The lead time is 10 seconds: the auction ends 10 s after the bid moment.
        QTest::newRow("after the first bid step, before the end") << false << 2000 << "2";
        QTest::newRow("after the first bid step, after the end") << false << 10500 << "9";
        QTest::newRow("while held, before the end") << true << 2000 << "2";
        QTest::newRow("while held, after the end") << true << 300000 << "9";
    }

    void wokenAfterTheBidMoment()
    {
        QFETCH(bool, held);
        QFETCH(int, wokenAfterMs);
        QFETCH(QString, code);
        const QString moment = snipeFixture::momentIn(60);
        const Ref<biddingClass> snipe = corvane->snipeUpToFinalTimer(item, moment);
        QVERIFY(snipe);
        const qint64 bidMoment = snipeMoment::instantMs(moment);
        if (held) {
            snipeFixture::moveClockTo(bidMoment - 2000);
            QVERIFY(FakeSite::waitUntil([&] { return snipe->secondSocket && snipe->secondSocket->Held(); }));
        }
        snipeFixture::moveClockTo(bidMoment + wokenAfterMs);
        QCOMPARE(corvane->waitForOutcome(item), code);
        // Never after the end: a held request is dropped before its last byte.
        QCOMPARE(corvane->finalBidTiming(item), QString());
        snipeFixture::runFor(300);
        const bool bid = code == "2";
        QCOMPARE(corvane->site.requests().size(), bid ? 4 : 3);
        QCOMPARE(corvane->messages().alerts, QStringList());
        QCOMPARE(corvane->rows("select result from completedSnipes"), (QList<QStringList>{{code}}));
        const QStringList steps = corvane->stepsOf(item);
        using namespace finalBidLog;
        // A bid given up says how late its moment came.
        QCOMPARE(steps.mid(steps.size() - 3),
                 bid ? (QStringList{lastStepTimer, lastStep, completed})
                     : (QStringList{notSent, stoppedFor(qRound(wokenAfterMs / 1000.0)), unable}));
        QCOMPARE(corvane->liveSnipes(), 0);
    }

    // A snipe never signs in without the password. One entered after the snipe was loaded
    // (at the start-up's own prompt) is the one it signs in with.
    void noPasswordToSignInWith_data()
    {
        QTest::addColumn<QString>("enteredLater");
        QTest::addColumn<QString>("code");
        QTest::newRow("none") << QString() << "9";
        QTest::newRow("entered after loading") << "typed-pass"
                                               << "2";
    }

    void noPasswordToSignInWith()
    {
        QFETCH(QString, enteredLater);
        QFETCH(QString, code);
        app &a = *corvane->application;
        const QString password = std::exchange(a.password, QString());
        corvane->addPendingSnipe(item, snipeFixture::momentIn(60));
        a.loadSnipeBids();
        a.password = enteredLater;
        const QString result = corvane->runSnipe(item);
        a.password = password;
        QCOMPARE(result, code);
        QCOMPARE(corvane->finalBidTiming(item), QString());
        if (enteredLater.isEmpty()) {
            QCOMPARE(corvane->site.requests().size(), 0);
            const QStringList steps = corvane->loggedSteps();
            QCOMPARE(steps.mid(steps.size() - 2), (QStringList{"Error - " + app::passwordNeeded(),
                                                               "Error - Unable to place the snipe bid."}));
        } else {
            QCOMPARE(corvane->site.requests().value(1).formValue("pass"), enteredLater);
        }
        QCOMPARE(corvane->liveSnipes(), 0);
    }
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    test_snipeCutOff test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_snipeCutOff.moc"
