#pragma once
// The nine cells of a row of the main window's snipe lists: item number, title, price, minimum
// bid, the snipe's bid, end date and remaining time shown; the bid moment and the lead time
// kept behind for the commands and the remaining-time refresh.
#include "ui/main/auctionRow.h"

#include <QString>
#include <QStringList>

class snipeRow
{
  public:
    static QStringList cells(const QString &item, const auctionRecord &auction, const QString &bid,
                             const QString &bidMoment, const QString &leadTime, const QString &siteID,
                             const QString &timeLeft);

    // The auction's currency before a value; "US $" when the auction has none, but only before a
    // value that carries no currency of its own.
    static QString withCurrency(const QString &currency, const QString &value);

    // The bid as typed, read as a number (a decimal comma counts as the point) and written with
    // two decimals; with a decimal comma on the German site.
    static QString bidText(const QString &typed, const QString &siteID);
    static double bidValue(const QString &typed);

    // The auction end that a row's remaining time counts to: the bid moment plus the lead time.
    static double auctionEnd(const QString &bidMoment, const QString &leadTime);
};
