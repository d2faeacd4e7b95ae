#include "ui/main/clearAllAuctionsConfirmWindow.h"

#include "core/app.h"
#include "store/auctionDatabase.h"
#include "ui/main/forgetAuctions.h"
#include "ui/main/mainWindow.h"

// Every tracked auction goes, and with it what only makes sense for a tracked auction: the
// folder entries and the snipes (Corvane never bids on an auction the user removed).
void clearAllAuctionsConfirmWindow::clear()
{
    app &a = getApp();
    auctionDatabase &db = *a.auctionDB;
    QSet<QString> items;
    forgottenRows gone;
    const bool stored = db.Transaction([&] {
        const Ref<VCursor> auctions = db.SqlSelect(QStringLiteral("select ID from auctions"));
        if (!auctions)
            return false;
        for (bool more = auctions->RecordCount() > 0; more; more = auctions->NextRecord())
            items.insert(auctions->Field(QStringLiteral("ID"))->GetString());
        return db.SqlExecute(QStringLiteral("delete from auctions")) >= 0 &&
               db.SqlExecute(QStringLiteral("delete from myEBay")) >= 0 &&
               db.SqlExecute(QStringLiteral("delete from folderContents")) >= 0 &&
               (gone = forgetAuctionRows(items)).stored;
    });
    if (!stored)
        return;
    releaseForgottenAuctions(items, gone);
    if (mainWindow *shown = a.mainWindowIfOpen()) {
        if (gone.pendingGone)
            shown->loadSnipes();
        shown->showTable();
    }
}
