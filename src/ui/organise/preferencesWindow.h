#pragma once
// Edits the preferences row: the account, the site, the automatic update and the display.
#include "platform/Window.h"

class preferencesWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void Event_Close() override;
};
