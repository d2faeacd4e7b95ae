// The main window's buttons that open the bid group and folder windows.
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "ui/main/mainWindow.h"
#include "ui/organise/addFolderWindow.h"
#include "ui/organise/addItemToFolderWindow.h"
#include "ui/organise/editBidGroupWindow.h"
#include "ui/organise/viewPendingSnipesWindow.h"

namespace
{
// Opens a window on the bid group of the selected row; nothing while no row is selected.
template <class W> void openOnSelectedGroup(ListBox *groups)
{
    const int row = groups->ListIndex();
    if (row < 0)
        return;
    const QPointer<W> window = newWindow<W>();
    if (!window)
        return;
    window->loadID(groups->Cell(row, 0));
    window->showItem();
}
} // namespace

void mainWindow::bidGroupsEditButton_Action(BevelButton *)
{
    openOnSelectedGroup<editBidGroupWindow>(bidGroupsBox);
}

void mainWindow::showBidGroupAuctionsButton_Action(BevelButton *)
{
    openOnSelectedGroup<viewPendingSnipesWindow>(bidGroupsBox);
}

void mainWindow::newFolderButton_Action(PushButton *)
{
    newWindow<addFolderWindow>();
}

void mainWindow::newFolderButton1_Action(PushButton *)
{
    newWindow<addFolderWindow>();
}

void mainWindow::addToFolderButton_Action(PushButton *)
{
    if (auctionsBox->ListIndex() >= 0)
        newWindow<addItemToFolderWindow>();
}
