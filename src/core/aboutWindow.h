#pragma once
// The about box, opened by the About command; at most one at a time.
#include "platform/StaticText.h"
#include "platform/Window.h"

class aboutWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_EnableMenuItems() override;
    void Event_Open() override;
    void Event_Close() override;

    StaticText *StaticText1 = nullptr;
    StaticText *versionfield = nullptr;

    bool _FileClose_Action();
};
