/*
 * Reads a results page in the layout shared by two country sites, with the differing markers
 * passed in as settings. The announced total is cut from the whole page, then a cursor starting at
 * the first listing table yields one block per listing. Each block is narrowed to its item link
 * before number, title, prices and time are cut from it.
 */
#include "site/ukLayoutSettings.h"
#include "platform/Text.h"
#include "site/searchPageReader.h"
#include "site/searchPageText.h"

namespace
{

// The time cell: the text of a "hidlb" cell, or else of the "time rt" cell. A fixed-price
// listing shows a marked-up cell in place of a time.
QString timeText(const QString &block)
{
    const int hidlb = InStr(block, "hidlb");
    if (hidlb > 0) {
        QString t = Mid(block, hidlb + 3);
        const int k = InStr(t, "<span>");
        t = ReplaceAll(Mid(t, k + 6), "</span>", " ");
        // Here k also limits the length: with "<span>" at position 10, the text starts at 16 and
        // at most 12 characters are kept. The cut comes before the entities are replaced, so
        // "&#160;" counts as six of them.
        t = ReplaceAll(Left(t, k + 2), "&#160;", " ");
        if (InStr(t, "<") > 0) {
            t = beforeMarker(t, "<");
            if (InStr(t, "class") > 0)
                t = "Buy it now";
        }
        return t;
    }
    const QString t = ReplaceAll(beforeMarker(skipAt(block, "time rt", 9), "</td>"), "&#160;", " ");
    return InStr(t, "class") > 0 ? QString("Buy it now") : t;
}

} // namespace

QString readUKLayoutPage(const QString &source, int count, const ukLayoutSettings &settings,
                         const searchStoreRules &rules, searchPageReader &reader)
{
    const pageText page(source);
    const QString announced =
        searchTotal(page, "<span class='countClass'>", 25, "<", settings.removedFromTotal);
    listingCursor work(page.from(page.InStr("<table cellspacing=")));

    // readSearchListings calls this for a listing; the cursor is captured by reference, so each
    // call goes on where the last one stopped.
    reader.listings = readSearchListings(announced, count, reader.s, reader.i, rules, [&] {
        QString block = nextListingBlock(work, "<table cellspacing=", "</table>");
        block = skipAt(block, settings.scanStart, 4);
        block = skipAt(block, settings.itemLink, Len(settings.itemLink));

        searchListing listing;
        listing.itemNumber = cutItemNumber(block, "/", 1, "?");
        listing.title = cutTitle(block);

        const bool buyItNow = InStr(block, "Buy It Now") > 0;
        if (InStr(block, "g-b") > 0) {
            listing.price = beforeMarker(skipAt(block, "g-b", 5), "</td>");
            // A single price on a Buy It Now listing serves as both prices.
            listing.buyPrice = buyItNow ? listing.price : QString();
            if (InStr(listing.price, "</div>") > 0) {
                // The buy price must be taken first, since the next line cuts it off:
                // "$5.00</div><div>$9.00</div>" gives buy price "$9.00", then price "$5.00".
                listing.buyPrice = beforeMarker(skipAt(listing.price, "<div>", 5), "<");
                listing.price = beforeMarker(listing.price, "</div>");
            }
        } else {
            readTwoDivPrices(Mid(beforeMarker(skipAt(block, "prices", 12), "</td>"), 5), listing.price,
                             listing.buyPrice);
        }
        listing.timeText = timeText(block);
        listing.price = padDollarPrice(listing.price);
        return listing;
    });
    return announced;
}
