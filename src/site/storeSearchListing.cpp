#include "site/storeSearchListing.h"
#include "core/app.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "store/auctionDatabase.h"

namespace
{

const QString noBreakSpace = QString(QChar(160));

} // namespace

bool storeSearchListing(searchListing listing, const QString &auctionAction, const QString &searchID,
                        const searchStoreRules &rules)
{
    if (Val(listing.itemNumber) == 0)
        return true;
    app &a = getApp();
    const Ref<VCursor> stored = a.auctionDB->SqlSelect(
        "select auctionAction, endDate, ID, price, searchID, title, buyPrice, auctionStatus, newflag "
        "from searchItems where ID = ?",
        2, 1, 1, {listing.itemNumber});
    if (!stored)
        return false;
    stored->FirstRecord();

    QString title = ReplaceAll(listing.title, "<wbr>", "");
    title = ReplaceAll(title, "&quot;", "\"");
    title = ReplaceAll(title, "&amp;", "&");
    title = ReplaceAll(title, "&#39;", "'");
    if (rules.removeWbrSlash)
        title = ReplaceAll(title, "<wbr/>", "");
    const QString price = ReplaceAll(listing.price, noBreakSpace, "");
    const QString buyPrice = ReplaceAll(listing.buyPrice, noBreakSpace, "");
    if (InStr(listing.itemNumber, ",") > 0)
        return true;

    if (stored->Field("ID")->GetString() == listing.itemNumber &&
        (rules.refreshShortItemNumbers || Len(listing.itemNumber) > 3)) {
        stored->Field("endDate")->SetString(listing.timeText);
        stored->Field("price")->SetString(price);
        stored->Field("buyPrice")->SetString(buyPrice);
        if (rules.refreshMarksUnread)
            stored->Field("newflag")->SetString("N");
        stored->Field("title")->SetString(title);
        stored->Field("auctionStatus")->SetString("1");
        stored->UpdateRecord();
        return true;
    }

    tblSearchItems &items = *a.auctionDB->mSearchItems;
    items.SetBlank(2);
    const QString itemNumber = ReplaceAll(listing.itemNumber, "\"", "");
    QString timeText = ReplaceAll(listing.timeText, noBreakSpace, " ");
    timeText = ReplaceAll(timeText, "&lt", " ");
    items.auctionID->SetString(itemNumber);
    items.title->SetString(title);
    items.endDate->SetString(timeText);
    items.price->SetString(price);
    items.auctionAction->SetString(auctionAction);
    items.searchID->SetString(searchID);
    items.buyPrice->SetString(buyPrice);
    items.auctionStatus->SetString("1");
    if (rules.newRowsUnread)
        items.newflag->SetString("N");
    if (Val(itemNumber) != 0)
        items.AddRecord();
    return true;
}
