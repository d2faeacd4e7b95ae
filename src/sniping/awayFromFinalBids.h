#pragma once
// The user's own work never holds a final bid: whatever it does on the event loop that may
// take more than a few milliseconds (storing what a reader read, a slice of a log export, a list
// refill) waits while a final bid is near (afterFinalBids::finalBidNear, the rule of all longer
// work), and readers of outside text run off the loop altogether (offLoop).
#include "platform/offLoop.h"
#include "site/itemPageRead.h"

#include <QObject>
#include <functional>

namespace awayFromFinalBids
{

// Runs `work` on the event loop while no final bid is near: at once when none is, otherwise as
// soon as none is; never once `context` is gone (a window: closed).
void run(QObject *context, std::function<void()> work);
// The same on a later turn of the loop at the earliest: the next slice of work done in slices.
void next(QObject *context, std::function<void()> work);

// Refills a list (any object that stands for it) through `refill` while no final bid is near: at
// once when none is (false), otherwise the last refill asked for the list runs as soon as none
// is, unless the list is gone by then (true).
bool refillLater(QObject *list, std::function<void()> refill);

// Reads off the loop, then hands what was read to `store` on the loop while no final bid is near.
template <class Result>
void readThenStore(QObject *context, std::function<Result()> read, std::function<void(const Result &)> store)
{
    offLoop::run<Result>(context, std::move(read), [context, store = std::move(store)](Result result) {
        run(context, [store, result = std::move(result)] { store(result); });
    });
}

// An item page read off the loop with the settings of the application as they are now.
void readItemPage(QObject *context, const QString &page, itemPageKind kind,
                  std::function<void(const itemPageRead &)> store);

} // namespace awayFromFinalBids
