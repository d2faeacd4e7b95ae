#pragma once
// A timer as the program's classes use it: Mode 0 off, 1 fires once, 2 repeats; Period in
// milliseconds. Setting either restarts the count. A period of 0 or less fires on the next turn
// of the event loop; periods beyond what one Qt timer can hold are reached in steps. Due moments
// are kept on the steady clock, so firing is as exact as the event loop allows; a timer that
// follows the wall clock keeps its due moment there instead (see setFollowsWallClock).
#include <QObject>
#include <QTimer>
#include <functional>

class Timer : public QObject
{
    Q_OBJECT
  public:
    explicit Timer(QObject *parent = nullptr);
    ~Timer() override;

    int Mode() const { return mode; }
    void setMode(int newMode);
    qint64 Period() const { return period; }
    void setPeriod(qint64 milliseconds);
    // Same as Mode 0.
    void Stop();

    // Raised when the timer fires. A single-shot timer is already off when this runs, so the
    // handler may arm it again.
    virtual void Event_Action();
    std::function<void()> onAction;

    // Runs `action` once after `milliseconds` unless `context` is gone by then: a short wait that
    // needs no Timer of its own.
    static void callLater(int milliseconds, QObject *context, std::function<void()> action);

    // The longest wait armed at once; tests shorten it to see long periods re-armed.
    static void setLongestStep(qint64 milliseconds);

    // Measures the wait against the wall clock (Clock) rather than the machine's running time,
    // which stops while the machine sleeps: the timer fires at its real instant after a
    // wake-up or a clock change. Its waits are taken in steps of at most a minute, so a
    // wake-up is noticed within one; Clock's test setters re-arm it at once.
    void setFollowsWallClock(bool on);
    // Measures the wait against the boot clock (Clock::bootMs), which runs on in sleep and
    // never jumps when the computer's clock is set: a wait for a real instant that no clock
    // setting may move. Steps as with the wall clock.
    void setFollowsBootClock(bool on);
    // Re-arms every armed timer that follows the wall or the boot clock for its instant, after
    // telling of a step of the computer's clock (onWallClockStep).
    static void clockChanged();
    // `handler` is told of each step of the computer's clock against the boot clock (more than
    // a second, in milliseconds) before the timers are re-armed for it; from now on the clock
    // is watched: a setting is noticed at once (the system tells of it), a step otherwise at the
    // next step of a timer that follows the wall clock. The handler may re-arm timers but not
    // delete them.
    static void onWallClockStep(std::function<void(qint64 stepMs)> handler);

  private:
    enum class measure { steady, wall, boot };
    void setMeasure(measure kind);
    void restart();
    void armStep();
    void stepElapsed();
    static bool noticeWallStep();
    static void rearmClockTimers(const Timer *except);
    qint64 nowNs() const;

    QTimer step;
    measure clock = measure::steady;
    int mode = 0;
    qint64 period = 1000;
    qint64 dueNs = 0;
};
