#pragma once
#include "site/searchListing.h"
#include "site/searchStoreRules.h"

#include <QList>

// The listing's texts as they are stored: the title without the page's markup and entities, the
// prices without no-break spaces, and the time text of a new row. A function of the texts alone.
searchListing cleanedListing(searchListing listing, const searchStoreRules &rules);

// Stores one cleaned listing as a searchItems row: the row with its item number is refreshed, or a
// new row is added with the search's tracker flag and id. False when the database gave no
// cursor: the page must not be stored further.
bool storeSearchListing(const searchListing &listing, const QString &auctionAction, const QString &searchID,
                        const searchStoreRules &rules);

// A page's cleaned listings in order, as one write: one commit per page instead of one per listing
// keeps a page well inside its time on a busy disk. The number of listings stored: fewer than all
// when the database gave no cursor; then the rows stored so far are kept, the rules' message is
// shown and the application quits.
qsizetype storeSearchListings(const QList<searchListing> &listings, const QString &auctionAction,
                              const QString &searchID, const searchStoreRules &rules);
