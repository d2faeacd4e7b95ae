#pragma once
// Edits the saved search selected in the main window's list of searches. It keeps the id of
// the search it loaded, and Change writes that search whatever the list selects meanwhile.
#include "platform/Window.h"
#include "ui/searches/searchForm.h"

class modifySearchWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_EnableMenuItems() override;
    void Event_Open() override;

    QString ID;
    QString tracker;
    searchForm form;

    void changeButton_Action();
    bool _FileClose_Action();
    bool _FilePreferences_Action();
    bool _ManageNewItem_Action();
    bool _ManageUpdateAuctions_Action();
    bool _ManageNewSearches_Action();
};
