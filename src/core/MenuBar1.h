#pragma once
// The program's one menu bar: File, Edit and Manage, and About in the application menu. The
// application and the windows that show a menu bar share the one instance; windows switch on
// the items they serve through the item accessors below.
#include "platform/AppleMenuItem.h"
#include "platform/MenuBar.h"
#include "platform/QuitMenuItem.h"

class MenuBar1 : public MenuBar
{
  public:
    MenuBar1();

    void Untitled1();
    void Untitled2();
    void Untitled3();
};

// The one instance, made on first use.
MenuBar1 *MenuBar1();

AppleMenuItem *AppleAbout();
MenuItem *FileClose();
MenuItem *FilePreferences();
MenuItem *FileCheckUsernamePassword();
MenuItem *FileUpdateTime();
QuitMenuItem *FileQuit();
MenuItem *EditUndo();
MenuItem *EditCut();
MenuItem *EditCopy();
MenuItem *EditPaste();
MenuItem *EditSelectAll();
MenuItem *ManageNewItem();
MenuItem *ManageOpenItem();
MenuItem *ManageDeleteItem();
MenuItem *ManageBid();
MenuItem *ManageNewBidGroup();
MenuItem *ManageDeleteAll();
MenuItem *ManageNewSearches();
MenuItem *ManageAuctions();
MenuItem *ManageDownloadWatchlist();
MenuItem *ManagePerformSearches();
MenuItem *ManageUpdateAuctions();
