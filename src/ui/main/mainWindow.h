#pragma once
// The main window. It opens at start, shows the menu bar and quits the program with its last
// window.
#include "platform/Window.h"

class mainWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void AddMenuHandlers() override;
    void Event_Open() override;
    void Event_Close() override;
    void Event_EnableMenuItems() override;

    bool _FileClose_Action();
};
