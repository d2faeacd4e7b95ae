#pragma once
#include <QtGlobal>
#include <functional>
#include <optional>

// What a clock synchronisation does with its new offsets: stores them through `storeOffsets`
// and moves every stored moment back by `shift` seconds (pending snipes and open bid-group
// items only when it is not zero, auctions always; "0", no moment, stays "0"), all in one
// transaction; then reads the preferences in again, redraws the end dates, releases the live
// snipes through `releaseAllSnipes`, schedules them again from their moved moments, says so
// (through `tellDone`, else with the message (128)) and refreshes the main window's lists.
// False when nothing was stored: the user has been told, and the offsets in memory, the stored
// moments and the live snipes are as they were. When the database could not be read the
// application quits as well.
bool updateStoredTimes(qint64 shift, const std::function<bool()> &storeOffsets,
                       const std::function<void()> &releaseAllSnipes,
                       const std::function<void()> &tellDone = nullptr);

// The time difference the stored moments are on, if one was ever measured. The one in memory
// may already hold a setting of the computer's clock that is not stored yet.
std::optional<qint64> storedTimeDifference();
