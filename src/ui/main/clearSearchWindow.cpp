/*
 * Deletes the search items and the searches in one transaction, so that neither goes without the
 * other, and refills the list only after success.
 */
#include "ui/main/clearSearchWindow.h"

#include "core/app.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

void clearSearchWindow::clear()
{
    app &a = getApp();
    auctionDatabase &db = *a.auctionDB;
    const bool stored = db.Transaction([&db] {
        return db.SqlExecute(QStringLiteral("delete from searchItems")) >= 0 &&
               db.SqlExecute(QStringLiteral("delete from searches")) >= 0;
    });
    if (stored && a.aliasMainWindow)
        a.aliasMainWindow->loadSearches();
}
