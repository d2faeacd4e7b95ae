/*
 * Turns written amounts into numbers, and strips or adds the currency in front of them. bidAmount
 * reads a bare number with either decimal mark, storedAmount first drops a leading currency
 * through withoutCurrency, and withCurrency adds one only when carriesCurrency finds none in
 * front.
 */
#include "core/bidAmount.h"

#include "platform/Numbers.h"

#include <algorithm>

double bidAmount(const QString &typed)
{
    QString text = typed.trimmed();
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    const qsizetype point = text.lastIndexOf(QLatin1Char('.'));
    // A comma after the last point is a decimal mark only with one or two digits behind it:
    // "1.234,56" gives 1234.56, while "1,234" has three and gives 1234.
    if (comma > point) {
        qsizetype decimals = 0;
        while (comma + 1 + decimals < text.size() && text.at(comma + 1 + decimals).isDigit())
            ++decimals;
        if (decimals == 1 || decimals == 2) {
            text.remove(QLatin1Char('.'));
            // Searched for again because removing the points may have shifted the comma.
            text.replace(text.lastIndexOf(QLatin1Char(',')), 1, QLatin1Char('.'));
        }
    }
    text.remove(QLatin1Char(','));
    return Val(text);
}

QString withoutCurrency(const QString &amount)
{
    // A point or comma starts the number only before a digit (".50"); in "Rs. 5" it is currency.
    for (qsizetype at = 0; at < amount.size(); ++at) {
        const QChar c = amount.at(at);
        const bool mark = c == QLatin1Char('.') || c == QLatin1Char(',');
        if (c.isDigit() || (mark && at + 1 < amount.size() && amount.at(at + 1).isDigit()))
            return amount.mid(at).trimmed();
    }
    return QString();
}

double storedAmount(const QString &amount)
{
    return bidAmount(withoutCurrency(amount));
}

bool carriesCurrency(const QString &amount)
{
    const QString bare = amount.trimmed();
    if (bare.isEmpty())
        return false;
    const QChar first = bare.at(0);
    if (first.isDigit() || first == u'.' || first == u',' || first == u'-' || first == u'+')
        return false;
    // Text without a digit, such as "EUR", is no amount and so carries no currency.
    return std::any_of(bare.cbegin(), bare.cend(), [](QChar c) { return c.isDigit(); });
}

QString withCurrency(const QString &amount, const QString &currency)
{
    return carriesCurrency(amount) ? amount : currency + amount;
}
