/*
 * Shows the stored results of one saved search and lets the user mark, delete, open or track them.
 * Event_Open takes the search from the main window's selected row, and showTable then lists its
 * unread results. The handlers that mark or delete change the database first and call showTable
 * afterwards, so the list goes back to unread results even after Show All. The others work on the
 * selected row, whose column 0 holds the item number.
 */
#include "ui/searches/viewSearchWindow.h"
#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/windowDesign.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/Text.h"
#include "platform/backgroundTaskHook.h"
#include "platform/bindEvent.h"
#include "site/openBrowserClass.h"
#include "sniping/awayFromFinalBids.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"
#include "ui/searches/clearViewSearchWindow.h"
#include "ui/searches/searchResultList.h"

void viewSearchWindow::Layout()
{
    windowDesign::applySettings(this, QStringLiteral("View Items"), 756, 471, {.menuBar = true});
}

void viewSearchWindow::CreateControls()
{
    _CreateControls0();
}

void viewSearchWindow::_CreateControls0()
{
    using namespace windowDesign;
    ListBox1 = list(this, "ListBox1", {28, 25, 700, 325}, 5, QString(), true);
    ListBox1->onDoubleClick = bindEvent(this, &viewSearchWindow::ListBox1_DoubleClick, ListBox1);
    using handler = void (viewSearchWindow::*)(PushButton *);
    // Gives each button the same size of 125 by 35 and binds its handler in one step; the button
    // has to exist before bindEvent can take it as the argument.
    const auto button = [this](const char *name, const char *caption, int left, int top, handler action) {
        auto *made = windowDesign::button(this, name, {left, top, 125, 35}, caption);
        made->onAction = bindEvent(this, action, made);
        return made;
    };
    deleteButton = button("deleteButton", "Delete", 28, 362, &viewSearchWindow::deleteButton_Action);
    openButton = button("openButton", "Open Browser", 28, 417, &viewSearchWindow::openButton_Action);
    trackerButton =
        button("trackerButton", "Add To Tracker", 215, 362, &viewSearchWindow::trackerButton_Action);
    showNewButton = button("showNewButton", "Show New", 217, 417, &viewSearchWindow::showNewButton_Action);
    markButton = button("markButton", "Mark Read", 405, 362, &viewSearchWindow::markButton_Action);
    showAllButton = button("showAllButton", "Show All ", 405, 417, &viewSearchWindow::showAllButton_Action);
    markAllButton = button("markAllButton", "Mark All", 595, 362, &viewSearchWindow::markAllButton_Action);
    unmarkAllButton =
        button("unmarkAllButton", "Unmark All", 595, 417, &viewSearchWindow::unmarkAllButton_Action);
}

void viewSearchWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &viewSearchWindow::_FileClose_Action));
    AddMenuHandler(QStringLiteral("ManageDeleteAll"),
                   bindEvent(this, &viewSearchWindow::_ManageDeleteAll_Action));
}

void viewSearchWindow::Event_EnableMenuItems()
{
    // The two items enabled here are the ones AddMenuHandlers binds.
    FileClose()->Enabled = true;
    ManageDeleteAll()->Enabled = true;
    Window::Event_EnableMenuItems();
}

void viewSearchWindow::Event_Open()
{
    // Comes before resizeScreen, which replaces the column widths set here; the other way round, a
    // narrow screen would get the full widths back.
    searchResultList::setUp(ListBox1);
    const app &a = getApp();
    if (a.aliasMainWindow) {
        const ListBox *searches = a.aliasMainWindow->searchesBox;
        // Column 4 of the main window's list holds the search ID. With no row selected, or no main
        // window, searchID keeps the value it had.
        if (searches->ListIndex() >= 0)
            searchID = searches->Cell(searches->ListIndex(), 4);
    }
    if (Window::screenWidth() < 1024)
        resizeScreen();
    // Runs after searchID is set, since that decides which rows are listed.
    showTable();
    Window::Event_Open();
}

bool viewSearchWindow::_FileClose_Action()
{
    Close();
    return false;
}

bool viewSearchWindow::_ManageDeleteAll_Action()
{
    // Nothing is deleted here: the confirming window is given the search and this window, and acts
    // on them itself.
    if (const QPointer<clearViewSearchWindow> confirm = newWindow<clearViewSearchWindow>())
        confirm->setParams(searchID, this);
    return false;
}

void viewSearchWindow::resizeScreen()
{
    // A button left out of this list would keep its full size and place while the window shrinks
    // around it.
    searchResultList::resizeScreen(this, ListBox1,
                                   {deleteButton, openButton, trackerButton, showNewButton, markButton,
                                    showAllButton, markAllButton, unmarkAllButton});
}

