#include "ui/main/clearAllSnipesWindow.h"

#include "core/app.h"
#include "sniping/deletePendingSnipeClass.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

void clearAllSnipesWindow::clear()
{
    app &a = getApp();
    a.auctionDB->Transaction([&] {
        return a.auctionDB->SqlExecute(QStringLiteral("delete from pendingSnipes")) >= 0 &&
               a.auctionDB->SqlExecute(QStringLiteral("delete from BidGroupItems")) >= 0;
    });
    releaseWaitingSnipes();
    a.loadSnipeBids();
    if (a.aliasMainWindow)
        a.aliasMainWindow->loadSnipes();
}
