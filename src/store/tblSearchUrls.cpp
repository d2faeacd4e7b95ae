/*
 * Registers two text columns, each named like its member.
 */
#include "store/tblSearchUrls.h"

tblSearchUrls::tblSearchUrls() : VTable("searchUrls")
{
    siteID = AddField(new VString("siteID", 2, 0, ""));
    url = AddField(new VString("url", 200, 0, ""));
}
