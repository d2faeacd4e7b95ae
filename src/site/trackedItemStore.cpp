/*
 * Writes one item record into the auctions table, as an update when a row with its number exists
 * and as an insert otherwise. The update goes through the cursor that looked the row up, the
 * insert through the application's shared table object. Both take the high bidder from
 * storedHighBidder, so a fixed-price listing reads the same either way.
 */
#include "site/trackedItemStore.h"
#include "core/app.h"
#include "site/itemRecord.h"
#include "store/auctionDatabase.h"

namespace
{
QString withoutNonBreakingSpaces(QString text)
{
    // The character is dropped, not turned into a space: "US", U+00A0, "$5" becomes "US$5".
    return text.remove(QChar(0xA0));
}
} // namespace

QString storedHighBidder(const itemRecord &reader)
{
    return reader.fixedPrice == QLatin1String("Y") ? QStringLiteral("Fixed price") : reader.highbidder;
}

trackedItemOutcome storeTrackedItem(const itemRecord &reader, const QString &minimumBid,
                                    const QString &currency, trackedItemFields fields)
{
    app &a = getApp();
    const Ref<VCursor> rows =
        a.auctionDB
            ? a.auctionDB->SqlSelect(QStringLiteral("select id, title, highBidder, price, endDate, "
                                                    "buyPrice, endingTime, displayEndDate, seller, "
                                                    "fixedPrice, minimumBid from auctions where ID = ?"),
                                     {reader.id})
            : nullptr;
    // No cursor means the lookup itself failed. An empty cursor means the item is new, so the two
    // must stay apart, or a failed read would lead to an insert.
    if (!rows)
        return trackedItemOutcome::noDatabase;
    const bool itemPage = fields == trackedItemFields::itemPage;
    // Only the first matching row is rewritten. Quantity and currency are not touched here; they
    // are written only when the row is added.
    if (rows->FirstRecord()) {
        rows->Field(QStringLiteral("title"))->SetString(reader.title);
        rows->Field(QStringLiteral("BuyPrice"))->SetString(reader.buyPrice);
        rows->Field(QStringLiteral("endDate"))->SetString(reader.endDateText());
        rows->Field(QStringLiteral("highBidder"))->SetString(storedHighBidder(reader));
        rows->Field(QStringLiteral("price"))->SetString(reader.price);
        rows->Field(QStringLiteral("endingTime"))->SetString(reader.endingTime);
        rows->Field(QStringLiteral("displayEndDate"))->SetString(reader.displayEndDate);
        // For a Motors page these three columns keep what is stored.
        if (itemPage) {
            rows->Field(QStringLiteral("seller"))->SetString(reader.seller);
            rows->Field(QStringLiteral("fixedprice"))->SetString(reader.fixedPrice);
            rows->Field(QStringLiteral("minimumBid"))->SetString(minimumBid);
        }
        return rows->UpdateRecord() ? trackedItemOutcome::updated : trackedItemOutcome::notStored;
    }
    tblAuctions &auctions = *a.auctionDB->mAuctions;
    // The table object is shared, so values left from its last use must be cleared before the new
    // row is filled.
    auctions.SetBlank();
    auctions.title->SetString(reader.title);
    auctions.buyPrice->SetString(withoutNonBreakingSpaces(reader.buyPrice));
    auctions.endDate->SetString(reader.endDateText());
    auctions.highbidder->SetString(storedHighBidder(reader));
    auctions.auctionID->SetString(reader.id);
    auctions.price->SetString(withoutNonBreakingSpaces(reader.price));
    auctions.quantity->SetString(reader.quantity);
    auctions.seller->SetString(reader.seller);
    auctions.fixedPrice->SetString(reader.fixedPrice);
    auctions.endingTime->SetString(reader.endingTime);
    auctions.displayEndDate->SetString(reader.displayEndDate);
    // A new row from a Motors page keeps the blank minimum bid.
    if (itemPage)
        auctions.minimumBid->SetString(minimumBid);
    auctions.myCurrency->SetString(currency);
    // AddRecord gives 0 when no row was added.
    return auctions.AddRecord() != 0 ? trackedItemOutcome::inserted : trackedItemOutcome::notStored;
}
