#include "ui/main/finalBidNear.h"

#include "core/app.h"
#include "platform/Clock.h"
#include "sniping/biddingClass.h"

namespace
{
// Longer than the longest refill of a long-used database, and than the few turns of the event
// loop a request needs to leave.
constexpr qint64 beforeMs = 1500;
constexpr qint64 afterMs = 1000;
} // namespace

bool finalBidNear()
{
    // Asked on every put-off refill, up to the bid moment itself: no time-zone work per snipe.
    const qint64 now = Clock::nowMs();
    for (int slot = 0; slot < 100; ++slot) {
        const Ref<biddingClass> &snipe = getApp().myBiddingClass[slot];
        if (!snipe || !snipe->hasStarted())
            continue;
        const qint64 due = snipe->bidInstantMs();
        if (now >= due - beforeMs && now <= due + afterMs)
            return true;
    }
    return false;
}
