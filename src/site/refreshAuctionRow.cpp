/*
 * Turns an item record into pairs of column name and value, which updateAuctionRow writes to the
 * row found by the record's id.
 */
#include "site/refreshAuctionRow.h"
#include "site/itemRecord.h"
#include "site/updateAuctionRow.h"

bool refreshAuctionRow(const itemRecord &record, const QString *currency)
{
    auctionFields fields{{"title", record.title},           {"buyPrice", record.buyPrice},
                         {"endDate", record.endDateText()}, {"highBidder", record.highbidder},
                         {"price", record.price},           {"quantity", record.quantity},
                         {"endingTime", record.endingTime}, {"displayEndDate", record.displayEndDate},
                         {"seller", record.seller},         {"fixedPrice", record.fixedPrice},
                         {"minimumBid", record.minimumBid}};
    // Null leaves the column out of the write; an empty string is still added and written.
    if (currency)
        fields.append({"myCurrency", *currency});
    return updateAuctionRow(record.id, fields);
}
