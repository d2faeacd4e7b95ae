#pragma once
// Files the auction selected in the main auction list, as it was when the window opened, into
// one of the folders, once per folder. Any number may be open; nothing outside refers to one.
#include "platform/Window.h"

#include <QString>

class BevelButton;
class ListBox;

class addItemToFolderWindow : public Window
{
    Q_OBJECT
  public:
    // The item number being filed; set once, when the window opens.
    QString ID;

    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
    void AddMenuHandlers() override;
    void Event_Open() override;
    void Event_EnableMenuItems() override;
    bool _FileClose_Action();

    ListBox *choicesBox = nullptr;
    BevelButton *selectButton = nullptr;
    BevelButton *myCloseButton = nullptr;

    void selectButton_Action(BevelButton *button);
    void myCloseButton_Action(BevelButton *button);
    void showFolders();
};
