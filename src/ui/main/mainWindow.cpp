/*
 * Builds the main window's six tabs, ties each control to its handler, and keeps menus, lists and
 * column widths in step with it. CreateControls makes the controls in two halves, the second of
 * which hangs its controls on the tab panel made by the first. Event_Open then fills the lists,
 * and Event_Resized fits their columns to the width. The delete commands of the menu act on
 * whichever tab is showing, while the bid and open commands work from the row selected in
 * auctionsBox.
 */
#include "ui/main/mainWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/windowDesign.h"
#include "platform/BevelButton.h"
#include "platform/EditField.h"
#include "platform/GroupBox.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "platform/Timer.h"
#include "platform/bindEvent.h"
#include "sniping/awayFromFinalBids.h"
#include "store/storedMoment.h"
#include "ui/main/clearAllAuctionsConfirmWindow.h"
#include "ui/main/clearAllSnipesWindow.h"
#include "ui/main/clearSearchWindow.h"
#include "ui/main/mainWindowColumns.h"
#include "ui/snipes/itemWindow.h"
#include "ui/snipes/newBidWindow.h"

namespace
{
// The design height less the view list's: what the view list leaves below itself.
constexpr int heightMargin = 77;
} // namespace

using namespace windowDesign;

mainWindow::mainWindow() = default;

void mainWindow::Layout()
{
    // The control positions below are laid out for this design size of 1106 by 677; the tab panel
    // ends at 1086 and 657, which leaves 20 at the right and at the bottom.
    applySettings(this, QStringLiteral("Corvane Auction Management Software"), 1106, 677,
                  {.resizable = true, .minWidth = 1000, .minHeight = 600});
}

void mainWindow::CreateControls()
{
    // The order matters: _CreateControls1 reads TabPanel1, which is still unset until
    // _CreateControls0 has run.
    _CreateControls0();
    _CreateControls1();
}

