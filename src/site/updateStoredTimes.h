#pragma once
#include <QtGlobal>
#include <functional>

// What a clock synchronisation does once the new offsets are stored: moves every stored moment
// back by `shift` seconds (pending snipes and open bid-group items only when it is not zero,
// auctions always; "0", no moment, stays "0"), redraws the end dates, releases the live snipes
// through `releaseAllSnipes`, schedules them again from their moved moments, says so and
// refreshes the main window's lists. False when the database could not be read: the user has
// been told and the application quits.
bool updateStoredTimes(qint64 shift, const std::function<void()> &releaseAllSnipes);
