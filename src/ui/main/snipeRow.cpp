/*
 * Turns a snipe and its auction's record into the nine texts of a list row, from the arguments
 * alone. The bid is read by bidValue, written back with two decimals by bidText and then, like the
 * two prices, given its currency by withCurrency.
 */
#include "ui/main/snipeRow.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

namespace
{
const QString usDollar = QStringLiteral("US $");

// Digits, signs, separators and blanks are a bare amount; anything else names a currency.
bool hasOwnCurrency(const QString &value)
{
    // "12.50" runs through to false, "EUR 5" gives true at its first letter. An empty text gives
    // false too, so withCurrency makes it "US $" alone.
    for (const QChar c : value) {
        if (!c.isDigit() && !c.isSpace() && c != QLatin1Char('.') && c != QLatin1Char(',') &&
            c != QLatin1Char('-') && c != QLatin1Char('+'))
            return true;
    }
    return false;
}
} // namespace

QString snipeRow::withCurrency(const QString &currency, const QString &value)
{
    if (!currency.isEmpty())
        return currency + value;
    return hasOwnCurrency(value) ? value : usDollar + value;
}

double snipeRow::bidValue(const QString &typed)
{
    const QString text = typed.trimmed();
    const int comma = int(text.lastIndexOf(QLatin1Char(',')));
    const int point = int(text.lastIndexOf(QLatin1Char('.')));
    // The last separator is the decimal one when it is a comma with one or two digits after it
    // ("12,50", "1.234,5"); otherwise commas group thousands ("1,234.50").
    const QString after = comma >= 0 ? text.mid(comma + 1) : QString();
    // In "1.234,5" the comma stands after the point with one digit behind it: the point is
    // dropped, the comma becomes a point, and 1234.5 results. "1,234" has three digits behind its
    // comma and is read as 1234. A missing point counts as position -1, so "12,50" passes as well.
    const bool decimalComma = comma > point && !after.isEmpty() && after.size() <= 2 &&
                              std::all_of(after.begin(), after.end(), [](QChar c) { return c.isDigit(); });
    if (decimalComma)
        return Val(ReplaceAll(ReplaceAll(text, QStringLiteral("."), QString()), QStringLiteral(","),
                              QStringLiteral(".")));
    return Val(ReplaceAll(text, QStringLiteral(","), QString()));
}

QString snipeRow::bidText(const QString &typed, const QString &siteID)
{
    // Typed "1.234,5" comes out as "1234.50", and as "1234,50" for site "3"; thousands separators
    // aren't put back.
    const QString shown = Format(bidValue(typed), QStringLiteral("############.00"));
    return siteID == QLatin1String("3") ? ReplaceAll(shown, QStringLiteral("."), QStringLiteral(",")) : shown;
}

double snipeRow::auctionEnd(const QString &bidMoment, const QString &leadTime)
{
    // A bid moment of 3850000000 with a lead time of 8 gives 3850000008.
    return Val(bidMoment) + Val(leadTime);
}

QStringList snipeRow::cells(const QString &item, const auctionRecord &auction, const QString &bid,
                            const QString &bidMoment, const QString &leadTime, const QString &siteID,
                            const QString &timeLeft)
{
    const QString &currency = auction.myCurrency;
    return {item,
            auction.title,
            withCurrency(currency, auction.price),
            withCurrency(currency, auction.minimumBid),
            withCurrency(currency, bidText(bid, siteID)),
            auction.displayEndDate,
            timeLeft,
            bidMoment,
            leadTime};
}
