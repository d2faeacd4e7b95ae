/*
 * Registers the table's five text columns; column names match the member names, but auctionID is
 * added before bidGroupID, unlike the header.
 */
#include "store/tblBidGroupItems.h"

tblBidGroupItems::tblBidGroupItems() : VTable("BidGroupItems")
{
    auctionID = AddField(new VString("auctionID", 20, 0, ""));
    bidGroupID = AddField(new VString("bidGroupID", 20, 0, ""));
    endingTime = AddField(new VString("endingTime", 50, 0, ""));
    username = AddField(new VString("username", 60, 0, ""));
    auctionStatus = AddField(new VString("auctionStatus", 1, 0, ""));
}
