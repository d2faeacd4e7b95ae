#pragma once
// Table "searchUrls". Part of every database file; nothing reads or writes it.
#include "store/kit/VTable.h"

class tblSearchUrls : public VTable
{
  public:
    tblSearchUrls();

    VString *siteID;
    VString *url;
};
