#pragma once
// Lists the new search results.
#include "platform/Window.h"

class newSearchWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void AddMenuHandlers() override;
    void Event_Open() override;
    void Event_Close() override;
    void Event_EnableMenuItems() override;

    void showTable();
    bool _FileClose_Action();
};
