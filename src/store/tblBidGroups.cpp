/*
 * Registers the text columns of the bid groups and hands out the number for a new group.
 */
#include "store/tblBidGroups.h"

tblBidGroups::tblBidGroups() : VTable("bidGroups")
{
    difference = AddField(new VString("difference", 40, 0, ""));
    // The member is groupID but the column is "ID", the name that newGroupID has to pass.
    groupID = AddField(new VString("ID", 20, 0, ""));
    description = AddField(new VString("description", 50, 0, ""));
    price = AddField(new VString("price", 12, 0, ""));
    winner = AddField(new VString("winner", 20, 0, ""));
    hasWinner = AddField(new VString("hasWinner", 1, 0, ""));
    username = AddField(new VString("username", 60, 0, ""));
}

QString tblBidGroups::newGroupID() const
{
    return NextNumber("ID");
}
