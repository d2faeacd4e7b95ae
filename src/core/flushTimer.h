#pragma once
// Writes the database's changes to its file every five minutes, behind any final bid.
#include "platform/Timer.h"

class flushTimer : public Timer
{
    Q_OBJECT
  public:
    void Event_Action() override;
};
