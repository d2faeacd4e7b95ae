#include "ui/main/mainWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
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
#include "store/auctionDatabase.h"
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

struct design {
    int left, top, width, height;
    const char *locks;
    int tabIndex;
};

// Creates a control under its name, gives it the design text size where it has one (before
// the other design values, as the design asks) and then its place, locks and tab order.
template <class T>
T *build(Window *window, const char *name, Control *parent, int page, const design &d, bool largeText = true)
{
    T *control = window->add<T>(QString::fromLatin1(name), parent, page);
    if (largeText) {
        control->setTextSize(12);
        control->setTextUnit(0);
    }
    control->setBounds(d.left, d.top, d.width, d.height);
    const QString locks = QString::fromLatin1(d.locks);
    control->LockLeft = locks.contains(QLatin1Char('L'));
    control->LockTop = locks.contains(QLatin1Char('T'));
    control->LockRight = locks.contains(QLatin1Char('R'));
    control->LockBottom = locks.contains(QLatin1Char('B'));
    control->TabIndex = d.tabIndex;
    return control;
}

template <class T>
T *button(Window *window, const char *name, Control *parent, int page, const design &d, const char *caption,
          bool largeText = true)
{
    T *control = build<T>(window, name, parent, page, d, largeText);
    control->setCaption(QString::fromLatin1(caption));
    return control;
}

ListBox *list(Window *window, const char *name, Control *tabs, int page, const design &d, int columns,
              const char *widths, bool hasHeading, bool resizable, bool largeText = true)
{
    auto *control = build<ListBox>(window, name, tabs, page, d, largeText);
    control->setColumnCount(columns);
    control->setColumnWidths(QString::fromLatin1(widths));
    control->setHasHeading(hasHeading);
    control->setColumnsResizable(resizable);
    return control;
}

StaticText *label(Window *window, const char *name, Control *tabs, int page, const design &d,
                  const char *text)
{
    auto *control = build<StaticText>(window, name, tabs, page, d, false);
    control->setText(QString::fromLatin1(text));
    control->setBold(true);
    return control;
}
} // namespace

mainWindow::mainWindow() = default;

void mainWindow::Layout()
{
    setTitle(QStringLiteral("Corvane Auction Management Software"));
    setSize(1106, 677);
    setMinSize(1000, 600);
    setMaxSize(32000, 32000);
    setFrame(0);
    setResizable(true);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(true);
}

void mainWindow::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

