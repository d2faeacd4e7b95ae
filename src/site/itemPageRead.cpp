/*
 * Chooses the reader for a downloaded page, runs it and gathers its results in one value. The
 * reader lives only for the call; what outlasts it is the copied record and currency.
 */
#include "site/itemPageRead.h"

#include "core/siteIDs.h"
#include "platform/Text.h"
#include "site/ParseEbayMotorsClass.h"
#include "site/ParseGermanyItemClass.h"
#include "site/ParseItemClass.h"

namespace
{
template <class Reader> void readWith(const QString &page, const itemPageSettings &settings, itemPageRead &read)
{
    Reader reader;
    reader.parseItem(page, settings);
    // The readers spell their currency member differently; the branch not taken is discarded at
    // compile time, so each reader needs only its own spelling.
    if constexpr (std::is_same_v<Reader, ParseEbayMotorsClass>)
        read.currency = reader.myCurrency;
    else
        read.currency = reader.mYCurrency;
    read.record = reader;
}
} // namespace

itemPageRead readItemPage(const QString &page, itemPageKind kind, const QString &siteID,
                          const itemPageSettings &settings)
{
    itemPageRead read;
    read.empty = page.isEmpty();
    read.invalidItem = InStr(page, QStringLiteral("Invalid Item")) > 0;
    // The page kind is tested before the site, so a Motors page gets the Motors reader for German
    // users too.
    if (kind == itemPageKind::motors)
        readWith<ParseEbayMotorsClass>(page, settings, read);
    else if (siteID == siteIDs::germany)
        readWith<ParseGermanyItemClass>(page, settings, read);
    else
        readWith<ParseItemClass>(page, settings, read);
    return read;
}
