#pragma once
// The automatic update: opens the auction refresh window and, when the user wants it, runs all
// saved searches in a hidden search-run window; daily at the preferred time or every N hours.
#include "platform/Timer.h"

#include <QString>

class updatingTimer : public Timer
{
    Q_OBJECT
  public:
    void Event_Action() override;

    // The wait until the first update after the preferences load, in milliseconds, or -1 when
    // no automatic update runs ("0", empty, or every 0 hours). The seconds of the present are
    // not counted, so a daily update comes at the preferred minute plus those seconds.
    static qint64 firstPeriod(const QString &autoUpdate, const QString &updateHour,
                              const QString &updateMinute, int currentHour, int currentMinute);
    // The wait between later updates, or -1 as above.
    static qint64 nextPeriod(const QString &autoUpdate, const QString &updateHour);
    // Repeating with the period, or off for -1; either restarts the count.
    void arm(qint64 period);
};
