#pragma once
// Stores an item read from its page as a tracked auction: the row with its item number is
// updated, or a new row is added. Used by the add auction window.
#include <QString>

struct itemRecord;

enum class storedAuction { updated, inserted, noDatabase, notStored };

// On noDatabase nothing was written; the caller shows its message and quits. On notStored the
// write failed: the caller says so and goes on.
storedAuction storeAuctionRow(const itemRecord &item, const QString &minimumBid, const QString &currency);
