#pragma once
// One step of a snipe, recorded as a row of the main window's log list and a snipeLogData
// row. Only the values a user may see are copied: never the password, the cookie string or
// the values the bid forms hand back.
#include <QString>

class biddingClass;

enum class logWhen {
    whileMainWindowOpen, // most steps leave no trace while the main window is closed
    always,              // an empty reply and a won bid group are always recorded
    never,
};

// A step taken now and logged later (its record waits behind final bids, perhaps until the
// program quits and the main window has closed): whether it is logged, as of now, and when it
// was taken (the program's clock, in ms: no calendar work while final bids are let go).
struct takenStep {
    logWhen when;
    qint64 atMs;
};
takenStep stepTakenNow();

// `values` supplies the item number and the snipe fields of the table row; callers that log
// for a pending row or a winner check fill a biddingClass of their own for it.
// `listRow` false writes the table row only.
void logSnipeStep(const biddingClass &values, const QString &message,
                  logWhen when = logWhen::whileMainWindowOpen, bool listRow = true);
void logSnipeStep(const biddingClass &values, const QString &message, const takenStep &taken);
