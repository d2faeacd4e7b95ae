/*
 * Picks a page reader by site ID and runs it. The reader lives only for this call, so its currency
 * is copied out before returning.
 */
#include "site/readSiteItemPage.h"
#include "core/siteIDs.h"
#include "site/ParseGermanyItemClass.h"
#include "site/ParseItemClass.h"

itemRecord readSiteItemPage(const QString &page, const QString &siteID, QString &currency)
{
    if (siteID == siteIDs::germany) {
        ParseGermanyItemClass reader;
        reader.parseItem(page);
        currency = reader.mYCurrency;
        return reader;
    }
    ParseItemClass reader;
    reader.parseItem(page);
    currency = reader.mYCurrency;
    return reader;
}
