/*
 * Registers the log's fourteen text columns, each under the name of its member. The currentSnipe
 * columns keep a snipe's details in the log row itself, so reading them needs no join to another
 * table.
 */
#include "store/tblSnipeLogData.h"

tblSnipeLogData::tblSnipeLogData() : VTable("snipeLogData")
{
    currentTime = AddField(new VString("currentTime", 50, 0, ""));
    description = AddField(new VString("description", 30, 0, ""));
    action = AddField(new VString("action", 2, 0, ""));
    // The column belongs to the table's layout even though it is kept free of real cookies;
    // keyString below is the same case.
    cookies = AddField(new VString("cookies", 200, 0, ""));
    currentSnipeDifference = AddField(new VString("currentSnipeDifference", 40, 0, ""));
    currentSnipeGroup = AddField(new VString("currentSnipeGroup", 20, 0, ""));
    currentSnipeID = AddField(new VString("currentSnipeID", 40, 0, ""));
    currentSnipePrice = AddField(new VString("currentSnipePrice", 10, 0, ""));
    currentSnipeQuantity = AddField(new VString("currentSnipeQuantity", 2, 0, ""));
    endOfBidTime = AddField(new VString("endOfBidTime", 30, 0, ""));
    keyString = AddField(new VString("keyString", 40, 0, ""));
    startOfBidTime = AddField(new VString("startOfBidTime", 30, 0, ""));
    uiid = AddField(new VString("uiid", 30, 0, ""));
    username = AddField(new VString("username", 60, 0, ""));
}
