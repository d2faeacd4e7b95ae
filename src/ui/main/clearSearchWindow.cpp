#include "ui/main/clearSearchWindow.h"

#include "core/app.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

void clearSearchWindow::clear()
{
    app &a = getApp();
    a.auctionDB->SqlExecute(QStringLiteral("delete from searchItems"));
    a.auctionDB->SqlExecute(QStringLiteral("delete from searches"));
    if (a.aliasMainWindow)
        a.aliasMainWindow->loadSearches();
}
