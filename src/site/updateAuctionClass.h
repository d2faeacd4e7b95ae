#pragma once
#include <QString>

struct itemPageRead;

// Rewrites the stored row of one tracked auction from its freshly downloaded item page of
// the user's site, as its reader read it (readItemPage, itemPageKind::site).
class updateAuctionClass
{
  public:
    // The item number the last page gave; below 1 when it gave none.
    QString auctionID;
    // Whether the last page was written into a row of its item.
    bool rowWritten = false;

    void parseAuction(const itemPageRead &page);
};
