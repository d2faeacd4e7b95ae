/*
 * Works out the waits between automatic updates from the preference texts and opens the update
 * windows when the timer fires. Each firing arms the next wait before it hands the opening of the
 * windows to awayFromFinalBids, so a delayed opening does not shift the schedule.
 */
#include "updatingTimer.h"

#include "core/app.h"
#include "platform/Numbers.h"
#include "sniping/awayFromFinalBids.h"
#include "ui/downloads/updateWindow.h"
#include "ui/searches/performSearchWindow.h"

namespace
{

constexpr qint64 hourMs = 3'600'000;
constexpr qint64 dayMs = 24 * hourMs;

qint64 whole(const QString &text)
{
    return ToWhole(Val(text));
}

// Every N hours; an interval of no hours would fire without pause, so it means no update.
qint64 hourlyPeriod(const QString &updateHour)
{
    // The product is made whole, not the hours, so parts of an hour count: "1.5" gives 5,400,000
    // ms.
    const qint64 period = ToWhole(Val(updateHour) * hourMs);
    return period > 0 ? period : -1;
}

} // namespace

qint64 updatingTimer::firstPeriod(const QString &autoUpdate, const QString &updateHour,
                                  const QString &updateMinute, int currentHour, int currentMinute)
{
    switch (whole(autoUpdate)) {
    case 0:
        return -1;
    case 1: {
        qint64 hours = whole(updateHour) - currentHour;
        qint64 minutes = whole(updateMinute) - currentMinute;
        // For a preferred 6:15 at 22:50 the differences are -16 hours and -35 minutes. Borrowing
        // an hour gives -17 and 25, adding a day gives 7 and 25, and the wait is 26,700,000 ms.
        if (minutes < 0) {
            minutes += 60;
            hours -= 1;
        }
        if (hours < 0) {
            hours += 24;
        }
        return (hours * 3600 + minutes * 60) * 1000;
    }
    default:
        return hourlyPeriod(updateHour);
    }
}

qint64 updatingTimer::nextPeriod(const QString &autoUpdate, const QString &updateHour)
{
    switch (whole(autoUpdate)) {
    case 0:
        return -1;
    case 1:
        return dayMs;
    default:
        return hourlyPeriod(updateHour);
    }
}

void updatingTimer::arm(qint64 period)
{
    if (period < 0) {
        setMode(0);
        return;
    }
    setPeriod(period);
    setMode(2);
}

void updatingTimer::Event_Action()
{
    app &a = getApp();
    arm(nextPeriod(a.autoUpdate, a.updateHour));
    // Opening the windows walks the tables: an update due at a final bid starts once it is out.
    awayFromFinalBids::run(this, [this] {
        // Window flags and preferences are read when the work runs, not when the timer fires,
        // since they may change in between.
        app &a = getApp();
        if (a.updateWindowOpen == "F") {
            a.aliasUpdateWindow = newWindow<updateWindow>();
        }
        if (a.performSearch == "Y" && a.performSearchWindowOpen == "F") {
            a.aliasPerformSearchWindow = newWindow<performSearchWindow>();
            a.aliasPerformSearchWindow->startAllSearches();
        }
        Timer::Event_Action();
    });
}
