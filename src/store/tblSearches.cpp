/*
 * Registers the text columns of the saved searches and hands out new search numbers.
 */
#include "store/tblSearches.h"

tblSearches::tblSearches() : VTable("searches")
{
    category = AddField(new VString("category", 8, 0, ""));
    endPrice = AddField(new VString("endPrice", 8, 0, ""));
    // Despite the member's name, this column holds the search number that newSearchID counts up.
    auctionID = AddField(new VString("ID", 20, 0, ""));
    keywords = AddField(new VString("keywords", 50, 0, ""));
    startPrice = AddField(new VString("startPrice", 8, 0, ""));
    tracker = AddField(new VString("tracker", 1, 0, ""));
}

QString tblSearches::newSearchID() const
{
    return NextNumber("ID");
}
