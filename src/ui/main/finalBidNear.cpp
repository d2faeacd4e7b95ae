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
    return getApp().anyLiveSnipe([&](const Ref<biddingClass> &snipe) {
        if (!snipe->hasStarted())
            return false;
        const qint64 due = snipe->bidInstantMs();
        return now >= due - beforeMs && now <= due + afterMs;
    });
}
