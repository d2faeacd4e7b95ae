#include "store/tblAuctions.h"

tblAuctions::tblAuctions() : VTable("auctions")
{
    auctionID = AddField(new VString("ID", 15, 0, ""));
    buyPrice = AddField(new VString("buyPrice", 20, 0, ""));
    endDate = AddField(new VString("endDate", 20, 0, ""));
    highbidder = AddField(new VString("highBidder", 30, 0, ""));
    price = AddField(new VString("price", 20, 0, ""));
    minimumBid = AddField(new VString("minimumBid", 20, 0, ""));
    myCurrency = AddField(new VString("myCurrency", 10, 0, ""));
    quantity = AddField(new VString("quantity", 5, 0, ""));
    title = AddField(new VString("title", 70, 0, ""));
    seller = AddField(new VString("seller", 30, 0, ""));
    fixedPrice = AddField(new VString("fixedPrice", 1, 0, ""));
    month = AddField(new VString("month", 2, 0, ""));
    day = AddField(new VString("day", 2, 0, ""));
    year = AddField(new VString("year", 2, 0, ""));
    time = AddField(new VString("time", 8, 0, ""));
    displayEndDate = AddField(new VString("displayEndDate", 20, 0, ""));
    endingTime = AddField(new VString("endingTime", 20, 0, ""));
    userDescription = AddField(new VString("userDescription", 100, 0, ""));
    dontUpdateAuction = AddField(new VString("dontUpdateAuction", 1, 0, ""));
    // Looked up by item number from the snipes' side: Clear All near a final bid finds the
    // tracked auctions that have snipes without walking every auction.
    AddIndex({"ID"});
}
