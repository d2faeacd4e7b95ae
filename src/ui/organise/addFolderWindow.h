#pragma once
// Creates one folder under a name no folder has yet and the lowest free number from 11 up.
// Any number may be open; nothing outside refers to one. "Add" always ends the window.
#include "platform/Window.h"

class PushButton;
class StaticText;
class editFieldClass;

class addFolderWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
    void AddMenuHandlers() override;
    void Event_EnableMenuItems() override;
    void Event_Open() override;
    bool _FileClose_Action();

    editFieldClass *folderNameField = nullptr;
    PushButton *addButton = nullptr;
    StaticText *StaticText2 = nullptr;
    PushButton *closeWindowButton = nullptr;

    void addButton_Action(PushButton *button);
    void closeWindowButton_Action(PushButton *button);

  private:
    enum class nameTest { free, taken, unreadable };
    static nameTest testName(const QString &name);
};
