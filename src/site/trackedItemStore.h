#pragma once
// Stores one downloaded item page as its row of "auctions", for the tracker window and the
// watch-list import: the row with the page's item number is updated, or a new row is added.
#include <QString>

struct itemRecord;

// Which fields a page may write: an item page of the user's site writes the seller, the
// fixed-price flag and the minimum bid too; an eBay Motors page only the listing's state.
enum class trackedItemFields { itemPage, motorsPage };

// noDatabase: the table could not be read; notStored: the write failed. Neither wrote anything.
enum class trackedItemOutcome { updated, inserted, noDatabase, notStored };

trackedItemOutcome storeTrackedItem(const itemRecord &reader, const QString &minimumBid,
                                    const QString &currency, trackedItemFields fields);

// The high bidder as stored: "Fixed price" for a fixed-price listing.
QString storedHighBidder(const itemRecord &reader);
