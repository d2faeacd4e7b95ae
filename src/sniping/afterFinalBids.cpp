#include "sniping/afterFinalBids.h"

#include "core/app.h"
#include "platform/Timer.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/snipeMoment.h"

#include <QList>

namespace
{

// How far ahead of a bid moment the work is held back, and how long after it a snipe whose
// final bid is still not out keeps holding it (its requests time out well before).
constexpr qint64 guardAheadMs = 2000;
constexpr qint64 guardAfterMs = 15000;
constexpr int retryMs = 250;

QList<std::function<void()>> queued;
int lists = 0;

Timer &runner()
{
    static Timer *timer = [] {
        auto *t = new Timer;
        t->onAction = [] {
            if (afterFinalBids::finalBidNear()) {
                runner().setPeriod(retryMs);
                runner().setMode(1);
                return;
            }
            // Work may ask for more work; it runs on a later turn.
            const QList<std::function<void()>> work = std::exchange(queued, {});
            const int which = std::exchange(lists, 0);
            for (const auto &step : work)
                step();
            if (which != 0)
                getApp().listsChanged(which);
        };
        return t;
    }();
    return *timer;
}

void wake()
{
    if (runner().Mode() == 0) {
        runner().setPeriod(0);
        runner().setMode(1);
    }
}

} // namespace

void afterFinalBids::defer(std::function<void()> work)
{
    queued.append(std::move(work));
    wake();
}

void afterFinalBids::reloadLists(int which)
{
    lists |= which;
    wake();
}

void afterFinalBids::finalBidSent()
{
    if (!queued.isEmpty() || lists != 0) {
        runner().setPeriod(0);
        runner().setMode(1);
    }
}

void afterFinalBids::runNow()
{
    lists = 0;
    for (const auto &step : std::exchange(queued, {}))
        step();
}

bool afterFinalBids::finalBidNear()
{
    const qint64 now = snipeMoment::nowMs();
    return getApp().anyLiveSnipe([&](const Ref<biddingClass> &snipe) {
        if (snipe->finalBidOut && !(snipe->secondSocket && snipe->secondSocket->Sending()))
            return false;
        const qint64 due = snipe->bidInstantMs();
        return due - now <= guardAheadMs && now - due <= guardAfterMs;
    });
}
