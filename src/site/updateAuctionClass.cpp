/*
 * Passes a downloaded page's record and currency to refreshAuctionRow and keeps the outcome; an
 * empty page only brings a message.
 */
#include "site/updateAuctionClass.h"
#include "platform/MessageService.h"
#include "site/itemPageRead.h"
#include "site/refreshAuctionRow.h"

void updateAuctionClass::parseAuction(const itemPageRead &page)
{
    if (page.empty) {
        MsgBox("(213) Error - unable to download auction data!");
        return;
    }
    auctionID = page.record.id;
    rowWritten = refreshAuctionRow(page.record, &page.currency);
}
