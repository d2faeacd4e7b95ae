/*
 * Shows the search results whose newflag is 'N' and acts on the selected row. Event_Open prepares
 * the list and fills it through showTable, which also serves as the refill after marking and after
 * the clear dialog. Column 0 supplies the value that the open and mark actions pass on. Marking
 * writes to the database first and refills afterwards, so the list itself is not edited.
 */
#include "ui/searches/newSearchWindow.h"
#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/windowDesign.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/bindEvent.h"
#include "site/openBrowserClass.h"
#include "sniping/awayFromFinalBids.h"
#include "store/auctionDatabase.h"
#include "ui/searches/clearNewSearchWindow.h"
#include "ui/searches/searchResultList.h"

void newSearchWindow::Layout()
{
    windowDesign::applySettings(this, QStringLiteral("New Items"), 750, 415, {.menuBar = true});
}

void newSearchWindow::CreateControls()
{
    _CreateControls0();
}

void newSearchWindow::_CreateControls0()
{
    using namespace windowDesign;
    ListBox1 = list(this, "ListBox1", {28, 25, 700, 325}, 5, QString(), true);
    ListBox1->onDoubleClick = bindEvent(this, &newSearchWindow::ListBox1_DoubleClick, ListBox1);
    // Inside this lambda the plain name button would mean the lambda itself, so the helper is
    // called with its namespace.
    const auto button = [this](const char *name, const char *caption, int left) {
        return windowDesign::button(this, name, {left, 360, 125, 35}, caption);
    };
    openButton = button("openButton", "Open Browser", 35);
    trackerButton = button("trackerButton", "Add To Tracker", 215);
    markButton = button("markButton", "Mark Read", 405);
    markAllButton = button("markAllButton", "Mark All", 595);
    openButton->onAction = bindEvent(this, &newSearchWindow::openButton_Action, openButton);
    trackerButton->onAction = bindEvent(this, &newSearchWindow::trackerButton_Action, trackerButton);
    markButton->onAction = bindEvent(this, &newSearchWindow::markButton_Action, markButton);
    markAllButton->onAction = bindEvent(this, &newSearchWindow::markAllButton_Action, markAllButton);
}

void newSearchWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &newSearchWindow::_FileClose_Action));
    AddMenuHandler(QStringLiteral("ManageDeleteAll"),
                   bindEvent(this, &newSearchWindow::_ManageDeleteAll_Action));
}

void newSearchWindow::Event_Open()
{
    // The list is set up and, on screens narrower than 1024, resized before showTable puts rows
    // into it.
    searchResultList::setUp(ListBox1);
    if (Window::screenWidth() < 1024)
        resizeScreen();
    showTable();
    Window::Event_Open();
}

void newSearchWindow::Event_Close()
{
    // modifySearchWindow reads this flag: with anything but "F" and a window on record, it brings
    // that window to the front and opens no new one.
    getApp().newSearchWindowOpen = QStringLiteral("F");
    Window::Event_Close();
}

void newSearchWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    ManageDeleteAll()->Enabled = true;
    Window::Event_EnableMenuItems();
}

bool newSearchWindow::_FileClose_Action()
{
    Close();
    return false;
}

bool newSearchWindow::_ManageDeleteAll_Action()
{
    // Only opens the question; the deletion and the refill happen in that dialog's "Yes" action.
    newWindow<clearNewSearchWindow>();
    return false;
}

void newSearchWindow::showTable()
{
    // True means the refill has been put off, so nothing is read now. The callback is showTable
    // itself, which makes the same check again when it runs.
    if (awayFromFinalBids::refillLater(ListBox1, [this] { showTable(); }))
        return;
    searchResultList::fill(
        ListBox1,
        QStringLiteral("select ID, title, price, endDate, auctionStatus, buyPrice, newflag "
                       "from searchItems where newflag = 'N'"),
        {}, QStringLiteral("(106) Error: The database is missing or corrupted."));
}

void newSearchWindow::resizeScreen()
{
    searchResultList::resizeScreen(this, ListBox1, {openButton, trackerButton, markButton, markAllButton});
}

void newSearchWindow::ListBox1_DoubleClick(ListBox *)
{
    // The double click acts on the list's selected row, as the button does, and does nothing
    // without a selection.
    openButton_Action(openButton);
}

void newSearchWindow::openButton_Action(PushButton *)
{
    if (ListBox1->ListIndex() >= 0)
        openBrowserClass().showURL(ListBox1->Cell(ListBox1->ListIndex(), 0));
}

void newSearchWindow::trackerButton_Action(PushButton *)
{
    searchResultList::track(ListBox1);
}

void newSearchWindow::markButton_Action(PushButton *)
{
    if (ListBox1->ListIndex() >= 0)
        searchResultList::markRead(ListBox1->Cell(ListBox1->ListIndex(), 0));
    // Runs without a selection too, and then simply reads the list afresh.
    showTable();
}

void newSearchWindow::markAllButton_Action(PushButton *)
{
    // There is no where clause: results at every newflag value become 'H'. As showTable selects
    // only 'N', the refill then finds no rows unless new ones have been stored meanwhile.
    getApp().auctionDB->SqlExecute(QStringLiteral("update searchItems set newflag = 'H'"));
    showTable();
}
