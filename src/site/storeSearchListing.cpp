/*
 * Cleans listings and writes them to searchItems. Cleaning needs only the listing and the rules,
 * so it can run while the page is read; storing needs the database. One savepoint spans a page's
 * listings, each of which refreshes its known row or adds a new one. Only a missing cursor stops
 * the run; listings without a usable number are passed over and still count as handled.
 */
#include "site/storeSearchListing.h"
#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "store/auctionDatabase.h"

namespace
{

const QString noBreakSpace = QString(QChar(160));

} // namespace

searchListing cleanedListing(searchListing listing, const searchStoreRules &rules)
{
    QString title = ReplaceAll(listing.title, "<wbr>", "");
    title = ReplaceAll(title, "&quot;", "\"");
    title = ReplaceAll(title, "&amp;", "&");
    // This runs after the ampersand step, so an apostrophe that was escaped twice is decoded as
    // well.
    title = ReplaceAll(title, "&#39;", "'");
    if (rules.removeWbrSlash)
        title = ReplaceAll(title, "<wbr/>", "");
    listing.title = title;
    listing.price = ReplaceAll(listing.price, noBreakSpace, "");
    listing.buyPrice = ReplaceAll(listing.buyPrice, noBreakSpace, "");
    // The listing's own timeText stays as the page gave it, since a refreshed row is stored with
    // that; only new rows get the cleaned text.
    QString timeText = ReplaceAll(listing.timeText, noBreakSpace, " ");
    listing.newRowTimeText = ReplaceAll(timeText, "&lt", " ");
    return listing;
}

bool storeSearchListing(const searchListing &listing, const QString &auctionAction, const QString &searchID,
                        const searchStoreRules &rules)
{
    // Returning true here keeps an empty or unreadable listing from being taken for a database
    // failure, which would end the program.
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
    if (InStr(listing.itemNumber, ",") > 0)
        return true;

    // The result of FirstRecord is not used; comparing the ID decides whether a row was found.
    if (stored->Field("ID")->GetString() == listing.itemNumber &&
        (rules.refreshShortItemNumbers || Len(listing.itemNumber) > 3)) {
        stored->Field("endDate")->SetString(listing.timeText);
        stored->Field("price")->SetString(listing.price);
        stored->Field("buyPrice")->SetString(listing.buyPrice);
        if (rules.refreshMarksUnread)
            stored->Field("newflag")->SetString("N");
        stored->Field("title")->SetString(listing.title);
        stored->Field("auctionStatus")->SetString("1");
        stored->UpdateRecord();
        return true;
    }

    tblSearchItems &items = *a.auctionDB->mSearchItems;
    // The table object is shared by all listings, so SetBlank comes before this one's values.
    items.SetBlank(2);
    const QString itemNumber = ReplaceAll(listing.itemNumber, "\"", "");
    items.auctionID->SetString(itemNumber);
    items.title->SetString(listing.title);
    items.endDate->SetString(listing.newRowTimeText);
    items.price->SetString(listing.price);
    items.auctionAction->SetString(auctionAction);
    items.searchID->SetString(searchID);
    items.buyPrice->SetString(listing.buyPrice);
    items.auctionStatus->SetString("1");
    if (rules.newRowsUnread)
        items.newflag->SetString("N");
    if (Val(itemNumber) != 0)
        items.AddRecord();
    return true;
}

qsizetype storeSearchListings(const QList<searchListing> &listings, const QString &auctionAction,
                              const QString &searchID, const searchStoreRules &rules)
{
    if (listings.isEmpty())
        return 0;
    // A savepoint nests in any write under way.
    app &a = getApp();
    a.auctionDB->SqlExecute("savepoint searchPage");
    for (qsizetype stored = 0; stored < listings.size(); ++stored) {
        if (!storeSearchListing(listings[stored], auctionAction, searchID, rules)) {
            // Releasing, not rolling back, keeps the rows written so far, and it is done before
            // the message appears. If the third of 50 listings fails, 2 is returned, and
            // storeListings then sets s to 2 and lowers i by 48.
            a.auctionDB->SqlExecute("release searchPage");
            MsgBox(rules.missingDatabaseMessage);
            a.Quit();
            return stored;
        }
    }
    a.auctionDB->SqlExecute("release searchPage");
    return listings.size();
}
