#pragma once
// A live snipe's final-bid timer: fires at the bid moment and lets the final bid form, posted
// with the values the bid-confirmation page handed back and held back but for its last byte, go.
// A bid whose request has not reached its connection by then leaves when it has, while its trip
// to the site still fits before its auction's end: the timer fires once more at that last
// instant, on the boot clock, to give up a bid still held back.
#include "platform/Timer.h"
#include "platform/ref.h"

#include <QString>

class biddingClass;

class lastStepSnipingTimerClass : public Timer
{
  public:
    // Its moment was fixed on the boot clock at the snipe's start: a sleep moves it with the
    // machine's clock, a setting of the computer's clock does not move it.
    lastStepSnipingTimerClass() { setFollowsBootClock(true); }
    QString keystring; // never set: the form takes the snipe's own values
    QString cookies;
    Ref<biddingClass> aliasMyBiddingClass;

    // Arms the timer for the bid moment, `waitMs` from now, and again at each wake before it. A
    // few seconds before it, the final bid goes out but for its last byte, so that at the moment
    // only that byte is left to send: no handshake, request set-up or body waits for the moment.
    // A fraction of a second before it, its mark says "about to leave" (bidMarks).
    void armFor(qint64 waitMs);

    void Event_Action() override;
    // The held final bid has all but its last byte on its connection: after the moment, that
    // byte goes now if it is still in time.
    void heldBidOnItsConnection();

  private:
    void sendAllButLastByte();
    void release(const Ref<biddingClass> &snipe);
    // The bid never goes: its request is closed and the snipe ends unable to bid ("9"), its
    // log saying why: the check that gave it up came `lateMs` after it was due (the program
    // stopped or the machine asleep), or, when in time, its connection never took the bid.
    void giveUp(const Ref<biddingClass> &snipe, qint64 lateMs);
    bool prepared = false;
    bool markedAhead = false;
};
