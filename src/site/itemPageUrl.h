#pragma once
#include <QString>

// The address of an item's page on the user's site (app.siteID): the German site's item view
// over plain HTTP on port 80 for "3", the US site's "/itm//" path over HTTPS for every other
// site. The item number is appended as given; callers check it first (isItemNumber).
QString itemPageUrl(const QString &itemID);
