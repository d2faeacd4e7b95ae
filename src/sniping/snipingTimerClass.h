#pragma once
// A live snipe's start timer: fires once, 30 seconds before the bid moment, signs in and
// moves the snipe from the pending to the completed snipes.
#include "platform/Timer.h"
#include "platform/ref.h"

class biddingClass;

class snipingTimerClass : public Timer
{
  public:
    // Its moment is a moment of the wall clock: a sleep must not move it, a setting of the clock
    // is taken into the time difference to the site or followed (clockSteps).
    snipingTimerClass() { setFollowsWallClock(true); }
    Ref<biddingClass> aliasMyBiddingClass;

    void Event_Action() override;
};
