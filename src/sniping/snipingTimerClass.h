#pragma once
// A live snipe's start timer: fires once, 30 seconds before the bid moment, signs in and
// moves the snipe from the pending to the completed snipes.
#include "platform/Timer.h"
#include "platform/ref.h"

class biddingClass;

class snipingTimerClass : public Timer
{
  public:
    // Its moment is a moment of the wall clock: a sleep or a clock change must not move it.
    snipingTimerClass() { setFollowsWallClock(true); }
    Ref<biddingClass> aliasMyBiddingClass;

    void Event_Action() override;
};
