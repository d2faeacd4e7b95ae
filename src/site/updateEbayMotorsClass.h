#pragma once
#include <QString>

// Rewrites the stored row of one tracked auction from its freshly downloaded eBay Motors
// item page; the stored currency stays.
class updateEbayMotorsClass
{
  public:
    void parseAuction(const QString &page);
};
