/*
 * Cuts a results page into listings by moving through its text from marker to marker. The total
 * and the server clock come from the whole page, the listings from a cursor that each call of the
 * lambda moves on by one block. Within a block the cuts depend on order, since each one drops the
 * text before it: link, item number, title, then prices and time.
 */
#include "site/parseUSSearchClass.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "site/searchPageText.h"
#include "site/siteHosts.h"

parseUSSearchClass::parseUSSearchClass() : searchPageReader(searchStoreRules()) {}

QString parseUSSearchClass::readSearch(const QString &source, int count)
{
    const pageText page(source);
    const QString announced = searchTotal(page, "listingscnt", 15, "listings", {","});
    // Starting at the main content keeps earlier text from being taken for a listing.
    listingCursor work(page.from(page.InStr("mainContent")));
    const QString serverTime = beforeMarker(page.from(page.InStr("serverTime:") + 12).Left(100), "\"");
    const QString itemLink = QString("http://") + siteHosts::us.web + "/itm/";
    const QString newlyListed = "<span class=\"new\">Newly listed</span>";

    listings = readSearchListings(announced, count, s, i, rules, [&] {
        QString block = nextListingBlock(work, "lvpicinner", "</div class>");
        block = skipAt(block, itemLink, Len(itemLink));

        searchListing listing;
        listing.itemNumber = cutItemNumber(block, "/", 1, "?");

        block = skipAt(block, ">", 1);
        block = skipAt(block, "alt", 5);
        listing.title = ReplaceAll(beforeMarker(block, "</a>"), newlyListed, "");
        block = skipAt(block, "</a>", 4);

        const bool buyItNow = InStr(block, "Buy It Now") > 0;
        const int quotedMark = InStr(block, "\"g-b\"");
        // With the quoted mark there is one price, which is also the Buy It Now price if that text
        // occurs in the block. Otherwise the cell holds two prices.
        if (quotedMark > 0) {
            const QString cell = skipAt(Mid(block, quotedMark + 5), ">", 1);
            listing.price = Trim(beforeMarker(cell, "</div>"));
            listing.buyPrice = buyItNow ? listing.price : QString();
        } else {
            const QString cell = skipAt(beforeMarker(skipAt(block, "prices", 12), "</td>"), "g-b", 5);
            readTwoDivPrices(cell, listing.price, listing.buyPrice);
        }

        if (InStr(block, "timeMs=") == 0) {
            listing.timeText = "Fixed Price";
        } else {
            const double end = Val(beforeMarker(skipAt(block, "timeMs=", 8), "\""));
            listing.timeText = remainingTime(end - Val(serverTime));
        }
        // Padding comes last, so a Buy It Now price copied from the price stays unpadded.
        listing.price = padDollarPrice(listing.price);
        return listing;
    });
    return announced;
}

QString parseUSSearchClass::remainingTime(double millisecondsLeft)
{
    // For 93784000 ms, t is 93784: 1 day, 2 hours, 3 minutes and 4 seconds, of which the two
    // largest are shown. A time already past makes every part zero or negative and ends at
    // "Closed".
    const qint64 t = ToWhole(millisecondsLeft / 1000);
    const qint64 d = t / 86400;
    const qint64 h = t % 86400 / 3600;
    const qint64 m = t % 3600 / 60;
    const qint64 sec = t % 60;
    if (d >= 1)
        return Str(d) + " Days " + Str(h) + " Hours ";
    if (h >= 1)
        return Str(h) + " Hours " + Str(m) + " Minutes ";
    if (m >= 1)
        return Str(m) + " Minutes " + Str(sec) + " Seconds ";
    if (sec >= 1)
        return Str(sec) + " Seconds ";
    return "Closed";
}
