/*
 * Fills the item record from an eBay Motors page by finding labels and tags and cutting out the
 * text between them; positions count from 1, and 0 means not found. The title, number and end come
 * from the page title, the rest from the body. readPrices has to run before readPeople and
 * readCounts, because they choose their branches by the noBid and fixedPrice flags it sets. The
 * price is trimmed and parted from its currency last, once every reader is done.
 */
#include "site/ParseEbayMotorsClass.h"
#include "core/endDateFormat.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "site/siteHosts.h"
#include "store/storedMoment.h"

namespace
{

const QChar noBreakSpace(0x00A0);

// The text of a link: from the member-page link when the text holds one after its start,
// otherwise from the fallback link, up to the link's closing tag.
QString linkText(pageText text, const QString &fallbackPrefix)
{
    const int member = text.InStr(QString("http://") + siteHosts::us.memberPage + "/");
    text = member > 1 ? text.from(member) : text.from(text.InStr(fallbackPrefix));
    text = text.from(text.InStr(">") + 1);
    return text.Left(text.InStr("</a>") - 1);
}

} // namespace

void ParseEbayMotorsClass::parseItem(const QString &page)
{
    parseItem(page, itemPageSettings::fromApp());
}

void ParseEbayMotorsClass::parseItem(const QString &source, const itemPageSettings &settings)
{
    const pageText page(source);

    // The page title holds title, "(item", the item number, "end time" and the end.
    const pageText t = page.from(page.InStr("<title>") + 7);
    title = ReplaceAll(t.Left(t.InStr("(item") - 2), "eBay Motors:", "");
    const int i = t.InStr("item");
    const int e = t.InStr("end time");
    // In "item 123 end time" the words stand at 1 and 10, so this takes 3 characters from position
    // 6: "123".
    id = t.Mid(i + 5, e - i - 6);
    readEnd(t.from(e + 9), settings);
    readPrices(page);
    readPeople(page);
    readCounts(page);
    // This comes after readPeople, so a fixed price replaces whatever bidder text was put there,
    // "Dutch Auction" included.
    if (fixedPrice == "Y")
        highbidder = "Fixed price";

    // A price without "." stays whole: there is nothing to cut to two decimals.
    const int point = InStr(price, ".");
    if (point > 0)
        price = Left(price, point + 2);
    price.remove(noBreakSpace);
    buyPrice.remove(noBreakSpace);
    id = Trim(id);
    title = Trim(title);

    // The first token found wins and is taken out: "US $12.50" gives the currency "US $" and the
    // price "12.50". Without a match both fields stay as they are, and buyPrice keeps its currency
    // in either case.
    for (const char *token : {"EUR", "US $", "\u00a3", "GBP", "AU", "C $"}) {
        const QString currency = QString::fromUtf8(token);
        if (InStr(price, currency) > 0) {
            myCurrency = currency;
            price = ReplaceAll(price, currency, "");
            break;
        }
    }
}

void ParseEbayMotorsClass::readEnd(const pageText &end, const itemPageSettings &settings)
{
    // Cutting before " P", where the zone's name starts, leaves for example "Jan-05-08 12:30:00".
    // The day is then at 5, the year at 8 and the time from 11 on.
    date = Trim(end.Left(end.InStr(" P") - 1));
    month = englishMonthNumber(Mid(date, 1, 3));
    day = Mid(date, 5, 2);
    year = Mid(date, 8, 2);
    time = Mid(date, 11);

    // The separate date fields keep the page's clock; only this moment is shifted to the local
    // one.
    const Date local =
        Date::fromTotalSeconds(pageMoment(year, month, day, time).TotalSeconds() + settings.timeDifference);
    endingTime = storedMoment::text(local.TotalSeconds());
    // What does not read as an end counts as a listing without one, and "0" replaces the moment
    // stored just above.
    if (!readsAsEnd(local.TotalSeconds(), month)) {
        displayEndDate = "Buy it now";
        endingTime = "0";
    } else if (settings.displayFormat == "1") {
        // The short date, the hour prefix and the long time of the local end: form "1".
        displayEndDate = endDateFormat::numberedForm("1", local);
    } else {
        displayEndDate = month + "/" + day + "/" + year + " " + time;
    }
}

