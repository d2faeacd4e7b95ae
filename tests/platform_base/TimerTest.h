/*
 * Declares the timer tests; Qt Test calls cleanup after every test slot, so changed step lengths
 * and clock offsets don't reach the next one.
 */
#pragma once
#include <QObject>

class TimerTest : public QObject
{
    Q_OBJECT
  private slots:
    void cleanup();
    void singleFiresOnceThenIsOff();
    void repeatingUntilStopped();
    void changeRestarts_data();
    void changeRestarts();
    void periodZeroOrLessFiresOnNextTurn_data();
    void periodZeroOrLessFiresOnNextTurn();
    void longPeriodInSteps();
    void periodBeyondQtRangeWaits();
    void actionMayRearmOrStop();
    void wallClockTimerFollowsClockChanges();
};
