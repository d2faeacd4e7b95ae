// The buttons of the Bid Groups and Snipes tabs that open windows on the selected record, and
// the delete of a completed snipe.
#include "core/app.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "site/openBrowserClass.h"
#include "store/auctionDatabase.h"
#include "ui/main/inOneTransaction.h"
#include "ui/main/mainWindow.h"
#include "ui/main/withoutBlanks.h"
#include "ui/organise/editBidGroupWindow.h"
#include "ui/organise/viewPendingSnipesWindow.h"
#include "ui/snipes/editSnipeWindow.h"
#include "ui/snipes/viewItemSnipeWindow.h"

void mainWindow::showWinnerButton_Action(BevelButton *button)
{
    const int row = bidGroupsBox->ListIndex();
    if (row >= 0 && bidGroupsBox->Cell(row, 4) == QLatin1String("Y"))
        openBrowserClass().showURL(withoutBlanks(bidGroupsBox->Cell(row, 3)));
}

namespace
{
// A new window on the bid group of the selected row, handed its number as the list shows it.
template <class W> void openOnGroup(ListBox *groups)
{
    const int row = groups->ListIndex();
    if (row < 0)
        return;
    if (QPointer<W> window = newWindow<W>()) {
        window->loadID(groups->Cell(row, 0));
        if (window)
            window->showItem();
    }
}
} // namespace

void mainWindow::showBidGroupAuctionsButton_Action(BevelButton *button)
{
    openOnGroup<viewPendingSnipesWindow>(bidGroupsBox);
}

void mainWindow::bidGroupsEditButton_Action(BevelButton *button)
{
    openOnGroup<editBidGroupWindow>(bidGroupsBox);
}

void mainWindow::pendingSnipesBox_DoubleClick(ListBox *list)
{
    const int row = pendingSnipesBox->ListIndex();
    if (row < 0)
        return;
    if (QPointer<editSnipeWindow> window = newWindow<editSnipeWindow>())
        window->setParams(pendingSnipesBox->Cell(row, 0), pendingSnipesBox->Cell(row, 4),
                          pendingSnipesBox->Cell(row, 8));
}

void mainWindow::editSnipesButton_Action(PushButton *button)
{
    pendingSnipesBox_DoubleClick(pendingSnipesBox);
}

void mainWindow::completedSnipesBox_DoubleClick(ListBox *list)
{
    const int row = completedSnipesBox->ListIndex();
    if (row < 0)
        return;
    presentSelectedID = completedSnipesBox->Cell(row, 0);
    newWindow<viewItemSnipeWindow>();
}

void mainWindow::viewSnipesButton_Action(PushButton *button)
{
    completedSnipesBox_DoubleClick(completedSnipesBox);
}

// Every completed snipe of the item goes with its log; its pending snipe, auction and bid-group
// entry stay.
void mainWindow::deleteClosedSnipesButton_Action(PushButton *button)
{
    const int row = completedSnipesBox->ListIndex();
    if (row >= 0) {
        auctionDatabase &db = *getApp().auctionDB;
        const QString item = completedSnipesBox->Cell(row, 0);
        inOneTransaction(db, [&] {
            return db.SqlExecute(QStringLiteral("delete from completedSnipes where auctionID = ?"), {item}) >=
                       0 &&
                   db.SqlExecute(QStringLiteral("delete from snipeLogData where currentSnipeID = ?"),
                                 {item}) >= 0;
        });
    }
    loadCompletedSnipes();
}
