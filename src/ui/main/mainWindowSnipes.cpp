// The main window's list of completed snipes, the snipe steps added to its log list, and the
// commands on its list of pending snipes: delete and edit.
#include "ui/main/mainWindow.h"

#include "core/app.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/PushButton.h"
#include "sniping/removedSnipes.h"
#include "store/auctionDatabase.h"
#include "ui/main/snipeListRows.h"
#include "ui/main/snipeLogRows.h"
#include "ui/snipes/editSnipeWindow.h"

void mainWindow::loadCompletedSnipes()
{
    if (refillLater(completedSnipesBox, [this] { loadCompletedSnipes(); }))
        return;
    const ListBox::Refill refill(completedSnipesBox);
    snipeListRows::prepare(completedSnipesBox);
    if (!getApp().auctionDB) {
        MsgBox(QStringLiteral("(175) Error - The database is missing or corrupted."));
        return;
    }
    snipeListRows::fill(completedSnipesBox, QStringLiteral("completedSnipes"));
}

void mainWindow::addLogRow(const QString &itemID, const QString &time, const QString &message)
{
    logField->AddRow(QString());
    const int row = logField->LastIndex();
    logField->setCell(row, 0, itemID);
    logField->setCell(row, 1, time);
    logField->setCell(row, 2, message);
}

void mainWindow::deleteASnipe()
{
    const int row = pendingSnipesBox->ListIndex();
    if (row >= 0) {
        const QString item = pendingSnipesBox->Cell(row, 0);
        // The log of the item's earlier snipes stays with their completed rows. A bid group's
        // snipe deleted takes the auction out of its group.
        removedSnipes::deletePendingSnipes(item, QString(),
                                           [&] { return snipeLogRows::deletePendingLog(item); });
    }
    loadSnipes();
    showTable();
}

void mainWindow::editSnipesButton_Action(PushButton *button)
{
    pendingSnipesBox_DoubleClick(pendingSnipesBox);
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
