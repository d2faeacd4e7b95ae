#include "site/refreshAuctionRow.h"
#include "core/app.h"
#include "platform/Text.h"
#include "platform/backgroundTaskHook.h"
#include "site/itemRecord.h"
#include "store/auctionDatabase.h"

bool refreshAuctionRow(const itemRecord &record, const QString *currency)
{
    VTable &auctions = *getApp().auctionDB->mAuctions;
    for (bool onRow = auctions.FirstRecord(); onRow; onRow = auctions.NextRecord()) {
        backgroundTaskHook();
        const QString id = auctions.Field("ID")->GetString();
        // A row with ID "0" is an empty record: passed over, not the end of the table.
        if (id == "0" || !SameText(id, record.id))
            continue;
        auctions.Field("title")->SetString(record.title);
        auctions.Field("buyPrice")->SetString(record.buyPrice);
        auctions.Field("endDate")->SetString(record.month + "/" + record.day + "/" + record.year + " " +
                                             record.time);
        auctions.Field("highBidder")->SetString(record.highbidder);
        auctions.Field("price")->SetString(record.price);
        auctions.Field("quantity")->SetString(record.quantity);
        auctions.Field("endingTime")->SetString(record.endingTime);
        auctions.Field("displayEndDate")->SetString(record.displayEndDate);
        auctions.Field("seller")->SetString(record.seller);
        auctions.Field("fixedPrice")->SetString(record.fixedPrice);
        auctions.Field("minimumBid")->SetString(record.minimumBid);
        if (currency)
            auctions.Field("myCurrency")->SetString(*currency);
        return auctions.UpdateRecord();
    }
    return false;
}
