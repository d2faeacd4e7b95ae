/*
 * Turns one stored auction into the ten texts of a list row, with the blanks and currency that the
 * chosen view wants. cells picks the layout and calls priceText for the price column, while
 * priceAlignment answers separately for the same view. Nothing is kept between calls.
 */
#include "ui/main/auctionRow.h"

#include "platform/Numbers.h"
#include "core/bidAmount.h"

namespace
{
const QString pad = QStringLiteral("   ");
const QString blank = QStringLiteral(" ");
} // namespace

QString auctionRow::priceText(const QString &price, const QString &currency, bool currencyWidth)
{
    // A price that carries its own currency is shown as it is.
    if (currency.isEmpty() || carriesCurrency(price))
        return price;
    const double value = Val(price);
    // Two blanks fewer for each further digit before the decimal point: 9.99 uses 0 and keeps 8
    // blanks, 45.00 uses 2 and keeps 6.
    int used = value < 10 ? 0 : value < 100 ? 2 : value < 1000 ? 4 : value < 10000 ? 6 : 8;
    // With a three-letter currency, 45.00 uses 2 + 1 and keeps 5 blanks.
    if (currencyWidth)
        used += currency.size() == 2 ? 2 : currency.size() == 3 ? 1 : 0;
    // From 10000 up, a two-letter currency brings used to 10; qMax then gives 0 blanks instead of
    // a negative count.
    return currency + QString(qMax(0, 8 - used), QLatin1Char(' ')) + price;
}

QStringList auctionRow::cells(Form form, const auctionRecord &record, const QString &timeLeft,
                              const QString &snipeBid)
{
    const QString &c = record.myCurrency;
    switch (form) {
    case tracking: {
        // A snipe bid that is empty or zero stays without currency, so no lone currency sign
        // appears.
        const QString bid = Val(snipeBid) > 0 ? c + snipeBid : snipeBid;
        return {pad + record.ID,
                pad + record.title,
                pad + record.displayEndDate,
                pad + timeLeft,
                pad + priceText(record.price, c, false) + blank,
                pad + withCurrency(record.minimumBid, c) + blank,
                pad + bid + blank,
                pad + record.highBidder + blank,
                pad + record.seller + blank,
                record.endingTime};
    }
    case narrow:
    case folder:
        return {pad + record.ID,
                pad + record.title,
                pad + record.displayEndDate,
                pad + timeLeft,
                (form == folder ? QString() : pad) + priceText(record.price, c, true),
                pad + withCurrency(record.minimumBid, c),
                pad + snipeBid,
                pad + record.highBidder,
                pad + record.seller,
                record.endingTime};
    case watchlist:
        // The minimum bid is shown here without its currency, unlike in the other views.
        return {record.ID,
                record.title,
                record.displayEndDate,
                pad + timeLeft,
                priceText(record.price, c, true),
                record.minimumBid,
                pad + snipeBid,
                record.highBidder,
                record.seller,
                record.endingTime};
    }
    // Reached only by a value outside Form; the caller then gets no cells at all.
    return {};
}

auctionRow::Alignment auctionRow::priceAlignment(Form form)
{
    switch (form) {
    case tracking:
        return alignCentre;
    case narrow:
    case folder:
        return alignRight;
    case watchlist:
        break;
    }
    return alignDefault;
}
