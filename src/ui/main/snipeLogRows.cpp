/*
 * Splits an item's log at one rowid, that of its newest line that isn't a scheduling line: the
 * pending snipe's log lies after it, the completed snipes' log up to and including it. Any result
 * of SqlExecute from 0 up counts as success.
 */
#include "ui/main/snipeLogRows.h"

#include "core/app.h"
#include "store/auctionDatabase.h"

namespace
{
// The last log line of the item that is not a scheduling line; 0 when there is none.
const QString lastRunLine = QStringLiteral(
    "(select coalesce(max(rowid), 0) from snipeLogData where currentSnipeID = ? and description not like "
    "'Time set for bidding at %' and description not like 'Bid set for %')");
} // namespace

bool snipeLogRows::deletePendingLog(const QString &itemID)
{
    // The item is bound twice, for the delete and for the inner select. With run lines at rowids 5
    // and 6 and scheduling lines at 7 and 8, the boundary is 6 and 7 and 8 go; with scheduling
    // lines only it is 0 and all go.
    return getApp().auctionDB->SqlExecute(
               QStringLiteral("delete from snipeLogData where currentSnipeID = ? and rowid > ") + lastRunLine,
               {itemID, itemID}) >= 0;
}

bool snipeLogRows::deleteCompletedLog(const QString &itemID)
{
    auctionDatabase &db = *getApp().auctionDB;
    const Ref<VCursor> pending =
        db.SqlSelect(QStringLiteral("select auctionID from pendingSnipes where auctionID = ?"), {itemID});
    // Without knowing whether a snipe is pending nothing is deleted, as its lines could be lost.
    if (!pending)
        return false;
    if (pending->RecordCount() == 0)
        return db.SqlExecute(QStringLiteral("delete from snipeLogData where currentSnipeID = ?"), {itemID}) >=
               0;
    return db.SqlExecute(QStringLiteral("delete from snipeLogData where currentSnipeID = ? and rowid <= ") +
                             lastRunLine,
                         {itemID, itemID}) >= 0;
}
