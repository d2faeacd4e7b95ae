/*
 * Looks the item up by its number and either updates the row found, through the same cursor, or
 * adds a new one through the auctions table object. The result tells a missing cursor apart from a
 * write that failed, because the caller quits only on the first.
 */
#include "site/storeAuctionRow.h"
#include "core/app.h"
#include "site/itemRecord.h"
#include "store/auctionDatabase.h"

storedAuction storeAuctionRow(const itemRecord &item, const QString &minimumBid, const QString &currency)
{
    app &a = getApp();
    // Each column set in the update below is named in this list; keep the two in step.
    const Ref<VCursor> row = a.auctionDB->SqlSelect(
        "select id, title, highBidder, price, endDate, buyPrice, endingTime, displayEndDate, "
        "myCurrency, seller, minimumBid from auctions where ID = ?",
        2, 1, 1, {item.id});
    if (!row)
        return storedAuction::noDatabase;
    // Both paths store this text, so a fixed-price item shows "Fixed price" in place of a bidder.
    const QString highBidder = item.fixedPrice == "Y" ? QString("Fixed price") : item.highbidder;
    const QString endDate = item.endDateText();
    if (row->FirstRecord()) {
        // A tracked item keeps its quantity, fixed-price mark and the user's notes.
        row->Field("title")->SetString(item.title);
        row->Field("buyPrice")->SetString(item.buyPrice);
        row->Field("endDate")->SetString(endDate);
        row->Field("highBidder")->SetString(highBidder);
        row->Field("price")->SetString(item.price);
        row->Field("endingTime")->SetString(item.endingTime);
        row->Field("displayEndDate")->SetString(item.displayEndDate);
        row->Field("seller")->SetString(item.seller);
        row->Field("minimumBid")->SetString(minimumBid);
        row->Field("myCurrency")->SetString(currency);
        return row->UpdateRecord() ? storedAuction::updated : storedAuction::notStored;
    }
    const QChar noBreakSpace(0xA0);
    tblAuctions &auctions = *a.auctionDB->mAuctions;
    // The table object belongs to the database and is not made anew for each row, so SetBlank
    // comes before the fields are filled.
    auctions.SetBlank(2);
    auctions.title->SetString(item.title);
    // Removing characters changes a string in place, so this works on a copy and leaves the
    // caller's record as it was. The price below is treated the same way.
    auctions.buyPrice->SetString(QString(item.buyPrice).remove(noBreakSpace));
    auctions.endDate->SetString(endDate);
    auctions.highbidder->SetString(highBidder);
    auctions.auctionID->SetString(item.id);
    auctions.price->SetString(QString(item.price).remove(noBreakSpace));
    auctions.quantity->SetString(item.quantity);
    auctions.seller->SetString(item.seller);
    auctions.fixedPrice->SetString(item.fixedPrice);
    auctions.endingTime->SetString(item.endingTime);
    auctions.displayEndDate->SetString(item.displayEndDate);
    auctions.minimumBid->SetString(minimumBid);
    auctions.myCurrency->SetString(currency);
    return auctions.AddRecord() != 0 ? storedAuction::inserted : storedAuction::notStored;
}
