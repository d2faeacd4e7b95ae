#pragma once
#include "platform/Window.h"

class StaticText;

// The progress window of one watch-list import.
class downloadWatchListItemsWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void Event_Close() override;

    StaticText *LblStatus = nullptr;
    StaticText *StaticText1 = nullptr;
};
