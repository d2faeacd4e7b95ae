/*
 * Fills a four-column list with the auctions of one bid group and acts on the selected row. loadID
 * stores the group's id and showItem then reads the group's entries, looking up title and end date
 * for each, so loadID has to come first. View and Delete take the auction id from column 0 of the
 * selected row. Delete removes the entry from the database and then runs showItem again, so the
 * list is rebuilt from what is stored and not edited in place.
 */
#include "viewPendingSnipesWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/windowDesign.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/PushButton.h"
#include "platform/Text.h"
#include "platform/backgroundTaskHook.h"
#include "platform/bindEvent.h"
#include "site/openBrowserClass.h"
#include "sniping/removedSnipes.h"
#include "store/auctionDatabase.h"

namespace
{
// Callers return right after this, since the cursor they were about to read is null.
void quitWith(const char *message)
{
    MsgBox(QString::fromLatin1(message));
    getApp().Quit();
}
} // namespace

void viewPendingSnipesWindow::Layout()
{
    windowDesign::applySettings(this, "Pending Snipes", 623, 440, {.resizable = true, .menuBar = true});
}

void viewPendingSnipesWindow::CreateControls()
{
    _CreateControls0();
}

void viewPendingSnipesWindow::_CreateControls0()
{
    using namespace windowDesign;
    auctionsBox = list(this, "auctionsBox", {20, 14, 588, 374, -1, "LR"}, 4);
    viewButton = button(this, "viewButton", {20, 400, 69, 20}, "View");
    viewButton->onAction = bindEvent(this, &viewPendingSnipesWindow::viewButton_Action, viewButton);
    deleteButton = button(this, "deleteButton", {106, 400, 69, 20}, "Delete");
    deleteButton->onAction = bindEvent(this, &viewPendingSnipesWindow::deleteButton_Action, deleteButton);
}

void viewPendingSnipesWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &viewPendingSnipesWindow::_FileClose_Action));
}

void viewPendingSnipesWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    Window::Event_EnableMenuItems();
}

bool viewPendingSnipesWindow::_FileClose_Action()
{
    // False leaves the command unclaimed, so it can still be passed on after this window has
    // closed.
    Close();
    return false;
}

void viewPendingSnipesWindow::loadID(const QString &id)
{
    bidgroupID = id;
}

void viewPendingSnipesWindow::showItem()
{
    // Having no database gives the same null as a failed select, so the one check below handles
    // both.
    auctionDatabase *db = getApp().auctionDB.get();
    const Ref<VCursor> items =
        db ? db->SqlSelect(
                 QStringLiteral("select auctionID, auctionStatus from BidGroupItems where bidGroupID = ?"),
                 {bidgroupID})
           : nullptr;
    if (!items) {
        quitWith("(211) Error: The database is missing or corrupted.");
        return;
    }
    auctionsBox->DeleteAllRows();
    // RecordCount guards the first pass: a group without entries leaves the list empty, and no
    // field is read without a row.
    for (bool row = items->RecordCount() > 0; row; row = items->NextRecord()) {
        const QString item = items->Field(QStringLiteral("auctionID"))->GetString();
        auctionsBox->AddRow(item);
        const int added = auctionsBox->LastIndex();
        const Ref<VCursor> auction =
            db->SqlSelect(QStringLiteral("select title, endDate from auctions where ID = ?"), {item});
        if (!auction) {
            quitWith("(212) Error: The database is missing or corrupted.");
            return;
        }
        // An entry whose auction has no row in auctions is still listed, with its id and state but
        // without title and end date.
        if (auction->RecordCount() > 0) {
            auctionsBox->setCell(added, 1, auction->Field(QStringLiteral("title"))->GetString());
            auctionsBox->setCell(added, 2, auction->Field(QStringLiteral("endDate"))->GetString());
        }
        // Closed once its snipe started or it left the schedule; "L" once its winner check found it lost.
        const QString status = items->Field(QStringLiteral("auctionStatus"))->GetString();
        // Whatever is neither "C" nor "L" shows as Open, an empty status included.
        const bool closed = status == QLatin1String("C") || status == QLatin1String("L");
        auctionsBox->setCell(added, 3, closed ? QStringLiteral("Closed") : QStringLiteral("Open"));
        backgroundTaskHook();
    }
}

void viewPendingSnipesWindow::viewButton_Action(PushButton *)
{
    const int row = auctionsBox->ListIndex();
    if (row < 0)
        return;
    openBrowserClass().showURL(ReplaceAll(auctionsBox->Cell(row, 0), QStringLiteral(" "), QString()));
}

void viewPendingSnipesWindow::deleteButton_Action(PushButton *)
{
    const int row = auctionsBox->ListIndex();
    if (row < 0)
        return;
    app &a = getApp();
    // Spaces are stripped so that the id matches the stored one: "123 456" becomes "123456".
    const QString item = ReplaceAll(auctionsBox->Cell(row, 0), QStringLiteral(" "), QString());
    // Looked up again by group and auction, because the list shows only what the last showItem
    // read and the entry may have gone since.
    const Ref<VCursor> entry =
        a.auctionDB ? a.auctionDB->SqlSelect(QStringLiteral("select auctionID from BidGroupItems "
                                                            "where bidGroupID = ? and auctionID = ?"),
                                             {bidgroupID, item})
                    : nullptr;
    if (!entry) {
        quitWith("(210 Error: The database is missing or corrupted.");
        return;
    }
    // If the entry is already gone, nothing is deleted and no snipe is touched; the refill below
    // drops the stale row.
    if (entry->RecordCount() > 0 && entry->DeleteRecord()) {
        backgroundTaskHook();
        // Out of the group once no open entry of it is left: the group's snipe on it goes now, at
        // the click, and the auction is never bid on for the group.
        const Ref<VCursor> left = a.auctionDB->SqlSelect(
            QStringLiteral("select auctionID from BidGroupItems where bidGroupID = ? and auctionID = ? and "
                           "auctionStatus = 'O'"),
            {bidgroupID, item});
        // If the group holds the auction in two entries at 'O', deleting one leaves a count of 1
        // and the snipes stay; deleting the other gives 0 and they go. A failed select gives null
        // and leaves them as well.
        if (left && left->RecordCount() == 0)
            removedSnipes::deletePendingSnipes(item, bidgroupID);
    }
    // Once the application is quitting, a refill would only query again and could raise a second
    // message.
    if (a.Quitting())
        return;
    showItem();
}
