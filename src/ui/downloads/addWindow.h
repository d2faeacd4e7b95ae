#pragma once
// Adds an auction by its item number or address.
#include "platform/Window.h"

class addWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void Event_Open() override;
    void Event_Close() override;
};
