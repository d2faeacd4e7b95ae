/*
 * Registers two text columns, each named like its member.
 */
#include "store/tblFolderIDs.h"

tblFolderIDs::tblFolderIDs() : VTable("folderIDs")
{
    folderID = AddField(new VString("folderID", 3, 0, ""));
    auctionID = AddField(new VString("auctionID", 15, 0, ""));
}
