#pragma once
// Starts a version check every 24 hours.
#include "platform/Timer.h"

class updateMessageTimer : public Timer
{
    Q_OBJECT
  public:
    void Event_Action() override;
};
