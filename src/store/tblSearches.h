#pragma once
// Table "searches". One row per saved search, numbered from 1.
#include "store/kit/VTable.h"

class tblSearches : public VTable
{
  public:
    tblSearches();
    // One more than the greatest search number, compared as numbers; "1" for the first search.
    QString newSearchID() const;

    VString *category;
    VString *endPrice;
    VString *auctionID;
    VString *keywords;
    VString *startPrice;
    VString *tracker;
};