void mainWindow::_CreateControls0()
{
    // In each design the first four numbers are left, top, width and height, the fifth is the
    // place in the order among the controls of the same parent, and the letters name the edges the
    // control is held to.
    TabPanel1 = place<TabPanel>(this, "TabPanel1", {15, 14, 1071, 643, 0, "LTRB"});
    // The order of the captions fixes the tab numbers used elsewhere. Value() counts from 0,
    // whereas the page number passed last when a control is created counts from 1: Searches is 3
    // in the menu handlers and 4 here. A new tab in the middle shifts both.
    TabPanel1->setCaptions({QStringLiteral("Auctions"), QStringLiteral("Snipes"),
                            QStringLiteral("Bid Groups"), QStringLiteral("Searches"),
                            QStringLiteral("Folders"), QStringLiteral("Log")});
    TabPanel1->setValue(0);
    Control *tabs = TabPanel1;

    // Auctions.
    GroupBox3 =
        captioned<GroupBox>(this, "GroupBox3", {815, 465, 250, 175, 0, "RB"}, "Management", 12, tabs, 1);
    // Positions are relative to the window even for a control inside a group box: left 840 falls
    // within the box's 815 to 1065, though the box is only 250 wide. Moving a box therefore means
    // moving its buttons by the same amount.
    deleteButton = button(this, "deleteButton", {840, 497, 120, 35, 0, "LB"}, "Delete", 12, GroupBox3, 1);
    deleteButton->onAction = bindEvent(this, &mainWindow::deleteButton_Action, deleteButton);
    updateListButton =
        button(this, "updateListButton", {840, 542, 120, 35, 1, "LB"}, "Update List", 12, GroupBox3, 1);
    updateListButton->onAction = bindEvent(this, &mainWindow::updateListButton_Action, updateListButton);
    addToFolderButton =
        button(this, "addToFolderButton", {840, 587, 120, 35, 2, "LB"}, "Add To Folder", 12, GroupBox3, 1);
    addToFolderButton->onAction = bindEvent(this, &mainWindow::addToFolderButton_Action, addToFolderButton);

    // Each of the three boxes on this page holds three buttons numbered 0 to 2, as the order
    // starts afresh in every parent; the boxes themselves are 0 to 2 within the tab panel,
    // followed by the two lists as 3 and 4.
    GroupBox2 =
        captioned<GroupBox>(this, "GroupBox2", {520, 465, 250, 175, 1, "RB"}, "Auctions", 12, tabs, 1);
    openItemButton = button(this, "openItemButton", {540, 499, 120, 35, 0, "LB"}, "Open", 12, GroupBox2, 1);
    openItemButton->onAction = bindEvent(this, &mainWindow::openItemButton_Action, openItemButton);
    updateItemButton =
        button(this, "updateItemButton", {540, 544, 120, 35, 1, "LB"}, "Update Item", 12, GroupBox2, 1);
    updateItemButton->onAction = bindEvent(this, &mainWindow::updateItemButton_Action, updateItemButton);
    openBrowserButton =
        button(this, "openBrowserButton", {540, 589, 120, 35, 2, "LB"}, "Open Browser", 12, GroupBox2, 1);
    openBrowserButton->onAction = bindEvent(this, &mainWindow::openBrowserButton_Action, openBrowserButton);

    GroupBox1 =
        captioned<GroupBox>(this, "GroupBox1", {225, 465, 250, 175, 2, "RB"}, "Addition", 12, tabs, 1);
    newItemButton = button(this, "newItemButton", {245, 494, 120, 35, 0, "LB"}, "New Item", 12, GroupBox1, 1);
    newItemButton->onAction = bindEvent(this, &mainWindow::newItemButton_Action, newItemButton);
    newSnipeButton =
        button(this, "newSnipeButton", {245, 539, 120, 35, 1, "LB"}, "New Snipe", 12, GroupBox1, 1);
    newSnipeButton->onAction = bindEvent(this, &mainWindow::newSnipeButton_Action, newSnipeButton);
    newFolderButton =
        button(this, "newFolderButton", {245, 584, 120, 35, 2, "LB"}, "New Folder", 12, GroupBox1, 1);
    newFolderButton->onAction = bindEvent(this, &mainWindow::newFolderButton_Action, newFolderButton);

    // The second column has width 0, so it holds data for the code without being seen. The list is
    // held to the left and top only; its height is set by hand in Event_Resized.
    choicesBox = list(this, "choicesBox", {31, 51, 180, 600, 3, "LT"}, 2, "180,0", false, false, 12, tabs, 1);
    choicesBox->onChange = bindEvent(this, &mainWindow::choicesBox_Change, choicesBox);
    // No column widths are given here: they depend on the chosen column format and are set in
    // Event_Resized.
    auctionsBox = list(this, "auctionsBox", {225, 50, 845, 400, 4, "LTRB"}, 1, "", true, true, 12, tabs, 1);
    auctionsBox->onSortColumn = bindEvent(this, &mainWindow::auctionsBox_SortColumn, auctionsBox);
    // The hidden column 9 holds the stored end moment, which orders by its value.
    auctionsBox->setColumnOrder(9, storedMoment::compare);

    // Searches: the group box comes after the buttons that it frames.
    searchesBox = list(this, "searchesBox", {30, 50, 1020, 460, 0, "LTRB"}, 4, "", true, false, 12, tabs, 4);
    searchesBox->onDoubleClick = bindEvent(this, &mainWindow::searchesBox_DoubleClick, searchesBox);
    addSearchButton = button(this, "addSearchButton", {40, 570, 120, 50, 1, "RB"}, "Add", 12, tabs, 4);
    addSearchButton->onAction = bindEvent(this, &mainWindow::addSearchButton_Action, addSearchButton);
    deleteSearchButton =
        button(this, "deleteSearchButton", {220, 570, 120, 50, 2, "RB"}, "Delete", 12, tabs, 4);
    deleteSearchButton->onAction =
        bindEvent(this, &mainWindow::deleteSearchButton_Action, deleteSearchButton);
    modifyButton = button(this, "modifyButton", {401, 570, 120, 50, 3, "RB"}, "Modify", 12, tabs, 4);
    modifyButton->onAction = bindEvent(this, &mainWindow::modifyButton_Action, modifyButton);
    viewSearchButton = button(this, "viewSearchButton", {590, 570, 120, 50, 4, "RB"}, "View", 12, tabs, 4);
    viewSearchButton->onAction = bindEvent(this, &mainWindow::viewSearchButton_Action, viewSearchButton);
    searchButton = button(this, "searchButton", {770, 570, 120, 50, 5, "RB"}, "Search", 12, tabs, 4);
    searchButton->onAction = bindEvent(this, &mainWindow::searchButton_Action, searchButton);
    newSearchButton =
        button(this, "newSearchButton", {940, 570, 120, 50, 6, "RB"}, "New Searches", 12, tabs, 4);
    newSearchButton->onAction = bindEvent(this, &mainWindow::newSearchButton_Action, newSearchButton);
    // The buttons it surrounds belong to the tab panel, not to this box, unlike those on the
    // Auctions page. It spans 30 to 1078 across and 528 to 646 down, so a button moved outside
    // that range leaves the frame.
    GroupBox4 =
        captioned<GroupBox>(this, "GroupBox4", {30, 528, 1048, 118, 7, "LRB"}, "Actions", 12, tabs, 4);

    // Folders.
    foldersChoiceBox =
        list(this, "foldersChoiceBox", {257, 68, 546, 310, 0, "TRB"}, 2, "260,0", false, false, 0, tabs, 5);
    foldersChoiceBox->onChange = bindEvent(this, &mainWindow::foldersChoiceBox_Change, foldersChoiceBox);
    deleteFolderButton =
        button(this, "deleteFolderButton", {683, 436, 120, 35, 1, "RB"}, "Delete Folder", 12, tabs, 5);
    deleteFolderButton->onAction =
        bindEvent(this, &mainWindow::deleteFolderButton_Action, deleteFolderButton);
    updateFolderButton =
        button(this, "updateFolderButton", {537, 436, 120, 35, 2, "RB"}, "Update Folder", 12, tabs, 5);
    updateFolderButton->onAction =
        bindEvent(this, &mainWindow::updateFolderButton_Action, updateFolderButton);
    // A control of its own with its own handler, apart from newFolderButton on the Auctions page,
    // although both show the same caption.
    newFolderButton1 =
        button(this, "newFolderButton1", {390, 436, 120, 35, 3, "RB"}, "New Folder", 12, tabs, 5);
    newFolderButton1->onAction = bindEvent(this, &mainWindow::newFolderButton1_Action, newFolderButton1);
    folderNameField = place<EditField>(this, "folderNameField", {390, 397, 413, 22, 4, "RB"}, 0, tabs, 5);
    folderNameLabel =
        label(this, "folderNameLabel", {257, 398, 114, 20, 5, "RB"}, "Folder name:", 0, tabs, 5);
    folderNameLabel->setBold(true);

    // Bid Groups: the list, whose first and last columns hold the group's id and won flag.
    bidGroupsBox = list(this, "bidGroupsBox", {295, 60, 495, 226, 0, "TRB"}, 5, "0,220,130,145,0", true, true,
                        12, tabs, 3);
    // One heading for each of the five columns, in the order of the widths above; the two outer
    // ones belong to columns of width 0. A column added to the list needs an entry in both places,
    // and in the base widths that Event_Resized applies.
    const QStringList headings = {QStringLiteral("ID"), QStringLiteral("Description"),
                                  QStringLiteral("Price"), QStringLiteral(" Auction"), QString()};
    for (int column = 0; column < headings.size(); ++column)
        bidGroupsBox->setHeading(column, headings[column]);
}

