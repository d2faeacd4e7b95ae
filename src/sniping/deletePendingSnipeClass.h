#pragma once
// Releasing snipe slots. A released snipe's timers and sockets lose their back-reference and
// do nothing more for it; an armed winner check keeps its snipe and still runs.
#include "core/app.h"
#include "platform/ref.h"

#include <QString>

class biddingClass;

// Releases slot `slot` (0 to app::snipeSlots - 1) of app.myBiddingClass; an empty slot is left
// alone. A started snipe that has not reached its end stores "9", or "3" once its final bid may
// stand, and its bid group goes on with its next auction; a final bid that was ready and never
// left is logged as not sent.
void deletePendingSnipeClass(int slot);

// Releases, in slot order, every live snipe that passes test(snipe).
template <class Test> void releaseSnipesWhere(Test &&test)
{
    getApp().forEachLiveSnipe([&](int slot, const Ref<biddingClass> &snipe) {
        if (test(snipe))
            deletePendingSnipeClass(slot);
    });
}

// Releases every slot whose snipe is for `itemID`, started or not: the user removed the
// snipe or its auction, and Corvane never bids on what the user removed.
void releaseSnipesOf(const QString &itemID);

// Releases every snipe whose start timer has not fired yet (a clock change, Clear All).
// A snipe that has started runs to its end: its pending row is gone, so releasing it would
// drop it without an outcome.
void releaseWaitingSnipes();

// Releases the slot of `snipe` once it has reached an end (outcome stored, failure, passed),
// so finished snipes never use up slots; a later pending snipe of the same item is scheduled.
void releaseEndedSnipe(const Ref<biddingClass> &snipe);
// Releases the slot of `snipe`, and nothing more.
void releaseSlotOf(const Ref<biddingClass> &snipe);

// A slot has freed: when pending rows were refused a slot, the loading runs again soon (while no
// final bid is about to leave), so that they get their slots before their moments, not only when
// the user next acts. Rows refused again are not told again.
void loadIntoFreedSlot();

// Releases every live snipe, started or not.
void releaseAllSnipes();

// The program quits: every outcome and log row still waiting is stored, and every live snipe
// is released with a definite result.
void releaseAllAtQuit();
