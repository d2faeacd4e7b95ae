/*
 * Text cuts and the page loop that the site readers are built from. A reader gets the total with
 * searchTotal, then readSearchListings calls it back once per listing; the callback takes a block
 * from the cursor and shortens it cut by cut. Missing markers give empty texts or shifted cuts,
 * not errors, so a damaged page still runs through to the end of the loop.
 */
#include "site/searchPageText.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/backgroundTaskHook.h"
#include "site/storeSearchListing.h"

QString skipAt(const QString &text, const QString &marker, int k)
{
    return Mid(text, InStr(text, marker) + k);
}

QString beforeMarker(const QString &text, const QString &marker)
{
    return Left(text, InStr(text, marker) - 1);
}

QString searchTotal(const pageText &page, const QString &marker, int skip, const QString &end,
                    const QStringList &removed)
{
    // The end marker must lie within these 100 characters; otherwise the total is empty, which
    // counts as 0 and yields no listings.
    QString total = beforeMarker(page.from(page.InStr(marker) + skip).Left(100), end);
    for (const QString &r : removed)
        total = ReplaceAll(total, r, "");
    return total;
}

QString nextListingBlock(listingCursor &cursor, const QString &start, const QString &end)
{
    pageText &work = cursor.work;
    const int at = cursor.startMissing ? 0 : work.InStr(start);
    cursor.startMissing = at == 0;
    if (at > 0)
        work = work.from(at);
    // The end is looked for only after the work text has moved to the start, so an end marker
    // before this listing is not taken for its own.
    const int stop = cursor.endMissing ? 0 : work.InStr(end);
    cursor.endMissing = stop == 0;
    const QString block = work.Left(stop - 1);
    if (stop > 0)
        work = work.from(stop);
    return block;
}

QString cutItemNumber(QString &block, const QString &marker, int offset, const QString &stop)
{
    const int at = InStr(block, marker);
    const QString itemNumber = beforeMarker(Mid(block, at + offset, 20), stop);
    block = Mid(block, at + 6);
    return itemNumber;
}

QString cutTitle(QString &block)
{
    block = skipAt(block, ">", 1);
    const QString title = beforeMarker(block, "</a>");
    block = skipAt(block, "</a>", 4);
    return title;
}

void readTwoDivPrices(const QString &cell, QString &price, QString &buyPrice)
{
    // A cell with 5.00 in its first div and 9.00 in its second gives price 5.00 and Buy It Now
    // price 9.00.
    buyPrice = beforeMarker(skipAt(skipAt(cell, "</div>", 6), "<div>", 5), "</div>");
    price = beforeMarker(cell, "</div>");
}

QString padDollarPrice(const QString &price)
{
    if (InStr(price, "$") == 0)
        return price;
    const QString number = Replace(Replace(price, "$", ""), ",", "");
    const double v = Val(number);
    // Each further digit before the point takes the place of two blanks: "$1,234.50" has v =
    // 1234.5 and width 6, so 4 blanks follow the "$".
    const int width = v < 10 ? 0 : v < 100 ? 2 : v < 1000 ? 4 : v < 10000 ? 6 : 8;
    QString padded = "$";
    for (int blank = 0; blank < 10 - width; ++blank) {
        padded += ' ';
        backgroundTaskHook();
    }
    return padded + number;
}

QList<searchListing> readSearchListings(const QString &total, int count, int &s, int &i,
                                       const searchStoreRules &rules, const std::function<searchListing()> &readOne)
{
    s = 0;
    i = count;
    QList<searchListing> listings;
    const double announced = Val(total);
    // With a total of 120 and a count of 100, 20 listings are read, leaving s at 20 and i at 120.
    while (announced > 0 && s < 50 && i < announced) {
        listings.append(cleanedListing(readOne(), rules));
        ++s;
        ++i;
        backgroundTaskHook();
    }
    return listings;
}