void mainWindow::_CreateControls1()
{
    Control *tabs = TabPanel1;
    // Makes the buttons under the bid-group list, all on page 3 and none taking the keyboard
    // focus. Their order numbers 1 to 5 carry on from bidGroupsBox, which is 0 and was made in the
    // first half.
    const auto bevel = [&](const char *name, const design &d, const char *caption) {
        auto *control = captioned<BevelButton>(this, name, d, caption, 0, tabs, 3);
        control->setAcceptFocus(false);
        return control;
    };
    showWinnerButton = bevel("showWinnerButton", {295, 299, 90, 40, 1, "RB"}, "Winner");
    showWinnerButton->onAction = bindEvent(this, &mainWindow::showWinnerButton_Action, showWinnerButton);
    showBidGroupAuctionsButton = bevel("showBidGroupAuctionsButton", {395, 300, 90, 40, 2, "RB"}, "Auctions");
    showBidGroupAuctionsButton->onAction =
        bindEvent(this, &mainWindow::showBidGroupAuctionsButton_Action, showBidGroupAuctionsButton);
    bidGroupsDeleteButton = bevel("bidGroupsDeleteButton", {495, 300, 90, 40, 3, "RB"}, "Delete");
    bidGroupsDeleteButton->onAction =
        bindEvent(this, &mainWindow::bidGroupsDeleteButton_Action, bidGroupsDeleteButton);
    bidGroupsEditButton = bevel("bidGroupsEditButton", {595, 300, 90, 40, 4, "RB"}, "Edit");
    bidGroupsEditButton->onAction =
        bindEvent(this, &mainWindow::bidGroupsEditButton_Action, bidGroupsEditButton);
    bidGroupsAddButton = bevel("bidGroupsAddButton", {695, 300, 90, 40, 5, "RB"}, "Add");
    bidGroupsAddButton->onAction =
        bindEvent(this, &mainWindow::bidGroupsAddButton_Action, bidGroupsAddButton);

    // Snipes: pending snipes above, completed snipes below.
    pendingSnipesBox =
        list(this, "pendingSnipesBox", {35, 90, 1000, 196, 0, "LTRB"}, 1, "", true, true, 12, tabs, 2);
    pendingSnipesBox->onDoubleClick =
        bindEvent(this, &mainWindow::pendingSnipesBox_DoubleClick, pendingSnipesBox);
    pendingSnipesLabel =
        label(this, "pendingSnipesLabel", {35, 65, 167, 20, 1, "LT"}, "Pending Snipes:", 0, tabs, 2);
    pendingSnipesLabel->setBold(true);
    // The four buttons of this row start at 925, 795, 665 and 535: each is 110 wide with a gap of
    // 20. The row under the completed snipes uses the same positions, so the two rows line up.
    deleteSnipesButton =
        button(this, "deleteSnipesButton", {925, 300, 110, 40, 2, "RB"}, "Delete", 12, tabs, 2);
    deleteSnipesButton->onAction =
        bindEvent(this, &mainWindow::deleteSnipesButton_Action, deleteSnipesButton);
    editSnipesButton = button(this, "editSnipesButton", {795, 300, 110, 40, 3, "RB"}, "Edit", 12, tabs, 2);
    editSnipesButton->onAction = bindEvent(this, &mainWindow::editSnipesButton_Action, editSnipesButton);
    updateItemSnipesButton =
        button(this, "updateItemSnipesButton", {665, 300, 110, 40, 4, "RB"}, "Update Item", 12, tabs, 2);
    updateItemSnipesButton->onAction =
        bindEvent(this, &mainWindow::updateItemSnipesButton_Action, updateItemSnipesButton);
    openSnipesBrowserButton =
        button(this, "openSnipesBrowserButton", {535, 300, 110, 40, 5, "RB"}, "Open Browser", 12, tabs, 2);
    openSnipesBrowserButton->onAction =
        bindEvent(this, &mainWindow::openSnipesBrowserButton_Action, openSnipesBrowserButton);
    // The same left edge and width as the pending list, and Event_Resized gives both the same
    // column widths, so their columns stay aligned. This list is not held to the top edge, so the
    // space gained by a taller window goes to the pending list.
    completedSnipesBox =
        list(this, "completedSnipesBox", {35, 377, 1000, 196, 6, "LRB"}, 1, "", true, true, 12, tabs, 2);
    completedSnipesBox->onDoubleClick =
        bindEvent(this, &mainWindow::completedSnipesBox_DoubleClick, completedSnipesBox);
    closedSnipesLabel =
        label(this, "closedSnipesLabel", {35, 345, 167, 20, 7, "LB"}, "Completed snipes:", 0, tabs, 2);
    closedSnipesLabel->setBold(true);
    deleteClosedSnipesButton =
        button(this, "deleteClosedSnipesButton", {925, 585, 110, 40, 8, "RB"}, "Delete", 12, tabs, 2);
    deleteClosedSnipesButton->onAction =
        bindEvent(this, &mainWindow::deleteClosedSnipesButton_Action, deleteClosedSnipesButton);
    viewSnipesButton = button(this, "viewSnipesButton", {795, 585, 110, 40, 9, "RB"}, "View", 12, tabs, 2);
    viewSnipesButton->onAction = bindEvent(this, &mainWindow::viewSnipesButton_Action, viewSnipesButton);
    updateClosedSnipesButton =
        button(this, "updateClosedSnipesButton", {665, 585, 110, 40, 10, "RB"}, "Update Item", 12, tabs, 2);
    updateClosedSnipesButton->onAction =
        bindEvent(this, &mainWindow::updateClosedSnipesButton_Action, updateClosedSnipesButton);
    openClosedSnipesButton =
        button(this, "openClosedSnipesButton", {535, 585, 110, 40, 11, "RB"}, "Open Browser", 12, tabs, 2);
    openClosedSnipesButton->onAction =
        bindEvent(this, &mainWindow::openClosedSnipesButton_Action, openClosedSnipesButton);

    // Log.
    logField =
        list(this, "logField", {132, 83, 900, 434, 0, "LTRB"}, 3, "150,260,490", true, true, 0, tabs, 6);
    logField->setHeading(0, QStringLiteral("Auction"));
    logField->setHeading(1, QStringLiteral("Time"));
    logField->setHeading(2, QStringLiteral("Action"));

    // Placed on page 2, in the row of the completed snipes' buttons and next in order after 11;
    // the log list it goes with is on page 6.
    exportLogButton =
        button(this, "exportLogButton", {407, 585, 110, 40, 12, "RB"}, "Export Log", 12, tabs, 2);
    exportLogButton->onAction = bindEvent(this, &mainWindow::exportLogButton_Action, exportLogButton);

    // The faceless controls go with the window: a reply or a tick after it has closed reaches
    // no handler.
    myUpdateSocket = designedSocket(this, "myUpdateSocket");
    // This socket reports headers, page and errors to separate handlers; ebayMotorsUpdateSocket
    // below has none for headers, so its replies are dealt with only once the page arrives or an
    // error comes.
    myUpdateSocket->onPageReceived =
        bindEvent(this, &mainWindow::myUpdateSocket_PageReceived, myUpdateSocket);
    myUpdateSocket->onHeadersReceived =
        bindEvent(this, &mainWindow::myUpdateSocket_HeadersReceived, myUpdateSocket);
    myUpdateSocket->onError = bindEvent(this, &mainWindow::myUpdateSocket_Error, myUpdateSocket);

    ebayMotorsUpdateSocket = new HTTPSocket(this);
    ebayMotorsUpdateSocket->setObjectName(QStringLiteral("ebayMotorsUpdateSocket"));
    ebayMotorsUpdateSocket->onPageReceived =
        bindEvent(this, &mainWindow::ebayMotorsUpdateSocket_PageReceived, ebayMotorsUpdateSocket);
    ebayMotorsUpdateSocket->onError =
        bindEvent(this, &mainWindow::ebayMotorsUpdateSocket_Error, ebayMotorsUpdateSocket);

    closingTimeRefreshTimer = new Timer(this);
    closingTimeRefreshTimer->setObjectName(QStringLiteral("closingTimeRefreshTimer"));
    // The handler is in place before period and mode are set, so no tick can come without one.
    closingTimeRefreshTimer->onAction =
        bindEvent(this, &mainWindow::closingTimeRefreshTimer_Action, closingTimeRefreshTimer);
    closingTimeRefreshTimer->setPeriod(300000);
    closingTimeRefreshTimer->setMode(2);
}

