// The buttons of the Auctions tab: delete an auction or remove it from a folder, and open the
// windows that act on the selected auction.
#include "core/app.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/PushButton.h"
#include "sniping/bidMarks.h"
#include "sniping/biddingClass.h"
#include "sniping/removedSnipes.h"
#include "store/auctionDatabase.h"
#include "ui/main/forgetAuctions.h"
#include "ui/main/mainWindow.h"
#include "ui/main/withoutBlanks.h"
#include "ui/snipes/itemWindow.h"
#include "ui/snipes/newBidWindow.h"

namespace
{
constexpr int completedSnipesView = 5;
constexpr int lastFixedView = 6;
} // namespace

void mainWindow::deleteButton_Action(PushButton *button)
{
    i = auctionsBox->ListIndex();
    if (i < 0)
        return;
    const QString item = withoutBlanks(auctionsBox->Cell(i, 0));
    if (deleteButtonFunction != 0)
        removeFromFolder(item);
    else
        deleteAuction(item);
}

// Takes the auction out of the folder shown; it stays tracked and in its other folders.
void mainWindow::removeFromFolder(const QString &item)
{
    // The mode outlives the folder row when the view list is refilled: no folder, nothing to do.
    const int view = choicesBox->ListIndex();
    if (view <= lastFixedView)
        return;
    const QString folder = choicesBox->Cell(view, 1);
    const qint64 removed = getApp().auctionDB->SqlExecute(
        QStringLiteral("delete from folderContents where folderID = ? and ID = ?"), {folder, item});
    if (removed > 0)
        showFolderID(folder);
    else
        MsgBox(QStringLiteral("(159) Error - Unable to remove item from folder."));
}

// The auction and everything that hangs on it go together: every row of its number, its folder
// entries, completed snipes and log, and its pending snipe with its live snipe. A snipe whose final
// bid may already have reached the site runs on to its outcome, and its record stays.
void mainWindow::deleteAuction(const QString &item)
{
    app &a = getApp();
    auctionDatabase &db = *a.auctionDB;
    const QSet<QString> items{item};
    // Let go of first, at the click: what a started snipe stores on its way out goes with the rest.
    const bool hadSnipe =
        a.anyLiveSnipe([&](const Ref<biddingClass> &snipe) { return snipe->currentSnipeID == item; });
    const bool recordStays = !removedSnipes::letGoOfItems(items).isEmpty();
    forgottenRows gone;
    qint64 completed = 0;
    const bool stored = db.Transaction([&] {
        if (db.SqlExecute(QStringLiteral("delete from auctions where ID = ?"), {item}) < 0 ||
            db.SqlExecute(QStringLiteral("delete from folderContents where ID = ?"), {item}) < 0)
            return false;
        if (!recordStays) {
            completed =
                db.SqlExecute(QStringLiteral("delete from completedSnipes where auctionID = ?"), {item});
            if (completed < 0 ||
                db.SqlExecute(QStringLiteral("delete from snipeLogData where currentSnipeID = ?"), {item}) <
                    0)
                return false;
        }
        return (gone = forgetAuctionRows(items)).stored;
    });
    if (stored) {
        if (!recordStays)
            bidMarks::forgetItem(item);
        groupsMoveOn(gone);
        if (completed > 0)
            loadCompletedSnipes();
        if (gone.pendingGone)
            loadSnipes();
    } else {
        tellAuctionNotDeleted(hadSnipe);
    }
    showTable();
}

void mainWindow::openItemButton_Action(PushButton *button)
{
    _ManageOpenItem_Action();
}

void mainWindow::newSnipeButton_Action(PushButton *button)
{
    const int row = auctionsBox->ListIndex();
    if (row < 0)
        return;
    // A completed snipe's auction has ended; folders hold auctions in any state and are let through.
    if (choicesBox->ListIndex() == completedSnipesView) {
        MsgBox(QStringLiteral("(160) Error - The selected auction has already closed."));
        return;
    }
    if (QPointer<newBidWindow> window = newWindow<newBidWindow>())
        window->showItem(auctionsBox->Cell(row, 0));
}
