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
// under a millisecond (the log's checkpoints are longer work, and so are its syncs, which go to
// the database's sync thread near a bid), long work up to a second.
constexpr qint64 recordAheadMs = 50;
constexpr qint64 longWorkAheadMs = 2000;
// A final bid ready to leave whose moment passed this long ago is late, not about to leave: it
// holds no record. Long work waits for a late bid longer (its requests time out well before).
constexpr qint64 recordOverdueMs = 1000;
constexpr qint64 longWorkOverdueMs = 15000;
// How long a final bid that went out but has not all reached its connection holds each kind
// (on the steady clock): a healthy connection takes a few milliseconds, a stalled one may never
// finish, and must not keep the other snipes' records back.
constexpr qint64 recordSendingMs = 1000;
constexpr qint64 longWorkSendingMs = 15000;
// However many bids come near each other, no record waits longer than this (on the program's
// clock, as the bid moments are).
constexpr qint64 recordLongestWaitMs = 1000;
// Records held back look again this often; the final bid that holds them wakes them when sent.
constexpr int recordRetryMs = 20;

struct record {
    qint64 askedMs;
    std::function<void()> work;
};
QList<record> records;
QList<std::function<void()>> longWork;
int lists = 0;
// Records written since the log was last handed to the disk.
bool unsynced = false;

// Whether a final bid is about to leave or on its way: a started snipe's bid that has not gone
// out and is due within `aheadMs` or overdue by less than `overdueMs`, or one that went out less
// than `sendingMs` ago and is still on its way to its connection. For records only a bid ready
// to leave counts (its confirmation page in): a snipe still signing in is late, not about to bid.
bool finalBidWithin(qint64 aheadMs, qint64 overdueMs, qint64 sendingMs, bool readyOnly)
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
        if (readyOnly && !snipe->readyToBid())
            return false;
        const qint64 due = snipe->bidInstantMs();
        return due - now <= aheadMs && now - due < overdueMs;
    });
}

bool recordsHeld()
{
    return snipeMoment::nowMs() - records.first().askedMs < recordLongestWaitMs &&
           finalBidWithin(recordAheadMs, recordOverdueMs, recordSendingMs, true);
}

// The log goes to the disk on the event loop when no final bid is near (a sync there costs the
// next bids nothing, where one on another thread was seen to make some of them late by a few
// milliseconds), else on the database's sync thread: the loop never waits for the disk near a bid.
void syncToDisk()
{
    if (const Ref<auctionDatabase> &db = getApp().auctionDB) {
        if (afterFinalBids::finalBidNear())
            db->Sync();
        else
            db->SyncHere();
    }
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
    while (!records.isEmpty() && !recordsHeld()) {
        const std::function<void()> work = records.takeFirst().work;
        work();
        unsynced = true;
    }
    if (records.isEmpty() && unsynced)
        syncToDisk();
    if (records.isEmpty() && (!longWork.isEmpty() || lists != 0) && !afterFinalBids::finalBidNear()) {
        const QList<std::function<void()>> work = std::exchange(longWork, {});
        const int which = std::exchange(lists, 0);
        for (const auto &step : work)
            step();
        if (which != 0)
            getApp().listsChanged(which);
    }
    if (!records.isEmpty())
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
    records.append({snipeMoment::nowMs(), std::move(work)});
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
    if (!records.isEmpty() || !longWork.isEmpty() || lists != 0)
        wakeIn(0);
}

void afterFinalBids::runNow()
{
    lists = 0;
    while (!records.isEmpty())
        records.takeFirst().work();
    for (const auto &step : std::exchange(longWork, {}))
        step();
}

bool afterFinalBids::finalBidNear()
{
    return finalBidWithin(longWorkAheadMs, longWorkOverdueMs, longWorkSendingMs, false);
}

int afterFinalBids::recordsWaiting()
{
    return int(records.size());
}
