#pragma once
// The snipe log of one item holds the log of each of its snipes in turn. A pending snipe that
// has not started has written only its scheduling lines ("Time set for bidding at …", "Bid set
// for …"), the last run of the item's log; everything before them belongs to the item's earlier
// snipes, whose completed rows keep it.
#include <QString>

namespace snipeLogRows
{
// Deletes the log of the item's pending snipe; false when the delete failed.
bool deletePendingLog(const QString &itemID);
// Deletes the log of the item's completed snipes, and keeps that of its pending snipe when it
// has one; false when the delete failed.
bool deleteCompletedLog(const QString &itemID);
} // namespace snipeLogRows
