/*
 * Judges by a price's first character and its digits whether it already names a currency, and puts
 * one before it if not.
 */
#include "site/priceCurrency.h"

#include <algorithm>

bool carriesCurrency(const QString &price)
{
    const QString bare = price.trimmed();
    if (bare.isEmpty())
        return false;
    const QChar first = bare.at(0);
    if (first.isDigit() || first == u'.' || first == u',' || first == u'-' || first == u'+')
        return false;
    // Text without a number ("N/A") is no price with a currency.
    return std::any_of(bare.cbegin(), bare.cend(), [](QChar c) { return c.isDigit(); });
}

QString withCurrency(const QString &currency, const QString &price)
{
    // An empty price or "N/A" gets the prefix too.
    return carriesCurrency(price) ? price : currency + price;
}
