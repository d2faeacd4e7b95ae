#pragma once
#include <QString>

// The address of an item's page on the user's site (app.siteID): on the German site its item
// view over plain HTTP on port 80, on every other site the US site's "/itm//" path over HTTPS.
// The item number is appended as given; callers check it first (isItemNumber).
QString itemPageUrl(const QString &itemID);
