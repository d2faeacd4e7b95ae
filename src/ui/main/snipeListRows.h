#pragma once
// The rows of the main window's two snipe lists, pending and completed: the item number, the
// auction's title, price, minimum bid and end, the user's bid and the remaining time, with the
// bid moment and the lead time kept in hidden columns.
#include <QString>

class ListBox;

namespace snipeListRows
{
// Empties the list and sets its seven headings and widths, whatever the user made of them.
void prepare(ListBox *list);
// Appends one row per row of `table` ("pendingSnipes" or "completedSnipes"), in table order.
void fill(ListBox *list, const QString &table);
// The "Your Bid" text: the currency, then the bid with two decimals ("," on the German site).
QString yourBid(const QString &typedBid, const QString &currency, bool germanSite);
// A price with the auction's currency before it (none given: "US $"), unless it carries its own.
QString priceWithCurrency(const QString &price, const QString &currency);
} // namespace snipeListRows
