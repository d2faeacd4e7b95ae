#pragma once
// Table "searchItems". One row per search result item, with the flags the search runs keep on it.
#include "store/kit/VTable.h"

class tblSearchItems : public VTable
{
  public:
    tblSearchItems();

    VString *auctionAction;
    VString *endDate;
    VString *auctionID;
    VString *price;
    VString *searchID;
    VString *title;
    VString *buyPrice;
    VString *auctionStatus;
    VString *newflag;
};
