#pragma once
// Table "folderIDs". Part of every database file; nothing reads or writes it.
#include "store/kit/VTable.h"

class tblFolderIDs : public VTable
{
  public:
    tblFolderIDs();

    VString *folderID;
    VString *auctionID;
};
