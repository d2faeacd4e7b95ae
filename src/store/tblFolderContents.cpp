/*
 * Registers two text columns; the member auctionID stands for the column "ID".
 */
#include "store/tblFolderContents.h"

tblFolderContents::tblFolderContents() : VTable("folderContents")
{
    auctionID = AddField(new VString("ID", 15, 0, ""));
    folderID = AddField(new VString("folderID", 4, 0, ""));
}
