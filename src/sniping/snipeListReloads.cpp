/*
 * Collects refill requests as bits in one shared mask, and a single one-shot timer carries them
 * out against the main window. request() sets bits and starts the timer; its action asks
 * finalBidNear() first, then either waits again or empties the mask and loads the lists.
 */
#include "sniping/snipeListReloads.h"

#include "core/app.h"
#include "platform/Timer.h"
#include "sniping/biddingClass.h"
#include "sniping/snipeMoment.h"
#include "ui/main/mainWindow.h"

namespace {

// How far ahead of a bid moment reloads are held back, and how long after it a snipe whose
// final bid is still not out keeps holding them (its requests time out well before).
constexpr qint64 guardAheadMs = 2000;
constexpr qint64 guardAfterMs = 15000;
constexpr int retryMs = 250;

int wanted = 0;

Timer &reloadTimer()
{
    static Timer *timer = [] {
        auto *t = new Timer;
        t->onAction = [] {
            if (snipeListReloads::finalBidNear()) {
                reloadTimer().setPeriod(retryMs);
                reloadTimer().setMode(1);
                // The mask is left as it was, so nothing asked for is lost while waiting.
                return;
            }
            const int lists = wanted;
            // Emptied before the loads, so a request made during one arms the timer again. With
            // the window closed, the requests are dropped.
            wanted = 0;
            auto &a = getApp();
            if (a.mainWindowOpen != QLatin1String("T") || !a.aliasMainWindow)
                return;
            if (lists & snipeListReloads::pendingSnipes)
                a.aliasMainWindow->loadSnipes();
            if (lists & snipeListReloads::completedSnipes)
                a.aliasMainWindow->loadCompletedSnipes();
            if (lists & snipeListReloads::bidGroups)
                a.aliasMainWindow->showBidGroups();
        };
        return t;
    }();
    return *timer;
}

} // namespace

void snipeListReloads::request(int lists)
{
    // Only the first request arms the timer; later ones add bits and leave a running retry period
    // alone.
    const bool idle = wanted == 0;
    wanted |= lists;
    if (idle) {
        reloadTimer().setPeriod(0);
        reloadTimer().setMode(1);
    }
}

bool snipeListReloads::finalBidNear()
{
    const qint64 now = snipeMoment::nowMs();
    for (const Ref<biddingClass> &snipe : getApp().myBiddingClass) {
        if (!snipe || snipe->secondSocket)
            continue;
        const qint64 due = snipeMoment::instantMs(snipe->currentSnipeTime);
        // With due at 100000, reloads wait from 98000 to 115000, both ends included.
        if (due - now <= guardAheadMs && now - due <= guardAfterMs)
            return true;
    }
    return false;
}
