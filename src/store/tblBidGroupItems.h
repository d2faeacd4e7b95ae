#pragma once
// Table "BidGroupItems". The auctions of each bid group: "O" while waiting their turn, "C" once sniped.
#include "store/kit/VTable.h"

class tblBidGroupItems : public VTable
{
  public:
    tblBidGroupItems();

    VString *bidGroupID;
    VString *auctionID;
    VString *endingTime;
    VString *username;
    VString *auctionStatus;
};
