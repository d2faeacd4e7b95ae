#pragma once
// A timer as the program's classes use it: Mode 0 off, 1 fires once, 2 repeats; Period in
// milliseconds. Setting either restarts the count. A period of 0 or less fires on the next turn
// of the event loop; periods beyond what one Qt timer can hold are reached in steps. Due moments
// are kept on the steady clock, so firing is as exact as the event loop allows.
#include <QObject>
#include <QTimer>
#include <functional>

class Timer : public QObject
{
    Q_OBJECT
  public:
    explicit Timer(QObject *parent = nullptr);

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

    // The longest wait armed at once; tests shorten it to see long periods re-armed.
    static void setLongestStep(qint64 milliseconds);

  private:
    void restart();
    void armStep();
    void stepElapsed();

    QTimer step;
    int mode = 0;
    qint64 period = 1000;
    qint64 dueNs = 0;
};
