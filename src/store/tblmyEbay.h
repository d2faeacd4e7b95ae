#pragma once
// Table "myEBay". The item numbers imported from the watch list, marked "W"; only "ID" and "eBayIdentifier"
// are used.
#include "store/kit/VTable.h"

class tblmyEbay : public VTable
{
  public:
    tblmyEbay();

    VString *auctionID;
    VString *buyPrice;
    VString *endDate;
    VString *highbidder;
    VString *price;
    VString *minimumBid;
    VString *myCurrency;
    VString *quantity;
    VString *title;
    VString *seller;
    VString *fixedPrice;
    VString *month;
    VString *day;
    VString *year;
    VString *time;
    VString *displayEndDate;
    VString *endingTime;
    VString *userDescription;
    VString *eBayIdentifier;
};
