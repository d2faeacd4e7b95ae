#pragma once
// Lists the auctions of one bid group, handed over by loadID, opens one in the browser and
// takes one out of the group. Any number may be open; each shows what its last showItem read.
#include "platform/Window.h"

#include <QString>

class ListBox;
class PushButton;

class viewPendingSnipesWindow : public Window
{
    Q_OBJECT
  public:
    QString bidgroupID;

    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
    void AddMenuHandlers() override;
    void Event_EnableMenuItems() override;
    bool _FileClose_Action();

    ListBox *auctionsBox = nullptr;
    PushButton *viewButton = nullptr;
    PushButton *deleteButton = nullptr;

    void viewButton_Action(PushButton *button);
    void deleteButton_Action(PushButton *button);
    void showItem();
    void loadID(const QString &id);
};
