#pragma once
// Every write of a snipe's rows (its move out of pendingSnipes, its completed row, its log) goes
// through here, in the order made, each as one transaction. A write the disk refuses (full,
// failing) is kept, with every later one behind it, and stored in order as soon as the disk
// takes it again: tried again every few seconds while no final bid is about to leave, and once
// more at quit. A write is stored whole or kept whole, so nothing goes in twice. The user is told
// (diskTrouble) once per episode. A write that fails for another reason (an aborted statement, a
// read-only, moved or damaged file) is given up: not kept, and told once for its reason.
#include <QList>
#include <QString>
#include <functional>

namespace keptWrites
{

// What a kept write would have stored as a snipe's outcome: listed at quit when it never was.
struct outcome {
    QString item;
    QString result;
};

// Stores `write` now (false from it undoes it), or keeps it when writes are kept already or the
// disk refuses it. `settled(true)` runs once it is in, `settled(false)` when it is given up (it
// failed for another reason than the disk, or the program quits). Inside a transaction of the
// caller's it is simply part of that transaction.
void store(std::function<bool()> write, std::function<void(bool stored)> settled = {},
           const outcome &outcome = {});
// Runs `work`; the writes it stores go in as one transaction, or are kept as one.
void together(const std::function<void()> &work);

// The writes kept now.
int waiting();
// At quit: one more try of what is kept, then nothing is kept any more; the snipes whose outcomes
// are still not stored, each with the last one it would have stored.
QList<outcome> storeAtQuit();

} // namespace keptWrites
