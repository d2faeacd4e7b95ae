#pragma once
// Refreshes every tracked auction from its item page.
#include "platform/Window.h"

class updateWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void Event_Open() override;
    void Event_Close() override;
};
