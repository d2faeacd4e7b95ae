/*
 * Searches the reply for fixed phrases in table order and returns the code of the first found; an
 * empty page gives "3".
 */
#include "sniping/finalBidResult.h"

#include "platform/Text.h"

QString finalBidResult(const QString &page)
{
    struct marker {
        const char *text;
        const char *code;
    };
    // Order matters: a page with both "You've just been outbid." and "Increase your maximum bid"
    // gives "1", not "7".
    static const marker markers[] = {
        {"You've just been outbid.", "1"},        {"you're the first bidder.", "2"},
        {"you're the high bidder", "2"},          {"you're currently the highest bidder", "2"},
        {"Bidding has ended for this item", "8"}, {"Increase your maximum bid", "7"},
    };
    for (const marker &m : markers) {
        if (InStr(page, QString::fromLatin1(m.text)) > 0)
            return QString::fromLatin1(m.code);
    }
    return QStringLiteral("3");
}
