/*
 * Walks the shared pending table from its first record and stops at the first match.
 */
#include "ui/snipes/snipeBidSuffix.h"

#include "core/app.h"
#include "platform/backgroundTaskHook.h"
#include "store/auctionDatabase.h"

QString snipeBidSuffix(const QString &itemID)
{
    app &a = getApp();
    if (!a.auctionDB)
        return QString();
    tblPendingSnipes &pending = *a.auctionDB->mPendingSnipes;
    for (bool onRow = pending.FirstRecord(); onRow; onRow = pending.NextRecord()) {
        backgroundTaskHook();
        // A stored price of 12.50 gives " (snipe bid set at $ 12.50)"; the price text goes in
        // unformatted.
        if (pending.auctionID->GetString() == itemID)
            return QStringLiteral(" (snipe bid set at $ ") + pending.price->GetString() + QStringLiteral(")");
    }
    return QString();
}