// Ties the menu commands to this window by name: a text here must match the name of its menu item,
// since the compiler cannot check it. Every one of these handlers returns false, on each of its
// paths.
void mainWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &mainWindow::_FileClose_Action));
    AddMenuHandler(QStringLiteral("ManageBid"), bindEvent(this, &mainWindow::_ManageBid_Action));
    AddMenuHandler(QStringLiteral("ManageDeleteAll"), bindEvent(this, &mainWindow::_ManageDeleteAll_Action));
    AddMenuHandler(QStringLiteral("ManageDeleteItem"),
                   bindEvent(this, &mainWindow::_ManageDeleteItem_Action));
    AddMenuHandler(QStringLiteral("ManageOpenItem"), bindEvent(this, &mainWindow::_ManageOpenItem_Action));
}

// Enables the five commands without looking at the selection or the tab, so each handler has to
// cope with having nothing to act on: _ManageBid_Action and _ManageOpenItem_Action return when no
// row is selected, and the two delete commands ignore tabs they have no case for.
void mainWindow::Event_EnableMenuItems()
{
    ManageBid()->Enabled = true;
    ManageOpenItem()->Enabled = true;
    ManageDeleteItem()->Enabled = true;
    ManageDeleteAll()->Enabled = true;
    FileClose()->Enabled = true;
    Window::Event_EnableMenuItems();
}

