/*
 * Passes a downloaded page's record to refreshAuctionRow without a currency, or shows a message
 * when the page was empty.
 */
#include "site/updateEbayMotorsClass.h"
#include "platform/MessageService.h"
#include "site/itemPageRead.h"
#include "site/refreshAuctionRow.h"

void updateEbayMotorsClass::parseAuction(const itemPageRead &page)
{
    if (page.empty) {
        MsgBox("(214) Error - unable to download auction data!");
        return;
    }
    refreshAuctionRow(page.record, nullptr);
}
