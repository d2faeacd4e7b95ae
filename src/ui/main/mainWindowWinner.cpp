// The Bid Groups tab's "Winner": the page of the auction that won the group.
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "site/openBrowserClass.h"
#include "ui/main/mainWindow.h"
#include "ui/main/withoutBlanks.h"

void mainWindow::showWinnerButton_Action(BevelButton *button)
{
    const int row = bidGroupsBox->ListIndex();
    if (row >= 0 && bidGroupsBox->Cell(row, 4) == QLatin1String("Y"))
        openBrowserClass().showURL(withoutBlanks(bidGroupsBox->Cell(row, 3)));
}
