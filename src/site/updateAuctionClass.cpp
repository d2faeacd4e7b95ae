#include "site/updateAuctionClass.h"
#include "core/app.h"
#include "core/siteIDs.h"
#include "platform/MessageService.h"
#include "site/ParseGermanyItemClass.h"
#include "site/ParseItemClass.h"
#include "site/refreshAuctionRow.h"

namespace
{

template <class Reader> QString refreshFrom(const QString &page, bool &written)
{
    Reader reader;
    reader.parseItem(page);
    written = refreshAuctionRow(reader, &reader.mYCurrency);
    return reader.id;
}

} // namespace

void updateAuctionClass::parseAuction(const QString &page)
{
    if (page.isEmpty()) {
        MsgBox("(213) Error - unable to download auction data!");
        return;
    }
    auctionID = getApp().siteID == siteIDs::germany ? refreshFrom<ParseGermanyItemClass>(page, rowWritten)
                                                    : refreshFrom<ParseItemClass>(page, rowWritten);
}
