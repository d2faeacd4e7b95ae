#pragma once
// What one downloaded item page gave its reader. Reading is a function of the page's text and of
// what is handed in (it touches no database, window or setting of the application), so that it
// can run off the event loop: a page at the size cap takes up to a second to read.
#include "site/itemPageSettings.h"
#include "site/itemRecord.h"

#include <QString>

struct itemPageRead {
    // The request brought no text.
    bool empty = false;
    // The page says "Invalid Item" (the add windows' test).
    bool invalidItem = false;
    itemRecord record;
    // The reader's currency: the site readers' mYCurrency, the Motors reader's myCurrency.
    QString currency;
};

// Which reader reads a page: the reader of the user's site (the German one for the German site,
// the general one for every other), or the eBay Motors reader.
enum class itemPageKind { site, motors };

itemPageRead readItemPage(const QString &page, itemPageKind kind, const QString &siteID,
                          const itemPageSettings &settings);
