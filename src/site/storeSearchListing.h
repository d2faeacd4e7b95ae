#pragma once
#include "site/searchListing.h"
#include "site/searchStoreRules.h"

// Stores one listing as a searchItems row: the row with its item number is refreshed, or a
// new row is added with the search's tracker flag and id. False when the database gave no
// cursor: the page must not be read further.
bool storeSearchListing(searchListing listing, const QString &auctionAction, const QString &searchID,
                        const searchStoreRules &rules);
