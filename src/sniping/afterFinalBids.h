#pragma once
// Work that snipe steps ask for but that must never hold up a final bid. It runs on a later
// turn of the event loop, each kind in the order asked for:
// - a snipe's record (its log rows, times and outcome: what proves what it did) is a few small
//   writes, stored as one transaction (keptWrites::together: a record the disk refuses is kept,
//   in order, and stored whole later; what it does besides writing happens once, now). It waits
//   only while a final bid is about to leave or its bytes are still passing through this thread
//   on their way to the network thread (finalBidLeaving), and never longer than a second, so it
//   is stored within about a second after the bid went out however many snipes are due around it
//   and however late or stuck others are; the database's own thread then syncs the log to the
//   disk;
// - longer work (list reloads: refilling a list from a long-used database can take a good
//   part of a second; bid group scheduling; the database flush) waits while any final bid is
//   near (finalBidNear), and after every record asked for before it.
#include <QtGlobal>
#include <functional>

class afterFinalBids
{
  public:
    static void record(std::function<void()> work);
    static void defer(std::function<void()> work);
    // Asks for the lists in `lists` (a combination of mainLists::list) to be refilled while the
    // main window is open; runs after the work deferred before it, once however often asked.
    static void reloadLists(int lists);

    // The rule for records: true while some started snipe's final bid is ready to leave within
    // 50 ms or overdue by less than a second, or gone out less than a second ago and not all on
    // its connection yet, or gone out less than 30 ms ago (its last byte may still be on its way
    // to the system, through this thread).
    static bool finalBidLeaving();
    // The one rule for long work on the event loop: true while some started snipe's final bid
    // is due within two seconds or overdue and not gone out, or gone out and not all on its
    // connection yet, or gone out less than 30 ms ago. Work put off by it tries again after
    // retryMs.
    static bool finalBidNear();
    static constexpr int retryMs = 250;
    // A final bid's last byte has reached its connection: the work waiting for it may run now.
    static void finalBidSent();

    // Runs the work waiting now, at once (the program quits and flushes the database after it):
    // records first; lists are not refilled.
    static void runNow();
    // Records not written yet.
    static int recordsWaiting();
    // How long after a bid went out it still counts as leaving (see afterFinalBids.cpp); a
    // benchmark sets it to show what the wait is worth.
    static constexpr qint64 usualSettleMs = 30;
    static void setSettleMs(qint64 ms);
};
