#pragma once
#include "site/itemRecord.h"

// Reads an item page with the reader of the user's site: the German reader for the German site
// (siteIDs::germany), the general reader for every other. The page's currency goes to `currency`.
itemRecord readSiteItemPage(const QString &page, const QString &siteID, QString &currency);
