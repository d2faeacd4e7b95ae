#pragma once
// The completedSnipes row a live snipe opened when it started. A snipe writes its times and
// outcome there only: earlier snipes of the same item keep what they recorded. Every write goes
// through keptWrites: one the disk refuses is stored later, in order.
#include "platform/ref.h"

#include <QString>
#include <functional>

class biddingClass;

namespace completedSnipeRow
{

// Moves the snipe from pendingSnipes to completedSnipes in one transaction: its own pending row
// goes (another snipe's of the same item stays) and its completed row comes with `startOfBidTime` and
// `result`, together with what `alsoWrite` writes, or nothing changes at all (a kill between the two would
// lose the snipe from both tables). Once stored, the snipe knows its row (completedRow); until then its item
// is not scheduled again (moveWaits), though its pending row is still there: while the disk keeps the move
// waiting, and also when the database gave up on it (then the snipe's outcome tries the move once more, and
// the next start moves it as its mark says).
void moveFromPending(const Ref<biddingClass> &snipe, const QString &startOfBidTime, const QString &result,
                     const std::function<bool()> &alsoWrite = {});
bool moveWaits(const QString &item);
// The database closes at quit: what was held is no one's any more.
void forgetHeldMoves();
// At start: a snipe of an earlier run whose move never reached the database (bidMarks), made
// from its pending row, is moved now with `result` as its own move would have, its open row in
// its bid group closed with it; until that is stored, its item is not scheduled again.
// Closes bid group `group`'s open entry of `item`, so that the group does not schedule it again.
bool closeGroupEntry(const QString &item, const QString &group);
void moveLeftBehind(const Ref<biddingClass> &snipe, const QString &result);
// At start: a snipe of an earlier run that the database holds no row of at all (a database put
// back from an older copy), made from its mark, gets its completed row with `result`.
void addFromMark(const Ref<biddingClass> &snipe, const QString &result);

void setEndOfBidTime(const Ref<biddingClass> &snipe, const QString &moment);
// The outcome; with it the snipe's end-of-bid time when that still waits (endOfBidTimeWaits).
void setResult(const Ref<biddingClass> &snipe, const QString &code);

} // namespace completedSnipeRow
