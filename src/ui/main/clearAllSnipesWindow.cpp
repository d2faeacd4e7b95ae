#include "ui/main/clearAllSnipesWindow.h"

#include "core/app.h"
#include "platform/backgroundTaskHook.h"
#include "sniping/biddingClass.h"
#include "sniping/removedSnipes.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

void clearAllSnipesWindow::clear()
{
    app &a = getApp();
    auctionDatabase &db = *a.auctionDB;
    const bool stored = db.Transaction([&db] {
        return db.SqlExecute(QStringLiteral("delete from pendingSnipes")) >= 0 &&
               db.SqlExecute(QStringLiteral("delete from bidGroupItems")) >= 0;
    });
    if (!stored)
        return;
    // Only snipes that have not started: a started one has left its pending row and runs to its
    // end, so its bid and outcome are never lost.
    removedSnipes::letGo([](const biddingClass &snipe) { return !snipe.hasStarted(); });
    a.loadSnipeBids();
    if (a.aliasMainWindow)
        a.aliasMainWindow->loadSnipes();
}
