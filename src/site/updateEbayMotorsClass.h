#pragma once
#include <QString>

struct itemPageRead;

// Rewrites the stored row of one tracked auction from its freshly downloaded eBay Motors
// item page, as its reader read it (readItemPage, itemPageKind::motors); the stored currency
// stays.
class updateEbayMotorsClass
{
  public:
    void parseAuction(const itemPageRead &page);
};
