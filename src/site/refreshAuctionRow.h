#pragma once
#include <QString>

struct itemRecord;

// Rewrites the item fields of the tracked auction whose ID is the record's item number (the
// first such row) from a freshly read item record; the user's notes and the other fields of
// the row stay. `currency` is the reader's currency, or nullptr to keep the stored one.
// True when a row was written.
bool refreshAuctionRow(const itemRecord &record, const QString *currency);
