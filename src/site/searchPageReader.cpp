#include "site/searchPageReader.h"
#include "site/storeSearchListing.h"

bool searchPageReader::storeListings(const QString &auctionAction, const QString &searchID)
{
    const qsizetype stored = storeSearchListings(listings, auctionAction, searchID, rules);
    if (stored == listings.size())
        return true;
    // The counts say how far the page got, as they would had it stopped reading there.
    i -= int(listings.size() - stored);
    s = int(stored);
    return false;
}

QString searchPageReader::parseSearch(const QString &page, const QString &total, const QString &auctionAction,
                                      const QString &searchID, int count)
{
    Q_UNUSED(total)
    const QString announced = readSearch(page, count);
    storeListings(auctionAction, searchID);
    return announced;
}
