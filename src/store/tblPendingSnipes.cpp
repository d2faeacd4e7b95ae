/*
 * Registers the seven text columns of a waiting snipe.
 */
#include "store/tblPendingSnipes.h"

tblPendingSnipes::tblPendingSnipes() : VTable("pendingSnipes")
{
    auctionID = AddField(new VString("auctionID", 20, 0, ""));
    bidGroupID = AddField(new VString("bidGroupID", 20, 0, ""));
    endingTime = AddField(new VString("endingTime", 50, 0, ""));
    username = AddField(new VString("username", 60, 0, ""));
    quantity = AddField(new VString("quantity", 2, 0, ""));
    // Prices are text, so SQL that orders or compares them needs a cast: as text, "10" sorts
    // before "9".
    price = AddField(new VString("price", 10, 0, ""));
    difference = AddField(new VString("difference", 40, 0, ""));
}
