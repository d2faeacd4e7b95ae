#pragma once
// Table "bidGroups". One row per bid group: one bid and one lead time for several auctions, of which one is
// to be won.
#include "store/kit/VTable.h"

class tblBidGroups : public VTable
{
  public:
    tblBidGroups();
    // One more than the greatest group number, compared as numbers; "1" for the first group.
    QString newGroupID() const;

    VString *difference;
    VString *groupID;
    VString *description;
    VString *price;
    VString *winner;
    VString *hasWinner;
    VString *username;
};
