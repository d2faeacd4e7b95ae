#include "sniping/keptWrites.h"

#include "core/app.h"
#include "platform/Timer.h"
#include "sniping/afterFinalBids.h"
#include "sniping/diskTrouble.h"
#include "store/auctionDatabase.h"

#include <QDebug>

namespace keptWrites
{

namespace
{

// The writes of one transaction, what runs once they are in or given up, and the outcomes they
// store.
struct unit {
    QList<std::function<bool()>> writes;
    QList<std::function<void(bool stored)>> settled;
    QList<outcome> outcomes;

    void settle(bool stored) const
    {
        for (const auto &then : settled)
            then(stored);
    }
};

// How often kept writes are tried again; a final bid about to leave puts a try off this long.
constexpr int retryMs = 3000;
constexpr int standBackMs = 20;

QList<unit> kept;
// The unit that together() is filling, if any.
unit *collecting = nullptr;

enum class attempt { stored, refused, failed };

attempt write(const unit &writes)
{
    const Ref<auctionDatabase> &db = getApp().auctionDB;
    if (!db)
        return attempt::failed;
    const bool done = db->Transaction([&] {
        for (const auto &each : writes.writes) {
            if (!each())
                return false;
        }
        return true;
    });
    if (done) {
        writes.settle(true);
        return attempt::stored;
    }
    if (db->DiskRefusedLastWrite())
        return attempt::refused;
    qWarning().noquote() << "database: a snipe's record could not be stored:" << db->LastFailure();
    diskTrouble::writeGivenUp(db->LastFailure());
    writes.settle(false);
    return attempt::failed;
}

Timer &retry();

void retryIn(int ms)
{
    retry().setPeriod(ms);
    retry().setMode(1);
}

void keep(unit writes)
{
    kept.append(std::move(writes));
    // Writes kept one after another put off no try.
    if (retry().Mode() == 0)
        retryIn(retryMs);
}

// Stores what is kept, in order, until the disk refuses it again.
void tryAgain()
{
    while (!kept.isEmpty()) {
        if (afterFinalBids::finalBidLeaving()) {
            retryIn(standBackMs);
            return;
        }
        if (write(kept.first()) == attempt::refused) {
            diskTrouble::writeRefused(getApp().auctionDB->LastFailure());
            retryIn(retryMs);
            return;
        }
        kept.removeFirst();
    }
    diskTrouble::writesStored();
    afterFinalBids::reloadLists(mainLists::pendingSnipes | mainLists::completedSnipes);
}

Timer &retry()
{
    static Timer *timer = [] {
        auto *t = new Timer;
        // Three seconds of real time, whatever the computer's clock does meanwhile: tests move
        // the boot clock on to the next try.
        t->setFollowsBootClock(true);
        t->onAction = tryAgain;
        return t;
    }();
    return *timer;
}

void storeUnit(unit writes)
{
    if (writes.writes.isEmpty())
        return;
    if (!kept.isEmpty()) {
        keep(std::move(writes));
        return;
    }
    if (write(writes) == attempt::refused) {
        diskTrouble::writeRefused(getApp().auctionDB->LastFailure());
        keep(std::move(writes));
    }
}

} // namespace

void store(std::function<bool()> write, std::function<void(bool stored)> settled, const outcome &outcome)
{
    const Ref<auctionDatabase> &db = getApp().auctionDB;
    if (db && db->InTransaction()) {
        const bool stored = write();
        if (settled)
            settled(stored);
        return;
    }
    unit single;
    unit &into = collecting ? *collecting : single;
    into.writes.append(std::move(write));
    if (settled)
        into.settled.append(std::move(settled));
    if (!outcome.item.isEmpty())
        into.outcomes.append(outcome);
    if (!collecting)
        storeUnit(std::move(single));
}

void together(const std::function<void()> &work)
{
    if (collecting) {
        work();
        return;
    }
    unit writes;
    collecting = &writes;
    work();
    collecting = nullptr;
    storeUnit(std::move(writes));
}

int waiting()
{
    return int(kept.size());
}

QList<outcome> storeAtQuit()
{
    retry().setMode(0);
    while (!kept.isEmpty() && write(kept.first()) != attempt::refused)
        kept.removeFirst();
    // Each snipe once, with the last outcome it would have stored.
    QList<outcome> unstored;
    for (const unit &writes : std::as_const(kept)) {
        writes.settle(false);
        for (const outcome &each : writes.outcomes) {
            unstored.removeIf([&](const outcome &earlier) { return earlier.item == each.item; });
            unstored.append(each);
        }
    }
    kept.clear();
    diskTrouble::writesStored();
    diskTrouble::atQuit();
    return unstored;
}

} // namespace keptWrites