void mainWindow::_CreateControls0()
{
    TabPanel1 = build<TabPanel>(this, "TabPanel1", nullptr, 0, {15, 14, 1071, 643, "LTRB", 0});
    TabPanel1->setCaptions({QStringLiteral("Auctions"), QStringLiteral("Snipes"),
                            QStringLiteral("Bid Groups"), QStringLiteral("Searches"),
                            QStringLiteral("Folders"), QStringLiteral("Log")});
    TabPanel1->setValue(0);
    Control *tabs = TabPanel1;

    // Auctions.
    GroupBox3 = build<GroupBox>(this, "GroupBox3", tabs, 1, {815, 465, 250, 175, "RB", 0});
    GroupBox3->setCaption(QStringLiteral("Management"));
    deleteButton =
        button<PushButton>(this, "deleteButton", GroupBox3, 1, {840, 497, 120, 35, "LB", 0}, "Delete");
    deleteButton->onAction = bindEvent(this, &mainWindow::deleteButton_Action, deleteButton);
    updateListButton = button<PushButton>(this, "updateListButton", GroupBox3, 1,
                                          {840, 542, 120, 35, "LB", 1}, "Update List");
    updateListButton->onAction = bindEvent(this, &mainWindow::updateListButton_Action, updateListButton);
    addToFolderButton = button<PushButton>(this, "addToFolderButton", GroupBox3, 1,
                                           {840, 587, 120, 35, "LB", 2}, "Add To Folder");
    addToFolderButton->onAction = bindEvent(this, &mainWindow::addToFolderButton_Action, addToFolderButton);

    GroupBox2 = build<GroupBox>(this, "GroupBox2", tabs, 1, {520, 465, 250, 175, "RB", 1});
    GroupBox2->setCaption(QStringLiteral("Auctions"));
    openItemButton =
        button<PushButton>(this, "openItemButton", GroupBox2, 1, {540, 499, 120, 35, "LB", 0}, "Open");
    openItemButton->onAction = bindEvent(this, &mainWindow::openItemButton_Action, openItemButton);
    updateItemButton = button<PushButton>(this, "updateItemButton", GroupBox2, 1,
                                          {540, 544, 120, 35, "LB", 1}, "Update Item");
    updateItemButton->onAction = bindEvent(this, &mainWindow::updateItemButton_Action, updateItemButton);
    openBrowserButton = button<PushButton>(this, "openBrowserButton", GroupBox2, 1,
                                           {540, 589, 120, 35, "LB", 2}, "Open Browser");
    openBrowserButton->onAction = bindEvent(this, &mainWindow::openBrowserButton_Action, openBrowserButton);

    GroupBox1 = build<GroupBox>(this, "GroupBox1", tabs, 1, {225, 465, 250, 175, "RB", 2});
    GroupBox1->setCaption(QStringLiteral("Addition"));
    newItemButton =
        button<PushButton>(this, "newItemButton", GroupBox1, 1, {245, 494, 120, 35, "LB", 0}, "New Item");
    newItemButton->onAction = bindEvent(this, &mainWindow::newItemButton_Action, newItemButton);
    newSnipeButton =
        button<PushButton>(this, "newSnipeButton", GroupBox1, 1, {245, 539, 120, 35, "LB", 1}, "New Snipe");
    newSnipeButton->onAction = bindEvent(this, &mainWindow::newSnipeButton_Action, newSnipeButton);
    newFolderButton =
        button<PushButton>(this, "newFolderButton", GroupBox1, 1, {245, 584, 120, 35, "LB", 2}, "New Folder");
    newFolderButton->onAction = bindEvent(this, &mainWindow::newFolderButton_Action, newFolderButton);

    choicesBox = list(this, "choicesBox", tabs, 1, {31, 51, 180, 600, "LT", 3}, 2, "180,0", false, false);
    choicesBox->onChange = bindEvent(this, &mainWindow::choicesBox_Change, choicesBox);
    auctionsBox = list(this, "auctionsBox", tabs, 1, {225, 50, 845, 400, "LTRB", 4}, 1, "", true, true);
    auctionsBox->onSortColumn = bindEvent(this, &mainWindow::auctionsBox_SortColumn, auctionsBox);
    // The hidden column 9 holds the stored end moment, which orders by its value.
    auctionsBox->setColumnOrder(9, storedMoment::compare);

    // Searches: the group box comes after the buttons that it frames.
    searchesBox = list(this, "searchesBox", tabs, 4, {30, 50, 1020, 460, "LTRB", 0}, 4, "", true, false);
    searchesBox->onDoubleClick = bindEvent(this, &mainWindow::searchesBox_DoubleClick, searchesBox);
    addSearchButton =
        button<PushButton>(this, "addSearchButton", tabs, 4, {40, 570, 120, 50, "RB", 1}, "Add");
    addSearchButton->onAction = bindEvent(this, &mainWindow::addSearchButton_Action, addSearchButton);
    deleteSearchButton =
        button<PushButton>(this, "deleteSearchButton", tabs, 4, {220, 570, 120, 50, "RB", 2}, "Delete");
    deleteSearchButton->onAction =
        bindEvent(this, &mainWindow::deleteSearchButton_Action, deleteSearchButton);
    modifyButton = button<PushButton>(this, "modifyButton", tabs, 4, {401, 570, 120, 50, "RB", 3}, "Modify");
    modifyButton->onAction = bindEvent(this, &mainWindow::modifyButton_Action, modifyButton);
    viewSearchButton =
        button<PushButton>(this, "viewSearchButton", tabs, 4, {590, 570, 120, 50, "RB", 4}, "View");
    viewSearchButton->onAction = bindEvent(this, &mainWindow::viewSearchButton_Action, viewSearchButton);
    searchButton = button<PushButton>(this, "searchButton", tabs, 4, {770, 570, 120, 50, "RB", 5}, "Search");
    searchButton->onAction = bindEvent(this, &mainWindow::searchButton_Action, searchButton);
    newSearchButton =
        button<PushButton>(this, "newSearchButton", tabs, 4, {940, 570, 120, 50, "RB", 6}, "New Searches");
    newSearchButton->onAction = bindEvent(this, &mainWindow::newSearchButton_Action, newSearchButton);
    GroupBox4 = build<GroupBox>(this, "GroupBox4", tabs, 4, {30, 528, 1048, 118, "LRB", 7});
    GroupBox4->setCaption(QStringLiteral("Actions"));

    // Folders.
    foldersChoiceBox = list(this, "foldersChoiceBox", tabs, 5, {257, 68, 546, 310, "TRB", 0}, 2, "260,0",
                            false, false, false);
    foldersChoiceBox->onChange = bindEvent(this, &mainWindow::foldersChoiceBox_Change, foldersChoiceBox);
    deleteFolderButton = button<PushButton>(this, "deleteFolderButton", tabs, 5, {683, 436, 120, 35, "RB", 1},
                                            "Delete Folder");
    deleteFolderButton->onAction =
        bindEvent(this, &mainWindow::deleteFolderButton_Action, deleteFolderButton);
    updateFolderButton = button<PushButton>(this, "updateFolderButton", tabs, 5, {537, 436, 120, 35, "RB", 2},
                                            "Update Folder");
    updateFolderButton->onAction =
        bindEvent(this, &mainWindow::updateFolderButton_Action, updateFolderButton);
    newFolderButton1 =
        button<PushButton>(this, "newFolderButton1", tabs, 5, {390, 436, 120, 35, "RB", 3}, "New Folder");
    newFolderButton1->onAction = bindEvent(this, &mainWindow::newFolderButton1_Action, newFolderButton1);
    folderNameField = build<EditField>(this, "folderNameField", tabs, 5, {390, 397, 413, 22, "RB", 4}, false);
    folderNameLabel = label(this, "folderNameLabel", tabs, 5, {257, 398, 114, 20, "RB", 5}, "Folder name:");

    // Bid Groups: the list, whose first and last columns hold the group's id and won flag.
    bidGroupsBox =
        list(this, "bidGroupsBox", tabs, 3, {295, 60, 495, 226, "TRB", 0}, 5, "0,220,130,145,0", true, true);
    const QStringList headings = {QStringLiteral("ID"), QStringLiteral("Description"),
                                  QStringLiteral("Price"), QStringLiteral(" Auction"), QString()};
    for (int column = 0; column < headings.size(); ++column)
        bidGroupsBox->setHeading(column, headings[column]);
}

