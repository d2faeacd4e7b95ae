#pragma once
#include <QString>

// The address of an item's page on the user's site: the German item view over plain HTTP on
// port 80 for site "3", the US item page over HTTPS for every other site. The number is
// appended as it is; callers check it with isItemNumber first.
QString itemPageUrl(const QString &itemID, const QString &siteID);
