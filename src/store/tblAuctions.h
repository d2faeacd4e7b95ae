#pragma once
// Table "auctions". One row per tracked auction, found by its item number in "ID" (the writers keep it
// unique).
#include "store/kit/VTable.h"

class tblAuctions : public VTable
{
  public:
    tblAuctions();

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
    VString *dontUpdateAuction;
};