void mainWindow::_CreateControls1()
{
    Control *tabs = TabPanel1;
    const auto bevel = [&](const char *name, const design &d, const char *caption) {
        auto *control = button<BevelButton>(this, name, tabs, 3, d, caption, false);
        control->setAcceptFocus(false);
        return control;
    };
    showWinnerButton = bevel("showWinnerButton", {295, 299, 90, 40, "RB", 1}, "Winner");
    showWinnerButton->onAction = bindEvent(this, &mainWindow::showWinnerButton_Action, showWinnerButton);
    showBidGroupAuctionsButton = bevel("showBidGroupAuctionsButton", {395, 300, 90, 40, "RB", 2}, "Auctions");
    showBidGroupAuctionsButton->onAction =
        bindEvent(this, &mainWindow::showBidGroupAuctionsButton_Action, showBidGroupAuctionsButton);
    bidGroupsDeleteButton = bevel("bidGroupsDeleteButton", {495, 300, 90, 40, "RB", 3}, "Delete");
    bidGroupsDeleteButton->onAction =
        bindEvent(this, &mainWindow::bidGroupsDeleteButton_Action, bidGroupsDeleteButton);
    bidGroupsEditButton = bevel("bidGroupsEditButton", {595, 300, 90, 40, "RB", 4}, "Edit");
    bidGroupsEditButton->onAction =
        bindEvent(this, &mainWindow::bidGroupsEditButton_Action, bidGroupsEditButton);
    bidGroupsAddButton = bevel("bidGroupsAddButton", {695, 300, 90, 40, "RB", 5}, "Add");
    bidGroupsAddButton->onAction =
        bindEvent(this, &mainWindow::bidGroupsAddButton_Action, bidGroupsAddButton);

    // Snipes: pending snipes above, completed snipes below.
    pendingSnipesBox =
        list(this, "pendingSnipesBox", tabs, 2, {35, 90, 1000, 196, "LTRB", 0}, 1, "", true, true);
    pendingSnipesBox->onDoubleClick =
        bindEvent(this, &mainWindow::pendingSnipesBox_DoubleClick, pendingSnipesBox);
    pendingSnipesLabel =
        label(this, "pendingSnipesLabel", tabs, 2, {35, 65, 167, 20, "LT", 1}, "Pending Snipes:");
    deleteSnipesButton =
        button<PushButton>(this, "deleteSnipesButton", tabs, 2, {925, 300, 110, 40, "RB", 2}, "Delete");
    deleteSnipesButton->onAction =
        bindEvent(this, &mainWindow::deleteSnipesButton_Action, deleteSnipesButton);
    editSnipesButton =
        button<PushButton>(this, "editSnipesButton", tabs, 2, {795, 300, 110, 40, "RB", 3}, "Edit");
    editSnipesButton->onAction = bindEvent(this, &mainWindow::editSnipesButton_Action, editSnipesButton);
    updateItemSnipesButton = button<PushButton>(this, "updateItemSnipesButton", tabs, 2,
                                                {665, 300, 110, 40, "RB", 4}, "Update Item");
    updateItemSnipesButton->onAction =
        bindEvent(this, &mainWindow::updateItemSnipesButton_Action, updateItemSnipesButton);
    openSnipesBrowserButton = button<PushButton>(this, "openSnipesBrowserButton", tabs, 2,
                                                 {535, 300, 110, 40, "RB", 5}, "Open Browser");
    openSnipesBrowserButton->onAction =
        bindEvent(this, &mainWindow::openSnipesBrowserButton_Action, openSnipesBrowserButton);
    completedSnipesBox =
        list(this, "completedSnipesBox", tabs, 2, {35, 377, 1000, 196, "LRB", 6}, 1, "", true, true);
    completedSnipesBox->onDoubleClick =
        bindEvent(this, &mainWindow::completedSnipesBox_DoubleClick, completedSnipesBox);
    closedSnipesLabel =
        label(this, "closedSnipesLabel", tabs, 2, {35, 345, 167, 20, "LB", 7}, "Completed snipes:");
    deleteClosedSnipesButton =
        button<PushButton>(this, "deleteClosedSnipesButton", tabs, 2, {925, 585, 110, 40, "RB", 8}, "Delete");
    deleteClosedSnipesButton->onAction =
        bindEvent(this, &mainWindow::deleteClosedSnipesButton_Action, deleteClosedSnipesButton);
    viewSnipesButton =
        button<PushButton>(this, "viewSnipesButton", tabs, 2, {795, 585, 110, 40, "RB", 9}, "View");
    viewSnipesButton->onAction = bindEvent(this, &mainWindow::viewSnipesButton_Action, viewSnipesButton);
    updateClosedSnipesButton = button<PushButton>(this, "updateClosedSnipesButton", tabs, 2,
                                                  {665, 585, 110, 40, "RB", 10}, "Update Item");
    updateClosedSnipesButton->onAction =
        bindEvent(this, &mainWindow::updateClosedSnipesButton_Action, updateClosedSnipesButton);
    openClosedSnipesButton = button<PushButton>(this, "openClosedSnipesButton", tabs, 2,
                                                {535, 585, 110, 40, "RB", 11}, "Open Browser");
    openClosedSnipesButton->onAction =
        bindEvent(this, &mainWindow::openClosedSnipesButton_Action, openClosedSnipesButton);

    // Log.
    logField =
        list(this, "logField", tabs, 6, {132, 83, 900, 434, "LTRB", 0}, 3, "150,260,490", true, true, false);
    logField->setHeading(0, QStringLiteral("Auction"));
    logField->setHeading(1, QStringLiteral("Time"));
    logField->setHeading(2, QStringLiteral("Action"));

    exportLogButton =
        button<PushButton>(this, "exportLogButton", tabs, 2, {407, 585, 110, 40, "RB", 12}, "Export Log");
    exportLogButton->onAction = bindEvent(this, &mainWindow::exportLogButton_Action, exportLogButton);

    // The faceless controls go with the window: a reply or a tick after it has closed reaches
    // no handler.
    myUpdateSocket = new HTTPSecureSocket(this);
    myUpdateSocket->setObjectName(QStringLiteral("myUpdateSocket"));
    myUpdateSocket->Secure = false;
    myUpdateSocket->ConnectionType = 2;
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
    closingTimeRefreshTimer->onAction =
        bindEvent(this, &mainWindow::closingTimeRefreshTimer_Action, closingTimeRefreshTimer);
    closingTimeRefreshTimer->setPeriod(300000);
    closingTimeRefreshTimer->setMode(2);
}

void mainWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &mainWindow::_FileClose_Action));
    AddMenuHandler(QStringLiteral("ManageBid"), bindEvent(this, &mainWindow::_ManageBid_Action));
    AddMenuHandler(QStringLiteral("ManageDeleteAll"), bindEvent(this, &mainWindow::_ManageDeleteAll_Action));
    AddMenuHandler(QStringLiteral("ManageDeleteItem"),
                   bindEvent(this, &mainWindow::_ManageDeleteItem_Action));
    AddMenuHandler(QStringLiteral("ManageOpenItem"), bindEvent(this, &mainWindow::_ManageOpenItem_Action));
}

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
    a.AutoQuit = true;
    Window::Event_Open();
}

void mainWindow::Event_Close()
{
    app &a = getApp();
    if (a.auctionDB)
        a.auctionDB->Flush();
    a.mainWindowOpen = QStringLiteral("F");
    Window::Event_Close();
}

bool mainWindow::_FileClose_Action()
{
    getApp().mainWindowOpen = QStringLiteral("F");
    Close();
    return false;
}

bool mainWindow::_ManageBid_Action()
{
    const int row = auctionsBox->ListIndex();
    if (row < 0)
        return false;
    if (QPointer<newBidWindow> window = newWindow<newBidWindow>())
        window->showItem(auctionsBox->Cell(row, 0));
    return false;
}

