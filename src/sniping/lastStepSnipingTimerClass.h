#pragma once
// A live snipe's final-bid timer: fires at the bid moment and posts the final bid form with the
// values the bid-confirmation page handed back; then once more at the auction's end, to give up
// a final bid that has not reached its connection by then.
#include "platform/Timer.h"
#include "platform/ref.h"

#include <QString>

class biddingClass;

class lastStepSnipingTimerClass : public Timer
{
  public:
    // Its moment is a moment of the wall clock: a sleep or a clock change must not move it.
    lastStepSnipingTimerClass() { setFollowsWallClock(true); }
    QString keystring; // never set: the form takes the snipe's own values
    QString cookies;
    Ref<biddingClass> aliasMyBiddingClass;

    // Arms the timer for the bid moment, `waitMs` from now. A few seconds before it, the final
    // bid goes out but for its last byte, so that at the moment only that byte is left to
    // send: no handshake, request set-up or body waits for the moment.
    void armFor(qint64 waitMs);

    void Event_Action() override;

  private:
    void sendAllButLastByte();
    bool prepared = false;
};
