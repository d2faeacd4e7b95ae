/*
 * Joins a fixed address and the item number, looking up the user's site afresh at each call; the
 * number is neither checked nor escaped here.
 */
#include "site/itemPageUrl.h"

#include "core/app.h"
#include "core/siteIDs.h"
#include "site/siteHosts.h"

QString itemPageUrl(const QString &itemID)
{
    if (getApp().siteID == siteIDs::germany)
        return QStringLiteral("http://") + QLatin1String(siteHosts::germany.web) +
               QStringLiteral(":80/itm/ws/eBayISAPI.dll?ViewItem&item=") + itemID;
    return QStringLiteral("https://") + QLatin1String(siteHosts::us.web) + QStringLiteral("/itm//") + itemID;
}
