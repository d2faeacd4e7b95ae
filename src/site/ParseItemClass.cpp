/*
 * Fills the item record from an item page by cutting out the text between known markers. The
 * number is read first, and without a positive one the reading stops there, leaving the other
 * fields untouched. Title and seller follow, then the "itemSummary" marker decides which layout
 * reader takes the price and the end.
 */
#include "site/ParseItemClass.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "site/siteHosts.h"

void ParseItemClass::parseItem(const QString &page)
{
    parseItem(page, itemPageSettings::fromApp());
}

void ParseItemClass::parseItem(const QString &source, const itemPageSettings &settings)
{
    const pageText page(source);

    // The item number stands in the item address: prefix, title words, "/", number.
    const QString itemPrefix = QString("https://") + siteHosts::us.web + "/itm/";
    QString w = afterLinkPrefix(page, itemPrefix);
    w = Mid(w, InStr(w, "/") + 1, 1000);
    const int slash = InStr(w, "/");
    const int query = InStr(w, "?");
    // A mark within the first 13 characters ends a number of at most 12, as in "123456789012?x";
    // otherwise the closing quote of the address ends it.
    if (query >= 1 && query <= 13)
        id = Left(w, query - 1);
    else if (slash >= 1 && slash <= 13)
        id = Left(w, slash - 1);
    else
        id = Left(w, InStr(w, "\"") - 1);
    const int quote = InStr(id, "\"");
    if (quote > 0)
        id = Left(id, quote - 2);
    if (Val(id) <= 0)
        return;

    const pageText t = page.from(page.InStr("<title>") + 7);
    title = Trim(t.Left(t.InStr("| ebay") - 1));
    // If the first "| ebay" stands beyond the title, the cut above ran past the closing tag, so
    // the title ends there instead.
    const int titleEnd = InStr(title, "</title>");
    if (titleEnd > 0)
        title = Left(title, titleEnd - 1);

    const QString feedbackPrefix =
        QString("http://") + siteHosts::us.feedback + "/ws/eBayISAPI.dll?ViewFeedback&userid=";
    w = afterLinkPrefix(page, feedbackPrefix);
    seller = Left(w, InStr(w, "&") - 1);

    if (page.InStr("\"itemSummary\"") > 0)
        readNewerLayout(page, "\"bidPrice\"", settings);
    else
        readOlderLayout(page, settings);
}

void ParseItemClass::readOlderLayout(const pageText &page, const itemPageSettings &settings)
{
    int p = page.InStr("Price:");
    if (p == 0)
        p = page.InStr("Winning Bid:");
    if (p == 0)
        p = page.InStr("Starting Bid:");
    // The 7 need not fit each label's length, since the next step moves on to the following span.
    pageText t = page.from(p + 7);
    t = t.from(t.InStr("<span") + 5);
    t = t.from(t.InStr(">") + 1);
    price = t.Left(t.InStr("<") - 1);

    t = page.from(page.InStr("Ended:") + 7);
    t = t.from(t.InStr("<span") + 5);
    const int a = t.InStr("<");
    const int g = t.InStr(">");
    date = Trim(t.Mid(g + 1, a - g - 1));
    t = t.from(g);
    time = Trim(t.Mid(t.InStr(" P") - 8, 8));

    month = Left(date, 3);
    day = Mid(date, 5, 2);
    // Counted from the comma: in "Jan 05, 2008" it is at 7, so the year is read at 11 as "08".
    year = Mid(date, InStr(date, ",") + 4, 2);
    month = englishMonthNumber(month);

    // The page states the end in Pacific time, the site's clock; the difference to the
    // local clock makes it a local moment like the newer layout's.
    const Date end = pageMoment(year, month, day, time);
    setEnd(end.TotalSeconds() + settings.timeDifference, month, settings);
}
