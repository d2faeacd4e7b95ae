#include "sniping/afterFinalBids.h"

#include "core/app.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/keptWrites.h"
#include "store/auctionDatabase.h"

#include <QList>

namespace
{

// When a started snipe's final bid makes work stand back: while it is due within `aheadMs`, or
// overdue by less than `overdueMs` and not gone out; or gone out less than `sendingMs` ago (on the
// steady clock) and still on its way to its connection, where a healthy one takes a few
// milliseconds and a stalled one may never finish. With `readyOnly`, only a bid ready to leave
// counts (its confirmation page in): a snipe still signing in past its moment is late, not about
// to bid.
struct nearBidRule {
    qint64 aheadMs;
    qint64 overdueMs;
    qint64 sendingMs;
    bool readyOnly;
};

// Qt tells that a bid is all on its connection a few milliseconds before its network thread hands
// the last byte to the system, and that thread reads the bid through this one: work here in
// between (a record's commit, a list refilled, the disk thread woken) was measured to make the
// last byte late by as long as it took. So for this long after a bid went out, it still counts as
// leaving, for every kind of work. A kill meanwhile costs the bid nothing: it was marked as one
// that may stand before its last byte was let go (bidMarks).
qint64 settleMs = afterFinalBids::usualSettleMs;

// A record's writes take well under a millisecond, and no sync or checkpoint runs on this thread.
constexpr nearBidRule recordRule{.aheadMs = 50, .overdueMs = 1000, .sendingMs = 1000, .readyOnly = true};
// Long work takes up to a second; it waits for a late bid longer (its requests time out well before).
constexpr nearBidRule longWorkRule{
    .aheadMs = 2000, .overdueMs = 15000, .sendingMs = 15000, .readyOnly = false};

// However many bids come near each other, no record waits longer than this (on the boot clock,
// as the started snipes' moments are).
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

bool finalBidWithin(const nearBidRule &rule)
{
    // Asked between the records of one run, up to the bid moment itself: a started snipe's
    // moment is on the boot clock.
    const qint64 now = Clock::bootMs();
    const qint64 steady = Clock::steadyMs();
    return getApp().anyLiveSnipe([&](const Ref<biddingClass> &snipe) {
        if (!snipe->hasStarted() || snipe->ended)
            return false;
        if (snipe->finalBidOut) {
            const qint64 outMs = steady - snipe->finalBidOutSteadyMs;
            return outMs < settleMs || (!snipe->finalBidSent && snipe->secondSocket &&
                                        snipe->secondSocket->Sending() && outMs < rule.sendingMs);
        }
        if (rule.readyOnly && !snipe->readyToBid())
            return false;
        const qint64 until = snipe->untilMomentMs(now);
        return until <= rule.aheadMs && -until < rule.overdueMs;
    });
}

bool recordsHeld()
{
    return Clock::bootMs() - records.first().askedMs < recordLongestWaitMs &&
           afterFinalBids::finalBidLeaving();
}

// The log goes to the disk on the database's own thread: this one never waits for it.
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
    // A record the disk refuses is kept, in order, by keptWrites: it holds up nothing here.
    while (!records.isEmpty() && !recordsHeld()) {
        const std::function<void()> work = records.takeFirst().work;
        keptWrites::together(work);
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
    records.append({Clock::bootMs(), std::move(work)});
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
        keptWrites::together(records.takeFirst().work);
    for (const auto &step : std::exchange(longWork, {}))
        step();
}

bool afterFinalBids::finalBidLeaving()
{
    return finalBidWithin(recordRule);
}

bool afterFinalBids::finalBidNear()
{
    return finalBidWithin(longWorkRule);
}

void afterFinalBids::setSettleMs(qint64 ms)
{
    ::settleMs = ms;
}

int afterFinalBids::recordsWaiting()
{
    return int(records.size());
}
