/*
 * Tests a text for use as an item number and words the message for a refused one.
 */
#include "site/itemNumber.h"

bool isItemNumber(const QString &text)
{
    if (text.isEmpty() || text.size() > 19)
        return false;
    // QChar::isDigit() would also accept the digits of other scripts.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString itemNumberMessage(const QString &text)
{
    return "\"" + text + "\" is not an eBay item number.";
}
