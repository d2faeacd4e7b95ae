#include "core/bidAmount.h"

#include "platform/Numbers.h"

double bidAmount(const QString &typed)
{
    QString text = typed.trimmed();
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    const qsizetype point = text.lastIndexOf(QLatin1Char('.'));
    if (comma > point) {
        qsizetype decimals = 0;
        while (comma + 1 + decimals < text.size() && text.at(comma + 1 + decimals).isDigit())
            ++decimals;
        if (decimals == 1 || decimals == 2) {
            text.remove(QLatin1Char('.'));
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

QString withCurrency(const QString &amount, const QString &currency)
{
    const QString bare = amount.trimmed();
    if (!bare.isEmpty() && withoutCurrency(bare) != bare)
        return amount;
    return currency + amount;
}