QString viewSearchWindow::selectedItem() const
{
    // Gives an empty string when no row is selected, so the handlers that change or open something
    // test the selection before they use it.
    return ListBox1->ListIndex() >= 0 ? ListBox1->Cell(ListBox1->ListIndex(), 0) : QString();
}

// The unread results of this search, in table order.
void viewSearchWindow::showTable()
{
    // When refillLater answers true, this fill is left off and the rows stay as they are; the
    // function handed over calls showTable again.
    if (awayFromFinalBids::refillLater(ListBox1, [this] { showTable(); }))
        return;
    // Emptied first, because showTable runs after every change and would otherwise add the same
    // results again.
    ListBox1->DeleteAllRows();
    ListBox1->setColumnCount(5);
    tblSearchItems &results = *getApp().auctionDB->mSearchItems;
    // Walks the same shared table as markRead, which is why markButton_Action lets that walk
    // finish before it calls showTable.
    for (bool onRow = results.FirstRecord(); onRow; onRow = results.NextRecord()) {
        // Both tests are needed: the table holds the results of all searches, and "N" marks those
        // not yet read.
        if (results.searchID->GetString() == searchID && results.newflag->GetString() == QLatin1String("N"))
            searchResultList::addRow(ListBox1, results.auctionID->GetString(), results.title->GetString(),
                                     results.price->GetString(), results.buyPrice->GetString(),
                                     results.endDate->GetString(), results.auctionStatus->GetString());
        backgroundTaskHook();
    }
}

void viewSearchWindow::showNewButton_Action(PushButton *)
{
    // Picks the same results as showTable, but through a select, so a missing cursor tells the
    // user and quits the program. It does not go through refillLater.
    searchResultList::fill(
        ListBox1,
        QStringLiteral("select ID, title, price, endDate, auctionStatus, auctionAction, "
                       "buyprice, newflag from searchItems where searchID = ? and newflag = 'N'"),
        {searchID}, QStringLiteral("(208) Error: The database is missing or corrupted."));
}

void viewSearchWindow::showAllButton_Action(PushButton *)
{
    // Has no test on newflag, so results already read are listed too.
    searchResultList::fill(ListBox1,
                           QStringLiteral("select ID, title, price, endDate, auctionStatus, auctionAction, "
                                          "buyprice from searchItems where searchID = ?"),
                           {searchID}, QStringLiteral("(209) Error: The database is missing or corrupted."));
}

void viewSearchWindow::markButton_Action(PushButton *)
{
    // markRead is given only the item number, not the search. Without a selection nothing is
    // marked, but the list is still filled again.
    if (ListBox1->ListIndex() >= 0)
        searchResultList::markRead(selectedItem());
    showTable();
}

// Every result of this search, whatever the list shows.
void viewSearchWindow::setAllFlags(const QString &flag)
{
    // The values are bound in the order of the question marks, the flag first and the search
    // second.
    getApp().auctionDB->SqlExecute(QStringLiteral("update searchItems set newflag = ? where searchID = ?"),
                                   {flag, searchID});
    showTable();
}

void viewSearchWindow::markAllButton_Action(PushButton *)
{
    // showTable lists only "N", so the list comes out empty after this.
    setAllFlags(QStringLiteral("S"));
}

void viewSearchWindow::unmarkAllButton_Action(PushButton *)
{
    // Brings every stored result of the search back into the list, those read earlier included.
    setAllFlags(QStringLiteral("N"));
}

void viewSearchWindow::deleteButton_Action(PushButton *)
{
    // The row is matched by its ID alone, so records with the same ID under another search go as
    // well.
    if (ListBox1->ListIndex() >= 0)
        getApp().auctionDB->SqlExecute(QStringLiteral("delete from searchItems where ID = ?"),
                                       {selectedItem()});
    showTable();
}

void viewSearchWindow::ListBox1_DoubleClick(ListBox *)
{
    if (ListBox1->ListIndex() >= 0)
        openBrowserClass().showURL(selectedItem());
}

void viewSearchWindow::openButton_Action(PushButton *)
{
    // Blanks are taken out of the item number, so "12 34" opens as "1234"; a double click passes
    // the cell's text on unchanged.
    if (ListBox1->ListIndex() >= 0)
        openBrowserClass().showURL(ReplaceAll(selectedItem(), QStringLiteral(" "), QString()));
}

void viewSearchWindow::trackerButton_Action(PushButton *)
{
    // Needs no test of the selection, since track returns by itself when no row is selected.
    searchResultList::track(ListBox1);
}
