#pragma once
// The remaining time that a snipe window counts down while it is open.
#include <QString>

class Timer;

// The remaining-time text of `endingTime` (as the main window words it). Near the end the
// window's timer ticks more often: every 10 seconds in the last hour, every second in the last
// minute; it is never slowed down again.
QString countDown(const QString &endingTime, Timer *timer);
