#include "store/tblSearchItems.h"

tblSearchItems::tblSearchItems() : VTable("searchItems")
{
    auctionAction = AddField(new VString("auctionAction", 1, 0, ""));
    endDate = AddField(new VString("endDate", 20, 0, ""));
    auctionID = AddField(new VString("ID", 20, 0, ""));
    price = AddField(new VString("price", 20, 0, ""));
    searchID = AddField(new VString("searchID", 4, 0, ""));
    title = AddField(new VString("title", 70, 0, ""));
    buyPrice = AddField(new VString("buyPrice", 20, 0, ""));
    auctionStatus = AddField(new VString("auctionStatus", 1, 0, ""));
    newflag = AddField(new VString("newflag", 1, 0, ""));
    // Every stored listing is looked up by item number; runs and result lists go by search.
    AddIndex({"ID"});
    AddIndex({"searchID"});
}
