/*
 * Builds the list of column values an item page supplies and writes such a list into one auctions
 * row. The two halves meet only in the list, so the writer knows nothing of page kinds.
 */
#include "site/updateAuctionRow.h"

#include "core/app.h"
#include "site/itemRecord.h"
#include "store/auctionDatabase.h"

bool updateAuctionRow(const QString &itemID, const auctionFields &fields)
{
    app &a = getApp();
    if (!a.auctionDB || itemID.isEmpty() || itemID == QLatin1String("0"))
        return false;
    // One select finds the row (the first added wins), where a walk of the shared table
    // object would cost a query per row and move every other walker's place.
    const Ref<VCursor> row = a.auctionDB->SqlSelect(
        QStringLiteral("select ID from auctions where ID = ? order by rowid limit 1"), {itemID});
    // A failed select and an item that is not tracked look the same to the caller.
    if (!row || row->RecordCount() == 0)
        return false;
    for (const auto &[name, value] : fields)
        row->Field(name)->SetString(value);
    // The values are all set before this one call, so the row is stored once, not once per field.
    return row->UpdateRecord();
}

auctionFields itemPageFields(const itemRecord &page, const itemPageValues &held, bool fullRecord)
{
    auctionFields fields{
        {QStringLiteral("title"), page.title},
        {QStringLiteral("seller"), page.seller},
    };
    // The list grows in pieces to keep the column order: eleven fields with fullRecord, eight
    // without.
    if (fullRecord)
        fields.append({QStringLiteral("highBidder"), page.highbidder});
    fields.append({
        {QStringLiteral("price"), page.price},
        {QStringLiteral("endDate"), page.endDateText()},
        {QStringLiteral("buyPrice"), page.buyPrice},
    });
    if (fullRecord)
        fields.append({QStringLiteral("fixedPrice"), page.fixedPrice});
    fields.append({
        {QStringLiteral("endingTime"), held.endingTime},
        {QStringLiteral("displayEndDate"), held.displayEndDate},
        {QStringLiteral("minimumBid"), held.minimumBid},
    });
    if (fullRecord)
        fields.append({QStringLiteral("myCurrency"), held.myCurrency});
    return fields;
}
