#pragma once
// Work that snipe steps ask for but that must never hold up a final bid: their log rows and
// table writes after a final bid went out, and the main window's list reloads (refilling a
// list from a long-used database can take a good part of a second). It runs on a later turn
// of the event loop, in the order asked for, and waits while a snipe is about to post its
// final bid or its final bid is still on its way to the network thread (its last byte passes
// through this thread's event loop), so that bids due at the same moment all leave first.
#include <functional>

class afterFinalBids
{
  public:
    static void defer(std::function<void()> work);
    // Asks for the lists in `lists` (a combination of mainLists::list) to be refilled while the
    // main window is open; runs after the work deferred before it, once however often asked.
    static void reloadLists(int lists);

    // True while some live snipe's bid moment is near or just passed and its final bid has not
    // gone out yet, or has not all reached its connection.
    static bool finalBidNear();
    // A final bid's last byte has reached its connection: the work waiting for it may run now.
    static void finalBidSent();

    // Runs the work waiting now, at once (the program quits); lists are not refilled.
    static void runNow();
};
