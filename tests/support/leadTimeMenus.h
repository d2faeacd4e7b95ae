#pragma once
// The lead time as the snipe and bid group windows show it: four popups of days, hours,
// minutes and seconds.
#include "platform/PopupMenu.h"

#include <QList>

// `window` is a window pointer of any kind.
template <class W> void chooseLeadTime(const W &window, qint64 seconds)
{
    window->daysMenu->setListIndex(int(seconds / 86400));
    window->hoursMenu->setListIndex(int(seconds % 86400 / 3600));
    window->minutesMenu->setListIndex(int(seconds % 3600 / 60));
    window->secondsMenu->setListIndex(int(seconds % 60));
}

// Days, hours, minutes and seconds as chosen.
template <class W> QList<int> leadTimeShown(const W &window)
{
    return {window->daysMenu->ListIndex(), window->hoursMenu->ListIndex(), window->minutesMenu->ListIndex(),
            window->secondsMenu->ListIndex()};
}
