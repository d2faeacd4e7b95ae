#pragma once
// The completedSnipes row a live snipe opened when it started. A snipe writes its times and
// outcome there only: earlier snipes of the same item keep what they recorded.
#include <QString>
#include <functional>

class biddingClass;

namespace completedSnipeRow
{

// Moves the snipe from pendingSnipes to completedSnipes in one transaction: its pending rows
// go and its completed row comes with `startOfBidTime` and `result`, together with what
// `alsoWrite` writes, or nothing changes at all (a kill or a full disk between the two would
// lose the snipe from both tables). The new row's id, or 0 when nothing was stored.
qint64 moveFromPending(const biddingClass &snipe, const QString &startOfBidTime, const QString &result,
                       const std::function<bool()> &alsoWrite = {});

void setEndOfBidTime(const biddingClass &snipe, const QString &moment);
// The outcome; with it the snipe's end-of-bid time when that still waits (endOfBidTimeWaits).
void setResult(const biddingClass &snipe, const QString &code);

} // namespace completedSnipeRow