void mainWindow::Event_Open()
{
    app &a = getApp();
    i = 0;
    // The open state is kept as the text "T" or "F", not as a bool, so code that tests it must
    // compare with these letters.
    a.mainWindowOpen = QStringLiteral("T");
    setMenuBar(MenuBar1());
    deleteButtonFunction = 0;
    loadFolders();
    loadFolderChoices();
    loadSnipes();
    showBidGroups();
    showTable();
    loadSearches();
    loadCompletedSnipes();
    // Set only after every list has been loaded, and before the base class handles the event.
    a.AutoQuit = true;
    Window::Event_Open();
}

void mainWindow::Event_Close()
{
    app &a = getApp();
    // Pending database work is written out before the window is marked as closed.
    a.flushDatabase();
    a.mainWindowOpen = QStringLiteral("F");
    Window::Event_Close();
}

bool mainWindow::_FileClose_Action()
{
    // Event_Close sets the same flag, which also covers a window closed in another way; here it
    // already reads "F" while Close() runs.
    getApp().mainWindowOpen = QStringLiteral("F");
    Close();
    return false;
}

bool mainWindow::_ManageBid_Action()
{
    // ListIndex() is negative when no row is selected, and there is then no auction to bid on.
    const int row = auctionsBox->ListIndex();
    if (row < 0)
        return false;
    // The window may be missing, so the pointer is tested before use. The first cell of the row,
    // the auction's ID, tells the new window which item to show.
    if (QPointer<newBidWindow> window = newWindow<newBidWindow>())
        window->showItem(auctionsBox->Cell(row, 0));
    return false;
}

