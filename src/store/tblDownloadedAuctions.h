#pragma once
// Table "downloadedAuctions". Part of every database file; nothing reads or writes it.
#include "store/kit/VTable.h"

class tblDownloadedAuctions : public VTable
{
  public:
    tblDownloadedAuctions();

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
    VString *category;
};
