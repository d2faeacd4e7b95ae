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
