#include "site/updateEbayMotorsClass.h"
#include "platform/MessageService.h"
#include "site/ParseEbayMotorsClass.h"
#include "site/refreshAuctionRow.h"

void updateEbayMotorsClass::parseAuction(const QString &page)
{
    if (page.isEmpty()) {
        MsgBox("(214) Error - unable to download auction data!");
        return;
    }
    ParseEbayMotorsClass reader;
    reader.parseItem(page);
    refreshAuctionRow(reader, nullptr);
}
