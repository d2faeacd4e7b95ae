#pragma once
#include <QString>

// Schedules a bid group again after its bid or lead time changed: its snipe that has not
// started yet goes, with its pending row, and the group's next snipe is made from the group's
// current values. A snipe that has started runs on as it was scheduled.
void rescheduleBidGroup(const QString &groupID);
