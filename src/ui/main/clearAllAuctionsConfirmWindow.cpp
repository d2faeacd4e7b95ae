#include "ui/main/clearAllAuctionsConfirmWindow.h"

#include "core/app.h"
#include "store/auctionDatabase.h"
#include "ui/main/forgetAuctions.h"
#include "ui/main/mainWindow.h"

void clearAllAuctionsConfirmWindow::clear()
{
    app &a = getApp();
    QSet<QString> items;
    const Ref<VCursor> auctions = a.auctionDB->SqlSelect(QStringLiteral("select ID from auctions"));
    for (bool more = auctions && auctions->RecordCount() > 0; more; more = auctions->NextRecord())
        items.insert(auctions->Field(QStringLiteral("ID"))->GetString());
    a.auctionDB->SqlExecute(QStringLiteral("delete from auctions"));
    a.auctionDB->SqlExecute(QStringLiteral("delete from myEBay"));
    const bool pendingGone = forgetAuctions(items);
    if (a.mainWindowOpen == QLatin1String("T") && a.aliasMainWindow) {
        if (pendingGone)
            a.aliasMainWindow->loadSnipes();
        a.aliasMainWindow->showTable();
    }
}