bool mainWindow::_ManageOpenItem_Action()
{
    const int row = auctionsBox->ListIndex();
    if (row < 0)
        return false;
    // Copied into the closure as text, not as a row number: the list may be sorted or refilled
    // before the window opens, and the row would then point to another auction.
    const QString selected = auctionsBox->Cell(row, 0);
    // Opening the item window holds the loop for several milliseconds (its controls, a long
    // stored title): near a final bid it opens once the bid is out, on the row chosen now.
    awayFromFinalBids::run(this, [this, selected] {
        // Set inside the deferred step, right before the window is created without an argument.
        // Set at the click instead, it could be changed by a second choice made during the wait,
        // and both windows would open with the later ID.
        presentSelectedID = selected;
        newWindow<itemWindow>();
    });
    return false;
}

bool mainWindow::_ManageDeleteItem_Action()
{
    // Tabs count from 0 here, in the order of the captions: 0 is Auctions and 4 is Folders. The
    // Log tab, 5, falls to the default and deletes nothing.
    switch (TabPanel1->Value()) {
    case 0:
        deleteAuctionItem();
        break;
    case 1:
        deleteASnipe();
        break;
    case 2:
        deleteABidGroup();
        break;
    case 3:
        deleteASearch();
        break;
    case 4:
        deleteAFolder();
        break;
    default:
        break;
    }
    return false;
}

bool mainWindow::_ManageDeleteAll_Action()
{
    // Auctions, Snipes and Searches each open a question whose "Yes" does the clearing, so nothing
    // has been deleted yet when this returns. Bid Groups (2) and Folders (4) have no such command
    // and fall to the default.
    switch (TabPanel1->Value()) {
    case 0:
        newWindow<clearAllAuctionsConfirmWindow>();
        break;
    case 1:
        newWindow<clearAllSnipesWindow>();
        break;
    case 3:
        newWindow<clearSearchWindow>();
        break;
    case 5:
        // The log is emptied at once, without a question; this removes the rows of the list on
        // screen.
        logField->DeleteAllRows();
        break;
    default:
        break;
    }
    return false;
}

void mainWindow::Event_Resized()
{
    const int width = Width();
    // choicesBox does not follow the window's lower edge by itself. In a narrow window it gets the
    // height of the auctions list beside it; otherwise it reaches down past that list, at 77 less
    // than the window: 677 gives 600, its design height, and 800 gives 723.
    if (width < mainWindowColumns::referenceWidth)
        choicesBox->setHeight(auctionsBox->Height());
    else
        choicesBox->setHeight(Height() - heightMargin);

    // Widths are worked out afresh from fixed base values and the present window width, not from
    // the last widths, so repeated resizing adds up no rounding errors. It also means that widths
    // set in any other way last only until the next resize.
    pendingSnipesBox->setColumnWidths(mainWindowColumns::scaled(mainWindowColumns::snipesBase, width));
    completedSnipesBox->setColumnWidths(mainWindowColumns::scaled(mainWindowColumns::snipesBase, width));
    bidGroupsBox->setColumnWidths(mainWindowColumns::scaled(mainWindowColumns::bidGroupsBase, width));
    searchesBox->setColumnWidths(mainWindowColumns::scaled(mainWindowColumns::searchesBase, width));
    logField->setColumnWidths(mainWindowColumns::scaled(mainWindowColumns::logBase, width));
    // The base here depends on the column format in use, so a change of format needs these widths
    // applied again.
    auctionsBox->setColumnWidths(
        mainWindowColumns::scaled(mainWindowColumns::auctionLayoutBase(getApp().columnFormat), width));
    Window::Event_Resized();
}
