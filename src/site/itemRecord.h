#pragma once
#include "platform/Date.h"
#include "site/itemPageSettings.h"
#include "site/pageText.h"
#include <QString>

// What the program knows about one listing after reading its item page. Every reader
// fills these from one page; an empty value means the page did not show it (or the
// reader does not read it). Each reader adds its currency property under its own name.
struct itemRecord {
    QString id;
    QString title;
    QString day;
    QString month;
    QString year;
    QString time;
    QString highbidder;
    QString price;
    QString quantity;
    QString buyPrice;
    QString bids;
    QString seller;
    QString date;
    QString noBid;
    QString fixedPrice;
    QString endingTime;
    QString displayEndDate;
    QString minimumBid;

    // The end as stored for the edit windows and display form "9": month/day/year time, in
    // the site's time as the page gave it. A page whose end is no end (endingTime "0") gives
    // the text of a page without end fields, "// ", not the impossible date it held.
    QString endDateText() const;

  protected:
    // "Jan" .. "Dec" (any letter case) to "01" .. "12"; any other text comes back unchanged.
    static QString englishMonthNumber(const QString &name);
    // The moment of a page's end fields: two-digit year after 2000, month and day numbers,
    // and the time as hh:mm:ss.
    static Date pageMoment(const QString &year, const QString &month, const QString &day,
                           const QString &time);
    // The text right after the first `prefix` of a link in the page: as many characters as
    // the prefix's position plus 1,000.
    static QString afterLinkPrefix(const pageText &page, const QString &prefix);
    // Whether a page's end reads as a real end: a month of 1 to 12 and a moment in the years
    // 2000 to 2100. A garbled or missing end field gives neither; it would otherwise be stored
    // as an end in 1969 or far in the future.
    static bool readsAsEnd(qint64 moment, const QString &monthText);
    // Prices and the end instant of the newer layout, which carries them as quoted
    // key/value text; bidPriceKey is the marker of the current price.
    void readNewerLayout(const pageText &page, const QString &bidPriceKey, const itemPageSettings &settings);
    // The end moment of a site reader's page into endingTime and displayEndDate; an end that
    // does not read as one (readsAsEnd) marks a listing without an end.
    void setEnd(qint64 moment, const QString &monthText, const itemPageSettings &settings);
};
