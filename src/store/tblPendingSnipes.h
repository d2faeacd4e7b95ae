#pragma once
// Table "pendingSnipes". One row per snipe waiting for its bid moment.
#include "store/kit/VTable.h"

class tblPendingSnipes : public VTable
{
  public:
    tblPendingSnipes();

    VString *bidGroupID;
    VString *auctionID;
    VString *endingTime;
    VString *username;
    VString *price;
    VString *quantity;
    VString *difference;
};
