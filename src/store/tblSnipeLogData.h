#pragma once
// Table "snipeLogData". The snipe log: one row per logged step. Cookies and bid-form keys are never stored
// here.
#include "store/kit/VTable.h"

class tblSnipeLogData : public VTable
{
  public:
    tblSnipeLogData();

    VString *action;
    VString *cookies;
    VString *currentSnipeDifference;
    VString *currentSnipeGroup;
    VString *currentSnipeID;
    VString *currentSnipePrice;
    VString *currentSnipeQuantity;
    VString *endOfBidTime;
    VString *keyString;
    VString *startOfBidTime;
    VString *uiid;
    VString *username;
    VString *currentTime;
    VString *description;
};
