#pragma once
// "View Items": the results of one saved search, the one selected in the main window when it
// opened. Any number may be open, also several for one search.
#include "platform/Window.h"
#include <QString>

class ListBox;
class PushButton;

class viewSearchWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
    void AddMenuHandlers() override;
    void Event_EnableMenuItems() override;
    void Event_Open() override;

    QString searchID;

    ListBox *ListBox1 = nullptr;
    PushButton *deleteButton = nullptr;
    PushButton *openButton = nullptr;
    PushButton *trackerButton = nullptr;
    PushButton *showNewButton = nullptr;
    PushButton *markButton = nullptr;
    PushButton *showAllButton = nullptr;
    PushButton *markAllButton = nullptr;
    PushButton *unmarkAllButton = nullptr;

    void ListBox1_DoubleClick(ListBox *list);
    void deleteButton_Action(PushButton *button);
    void openButton_Action(PushButton *button);
    void trackerButton_Action(PushButton *button);
    void showNewButton_Action(PushButton *button);
    void markButton_Action(PushButton *button);
    void showAllButton_Action(PushButton *button);
    void markAllButton_Action(PushButton *button);
    void unmarkAllButton_Action(PushButton *button);
    bool _FileClose_Action();
    bool _ManageDeleteAll_Action();
    void showTable();
    void resizeScreen();

  private:
    QString selectedItem() const;
    void setAllFlags(const QString &flag);
};
