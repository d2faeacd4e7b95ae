#pragma once
// "New Items": the unread results of every saved search. One at a time, held by the application
// object; from it a result opens in the browser, goes to a tracker window or is marked read.
#include "platform/Window.h"

class ListBox;
class PushButton;

class newSearchWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
    void AddMenuHandlers() override;
    void Event_Open() override;
    void Event_Close() override;
    void Event_EnableMenuItems() override;

    ListBox *ListBox1 = nullptr;
    PushButton *openButton = nullptr;
    PushButton *trackerButton = nullptr;
    PushButton *markButton = nullptr;
    PushButton *markAllButton = nullptr;

    void ListBox1_DoubleClick(ListBox *list);
    void openButton_Action(PushButton *button);
    void trackerButton_Action(PushButton *button);
    void markButton_Action(PushButton *button);
    void markAllButton_Action(PushButton *button);
    bool _FileClose_Action();
    bool _ManageDeleteAll_Action();
    void showTable();
    void resizeScreen();
};