void ParseEbayMotorsClass::readPrices(const pageText &page)
{
    // The first price label found sets the flags and where the price is read.
    int section = 0;
    if ((section = page.InStr("Sold for:")) > 0) {
        fixedPrice = "Y";
    } else if ((section = page.InStr("Winning Bid:")) > 0 || (section = page.InStr("Current Bid:")) > 0) {
        noBid = "N";
    } else if ((section = page.InStr("Starting Bid")) > 0) {
        noBid = "Y";
    } else {
        // With no auction label on the page, the listing is taken for a fixed price one without
        // bids.
        noBid = "Y";
        fixedPrice = "Y";
        section = page.InStr("Price:");
    }
    QString s = page.Mid(section, 1000);
    // The price is the first bold text after the label, up to the next tag.
    s = Mid(s, InStr(s, "<b>") + 3);
    price = Left(s, InStr(s, "<") - 1);

    const int enter = page.InStr("(Enter");
    if (enter > 0) {
        const QString m = page.Mid(enter + 7, 50);
        // For "US $13.00 or more)" the words start at 11, so 9 characters are kept and the blank
        // before them is dropped.
        minimumBid = Left(m, InStr(m, "or more)") - 2);
    }

    const int buyItNow = page.InStr("Buy It Now");
    if (buyItNow > 0) {
        QString b = page.Mid(buyItNow, 1000);
        // Going to "Price:" first skips bold text that stands between the Buy It Now label and its
        // price.
        b = Mid(b, InStr(b, "Price:") + 5);
        b = Mid(b, InStr(b, "<b>") + 3);
        buyPrice = Left(b, InStr(b, "<") - 1);
    }

    // Under three characters is no price, so the Buy It Now price stands in for it. Whichever
    // branch runs, fixedPrice is "Y" or "N" afterwards.
    if (price.length() < 3) {
        price = buyPrice;
        fixedPrice = "Y";
    } else if (fixedPrice == "Y") {
        buyPrice = price;
    } else {
        fixedPrice = "N";
    }
    // Without a Buy It Now price, the next bold text can be the label of the location.
    if (SameText(buyPrice, "Location:"))
        buyPrice = "No longer available.";
}

void ParseEbayMotorsClass::readPeople(const pageText &page)
{
    if (page.InStr("Winning bidders list") > 0) {
        highbidder = "Dutch Auction";
    } else if (noBid == "N") {
        if (page.InStr("User ID kept private") > 0) {
            highbidder = "Private auction";
        } else {
            // The search is kept between "bidder:" and "seller:", or the seller's member link
            // could be taken for the bidder's.
            const pageText h = page.from(page.InStr("bidder:"));
            highbidder = linkText(pageText(h.Left(h.InStr("seller:") - 1)),
                                  QString("http://") + siteHosts::us.bidding + "/ebaymotors/");
        }
    } else if (fixedPrice != "Y") {
        highbidder = "No bids yet";
    }

    seller = linkText(page.from(page.InStr("Seller:")),
                      QString("http://") + siteHosts::us.bidding + "/ws/eBayISAPI.dll?ViewBidderProfile");
    seller = ReplaceAll(ReplaceAll(seller, "<b>", ""), "</b>", "");
}

void ParseEbayMotorsClass::readCounts(const pageText &page)
{
    const int q = page.InStr("Quantity:");
    if (q > 0) {
        QString text = page.Mid(q + 8, 300);
        text = Mid(text, InStr(text, "<font") + 6, 50);
        const int g = InStr(text, ">");
        const int v = InStr(text, "available");
        // In "size=2>5 available" the ">" is at 7 and the word at 10, so one character from
        // position 8 is taken: "5".
        quantity = Mid(text, g + 1, v - g - 2);
    } else {
        quantity = "1";
    }

    if (noBid == "N") {
        const pageText history = page.from(page.InStr("History"));
        QString k = history.Left(history.InStr("bids<") - 1);
        // Starting at the link's href makes the next ">" the end of the link's own tag, not of a
        // tag before it.
        const int href = InStr(k, "href");
        if (href > 0)
            k = Mid(k, href);
        bids = Mid(k, InStr(k, ">") + 1);
    } else {
        bids = "0";
    }
}
