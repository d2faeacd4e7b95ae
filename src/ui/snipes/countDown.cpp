/*
 * Words the time left until a stored ending moment and, from one reading of the clock, quickens
 * the caller's timer as that moment nears.
 */
#include "ui/snipes/countDown.h"

#include "platform/Date.h"
#include "platform/Numbers.h"
#include "platform/Timer.h"
#include "ui/main/mainWindow.h"

QString countDown(const QString &endingTime, Timer *timer)
{
    const qint64 now = Date().TotalSeconds();
    const qint64 remaining = ToWhole(Val(endingTime) - double(now));
    if (remaining >= 1 && remaining < 60)
        timer->setPeriod(1000);
    else if (remaining >= 60 && remaining < 3600)
        timer->setPeriod(10000);
    return mainWindow::timeLeft(endingTime, now);
}
