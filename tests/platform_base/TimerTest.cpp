#include "TimerTest.h"

#include "platform/Clock.h"
#include "platform/Timer.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>
#include <limits>

namespace
{
// Counts firings of a timer.
struct Counted {
    Timer timer;
    int count = 0;
    Counted()
    {
        timer.onAction = [this] { ++count; };
    }
};
} // namespace

void TimerTest::cleanup()
{
    Timer::setLongestStep(std::numeric_limits<int>::max());
    Clock::clearTestOffset();
}

void TimerTest::singleFiresOnceThenIsOff()
{
    Counted c;
    QTest::qWait(30);
    QCOMPARE(c.count, 0); // off until a mode is set

    c.timer.setMode(1);
    c.timer.setPeriod(10);
    QTRY_COMPARE(c.count, 1);
    QCOMPARE(c.timer.Mode(), 0);
    QTest::qWait(50);
    QCOMPARE(c.count, 1);
}

void TimerTest::repeatingUntilStopped()
{
    Counted c;
    c.timer.setMode(2);
    c.timer.setPeriod(5);
    QTRY_VERIFY(c.count >= 3);
    QCOMPARE(c.timer.Mode(), 2);
    c.timer.Stop();
    const int seen = c.count;
    QTest::qWait(50);
    QCOMPARE(c.count, seen);
}

void TimerTest::changeRestarts_data()
{
    QTest::addColumn<int>("firstPeriod");
    QTest::addColumn<int>("secondMode");
    QTest::addColumn<int>("secondPeriod");
    QTest::addColumn<int>("fired");
    // Each change comes before the event loop runs, so only the last setting can count.
    QTest::newRow("short period made long") << 20 << 1 << 100000 << 0;
    QTest::newRow("long period made 0") << 100000 << 1 << 0 << 1;
    QTest::newRow("switched off") << 0 << 0 << 0 << 0;
}

void TimerTest::changeRestarts()
{
    QFETCH(int, firstPeriod);
    QFETCH(int, secondMode);
    QFETCH(int, secondPeriod);
    QFETCH(int, fired);
    Counted c;
    c.timer.setMode(1);
    c.timer.setPeriod(firstPeriod);
    c.timer.setMode(secondMode);
    c.timer.setPeriod(secondPeriod);
    QTest::qWait(150);
    QCOMPARE(c.count, fired);
}

void TimerTest::periodZeroOrLessFiresOnNextTurn_data()
{
    QTest::addColumn<qint64>("period");
    QTest::newRow("0") << qint64(0);
    QTest::newRow("negative") << qint64(-5000);
}

void TimerTest::periodZeroOrLessFiresOnNextTurn()
{
    QFETCH(qint64, period);
    Counted c;
    c.timer.setMode(1);
    c.timer.setPeriod(period);
    QCOMPARE(c.count, 0); // never from inside the setter
    QTRY_COMPARE_WITH_TIMEOUT(c.count, 1, 1000);
}

void TimerTest::longPeriodInSteps()
{
    // Each step is 10 ms: a timer that fired at the end of its first step would come too early.
    Timer::setLongestStep(10);
    Counted c;
    QElapsedTimer clock;
    clock.start();
    c.timer.setMode(1);
    c.timer.setPeriod(80);
    QTRY_COMPARE(c.count, 1);
    QVERIFY2(clock.elapsed() >= 79, qPrintable(QString::number(clock.elapsed())));

    // A restart in the middle of the wait counts the full period again.
    Counted restarted;
    restarted.timer.setMode(1);
    restarted.timer.setPeriod(60);
    QThread::msleep(40);
    clock.restart();
    restarted.timer.setMode(1);
    QTRY_COMPARE(restarted.count, 1);
    QVERIFY2(clock.elapsed() >= 59, qPrintable(QString::number(clock.elapsed())));
}

void TimerTest::periodBeyondQtRangeWaits()
{
    Counted c;
    c.timer.setMode(1);
    c.timer.setPeriod(3'000'000'000LL);
    QTest::qWait(100);
    QCOMPARE(c.count, 0);
    QCOMPARE(c.timer.Mode(), 1);
    QCOMPARE(c.timer.Period(), 3'000'000'000LL);
}

void TimerTest::actionMayRearmOrStop()
{
    Counted single;
    single.timer.onAction = [&single] {
        if (++single.count < 3)
            single.timer.setMode(1);
    };
    single.timer.setPeriod(0);
    single.timer.setMode(1);
    QTRY_COMPARE(single.count, 3);

    Counted repeating;
    repeating.timer.onAction = [&repeating] {
        if (++repeating.count == 2)
            repeating.timer.setMode(0);
    };
    repeating.timer.setPeriod(1);
    repeating.timer.setMode(2);
    QTRY_COMPARE(repeating.count, 2);

    QTest::qWait(50);
    QCOMPARE(single.count, 3);
    QCOMPARE(repeating.count, 2);
}

void TimerTest::wallClockTimerFollowsClockChanges()
{
    Counted wall, steady;
    for (Counted *c : {&wall, &steady}) {
        c->timer.setFollowsWallClock(c == &wall);
        c->timer.setPeriod(600'000);
        c->timer.setMode(1);
    }
    // The machine wakes ten minutes later: only the wall-clock timer is due, and fires at once.
    Clock::setTestOffset(600'000);
    QTRY_COMPARE_WITH_TIMEOUT(wall.count, 1, 1000);
    QCOMPARE(steady.count, 0);

    // The clock is set back an hour: a 50 ms wait becomes an hour and 50 ms.
    wall.timer.setPeriod(50);
    wall.timer.setMode(1);
    Clock::setTestOffset(600'000 - 3'600'000);
    QTest::qWait(200);
    QCOMPARE(wall.count, 1);
    QCOMPARE(wall.timer.Mode(), 1);
}
