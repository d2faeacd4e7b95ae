#include "ui/main/clearAllAuctionsConfirmWindow.h"

#include "core/app.h"
#include "sniping/afterFinalBids.h"
#include "sniping/awayFromFinalBids.h"
#include "store/auctionDatabase.h"
#include "ui/main/forgetAuctions.h"
#include "ui/main/mainWindow.h"

#include <QCoreApplication>

namespace
{
// Every tracked auction goes, and with it what only makes sense for a tracked auction: the
// folder entries and the snipes (Corvane never bids on an auction the user removed).
void clearAll()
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
} // namespace

// The deletes walk whole tables (tens of milliseconds for thousands of auctions): while a final
// bid is near they wait until it is out. The snipes of the tracked auctions go at once all the
// same, rows and live snipes, so that nothing run meanwhile arms one again.
void clearAllAuctionsConfirmWindow::clear()
{
    if (afterFinalBids::finalBidNear() && forgetSnipesOfTrackedAuctions().pendingGone) {
        if (mainWindow *shown = getApp().mainWindowIfOpen())
            shown->loadSnipes();
    }
    awayFromFinalBids::run(QCoreApplication::instance(), clearAll);
}
