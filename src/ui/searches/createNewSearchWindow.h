#pragma once
// Creates a saved search: keywords, an optional price range and category, and whether its
// results are added to the tracked auctions.
#include "platform/Window.h"
#include "ui/searches/searchForm.h"

class createNewSearchWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_EnableMenuItems() override;

    searchForm form;

    void addButton_Action();
    bool _FileClose_Action();

    // One more than the highest search number stored, read as numbers; "1" for the first.
    static QString nextSearchID();
};
