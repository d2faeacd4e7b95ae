#include "sniping/afterFinalBids.h"

#include "core/app.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/snipeMoment.h"
#include "store/auctionDatabase.h"

#include <QList>

namespace
{

// How far ahead of a bid moment each kind of work stands back: a record's writes take well
// under a millisecond, a sync of the log to the disk a few, long work up to a second.
constexpr qint64 recordAheadMs = 50;
constexpr qint64 syncAheadMs = 250;
constexpr qint64 longWorkAheadMs = 2000;
// A snipe whose final bid has not gone out this long after its moment holds nothing more (its
// requests time out well before).
constexpr qint64 overdueMs = 15000;
// How long a final bid that went out but has not all reached its connection holds each kind
// (on the steady clock): a healthy connection takes a few milliseconds, a stalled one may never
// finish, and must not keep the other snipes' records back.
constexpr qint64 recordSendingMs = 1000;
constexpr qint64 longWorkSendingMs = 15000;
// Records held back look again this often; the final bid that holds them wakes them when sent.
constexpr int recordRetryMs = 20;

QList<std::function<void()>> records;
QList<std::function<void()>> longWork;
int lists = 0;
// Records written since the last sync of the log to the disk.
bool unsynced = false;

// Whether a started snipe's final bid is due within `aheadMs` (or overdue) and has not gone
// out, or went out less than `sendingMs` ago and is still on its way to its connection.
bool finalBidWithin(qint64 aheadMs, qint64 sendingMs)
{
    // Asked between the records of one run, up to the bid moment itself: no time-zone work per
    // snipe (bidInstantMs is worked out once).
    const qint64 now = snipeMoment::nowMs();
    const qint64 steady = Clock::steadyMs();
    return getApp().anyLiveSnipe([&](const Ref<biddingClass> &snipe) {
        if (!snipe->hasStarted() || snipe->ended)
            return false;
        if (snipe->finalBidOut)
            return !snipe->finalBidSent && snipe->secondSocket && snipe->secondSocket->Sending() &&
                   steady - snipe->finalBidOutSteadyMs < sendingMs;
        const qint64 due = snipe->bidInstantMs();
        return due - now <= aheadMs && now - due <= overdueMs;
    });
}

void syncToDisk()
{
    if (const Ref<auctionDatabase> &db = getApp().auctionDB)
        db->Sync();
    unsynced = false;
}

Timer &runner();

void wakeIn(int ms)
{
    runner().setPeriod(ms);
    runner().setMode(1);
}

void runPass()
{
    // Work may ask for more work: records join this run, longer work waits for a later one.
    while (!records.isEmpty() && !finalBidWithin(recordAheadMs, recordSendingMs)) {
        const std::function<void()> work = records.takeFirst();
        work();
        unsynced = true;
    }
    if (records.isEmpty() && unsynced && !finalBidWithin(syncAheadMs, recordSendingMs))
        syncToDisk();
    if (records.isEmpty() && (!longWork.isEmpty() || lists != 0) && !afterFinalBids::finalBidNear()) {
        const QList<std::function<void()>> work = std::exchange(longWork, {});
        const int which = std::exchange(lists, 0);
        for (const auto &step : work)
            step();
        if (which != 0)
            getApp().listsChanged(which);
    }
    if (!records.isEmpty() || unsynced)
        wakeIn(recordRetryMs);
    else if (!longWork.isEmpty() || lists != 0)
        wakeIn(afterFinalBids::retryMs);
}

Timer &runner()
{
    static Timer *timer = [] {
        auto *t = new Timer;
        t->onAction = runPass;
        return t;
    }();
    return *timer;
}

void wake()
{
    if (runner().Mode() == 0)
        wakeIn(0);
}

} // namespace

void afterFinalBids::record(std::function<void()> work)
{
    records.append(std::move(work));
    // Sooner than a retry of longer work would come.
    wakeIn(0);
}

void afterFinalBids::defer(std::function<void()> work)
{
    longWork.append(std::move(work));
    wake();
}

void afterFinalBids::reloadLists(int which)
{
    lists |= which;
    wake();
}

void afterFinalBids::finalBidSent()
{
    if (!records.isEmpty() || unsynced || !longWork.isEmpty() || lists != 0)
        wakeIn(0);
}

void afterFinalBids::runNow()
{
    lists = 0;
    while (!records.isEmpty())
        records.takeFirst()();
    for (const auto &step : std::exchange(longWork, {}))
        step();
}

bool afterFinalBids::finalBidNear()
{
    return finalBidWithin(longWorkAheadMs, longWorkSendingMs);
}
