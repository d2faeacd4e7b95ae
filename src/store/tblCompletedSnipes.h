#pragma once
// Table "completedSnipes". One row per snipe that has started, with its outcome code in "result".
#include "store/kit/VTable.h"

class tblCompletedSnipes : public VTable
{
  public:
    tblCompletedSnipes();

    VString *auctionID;
    VString *price;
    VString *quantity;
    VString *endingTime;
    VString *difference;
    VString *bidGroupID;
    VString *username;
    VString *startOfBidTime;
    VString *endOfBidTime;
    VString *result;
};
