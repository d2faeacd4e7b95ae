#pragma once
#include <QString>

// Rewrites the stored row of one tracked auction from its freshly downloaded item page of
// the user's site.
class updateAuctionClass
{
  public:
    // The item number the last page gave; below 1 when it gave none.
    QString auctionID;

    void parseAuction(const QString &page);
};
