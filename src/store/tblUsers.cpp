/*
 * Registers two text columns, each named like its member.
 */
#include "store/tblUsers.h"

tblUsers::tblUsers() : VTable("users")
{
    username = AddField(new VString("username", 60, 0, ""));
    password = AddField(new VString("password", 60, 0, ""));
}
