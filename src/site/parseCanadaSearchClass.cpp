/*
 * Reads one page of search results in three passes: the announced total, the listings, and the
 * address of the next page. The listings are cut block by block through a cursor that moves down
 * the page, while the total and the pager are searched for in the whole page. The results stay in
 * listings and nextUrl, and the total is returned.
 */
#include "site/parseCanadaSearchClass.h"
#include "platform/Text.h"
#include "site/searchPageText.h"
#include "site/siteHosts.h"

parseCanadaSearchClass::parseCanadaSearchClass() : searchPageReader(searchStoreRules::canada()) {}

QString parseCanadaSearchClass::readSearch(const QString &source, int count)
{
    const pageText page(source);
    const QString announced = searchTotal(page, "<span class='countClass'>", 25, "<", {","});
    listingCursor work(page);
    const QString itemLink = QString("http://") + siteHosts::canada.itemView + "/";

    // The cursor is captured by reference, so each call of this function takes the block after the
    // previous one.
    listings = readSearchListings(announced, count, s, i, rules, [&] {
        QString block = nextListingBlock(work, "<table class=", "</table>");
        block = skipAt(block, "details", 4);
        block = skipAt(block, "ttl", 4);
        block = skipAt(block, itemLink, 10);

        searchListing listing;
        listing.itemNumber = cutItemNumber(block, "itemZ", 5, "Q");
        listing.title = cutTitle(block);

        const bool buyItNow = InStr(block, "Buy It Now") > 0;
        // The longer marker is tested first because "prices" alone would match it as well. Here
        // one price serves both fields if the block says "Buy It Now"; otherwise the buy price
        // stays empty.
        if (InStr(block, "prices g-b") > 0) {
            listing.price = beforeMarker(skipAt(block, "prices g-b", 12), "</td>");
            listing.buyPrice = buyItNow ? listing.price : QString();
        } else {
            const QString cell = skipAt(beforeMarker(skipAt(block, "prices", 12), "</td>"), "g-b", 5);
            readTwoDivPrices(cell, listing.price, listing.buyPrice);
        }
        listing.timeText = ReplaceAll(beforeMarker(skipAt(block, "time rt", 9), "</td>"), "&#160;", " ");
        listing.price = padDollarPrice(listing.price);
        return listing;
    });

    // The order of these steps matters: "pgn-n" also occurs inside "pgn-num" and "pgn-nowrap", so
    // both must be passed before it is searched for.
    pageText pager = page.from(page.InStr("pgn-num") + 16);
    pager = pager.from(pager.InStr("pgn-nowrap") + 16);
    pager = pager.from(pager.InStr("pgn-n") + 16);
    // Taking 2 off drops the ">" and the character before it: in abc"> the ">" is at 5, which
    // leaves abc. Without a ">" the count is negative and nextUrl is empty.
    nextUrl = pager.Left(pager.InStr(">") - 2);
    return announced;
}
