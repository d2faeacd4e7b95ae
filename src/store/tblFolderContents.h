#pragma once
// Table "folderContents". Which item lies in which folder: one row per pair.
#include "store/kit/VTable.h"

class tblFolderContents : public VTable
{
  public:
    tblFolderContents();

    VString *auctionID;
    VString *folderID;
};
