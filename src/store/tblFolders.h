#pragma once
// Table "folders". The user's folders, numbered from 11 upward.
#include "store/kit/VTable.h"

class tblFolders : public VTable
{
  public:
    tblFolders();
    // The lowest number from 11 upward that no folder has, compared as numbers.
    QString newFolderID() const;

    VString *folderID;
    VString *folderName;
};