bool mainWindow::_ManageOpenItem_Action()
{
    const int row = auctionsBox->ListIndex();
    if (row < 0)
        return false;
    presentSelectedID = auctionsBox->Cell(row, 0);
    newWindow<itemWindow>();
    return false;
}

bool mainWindow::_ManageDeleteItem_Action()
{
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
    if (width < mainWindowColumns::referenceWidth)
        choicesBox->setHeight(auctionsBox->Height());
    else
        choicesBox->setHeight(Height() - heightMargin);

    pendingSnipesBox->setColumnWidths(mainWindowColumns::scaled(mainWindowColumns::snipesBase, width));
    completedSnipesBox->setColumnWidths(mainWindowColumns::scaled(mainWindowColumns::snipesBase, width));
    bidGroupsBox->setColumnWidths(mainWindowColumns::scaled(mainWindowColumns::bidGroupsBase, width));
    searchesBox->setColumnWidths(mainWindowColumns::scaled(mainWindowColumns::searchesBase, width));
    logField->setColumnWidths(mainWindowColumns::scaled(mainWindowColumns::logBase, width));
    auctionsBox->setColumnWidths(
        mainWindowColumns::scaled(mainWindowColumns::auctionLayoutBase(getApp().columnFormat), width));
    Window::Event_Resized();
}
