/*
 * Joins sign-in addresses from the host table; every site ID but the German one gets the United
 * States page.
 */
#include "site/signInPageAddress.h"

#include "core/siteIDs.h"
#include "site/siteHosts.h"

QString usSignInPageAddress()
{
    const QString host = QLatin1String(siteHosts::us.web);
    // The return address sits inside a query, so its own colon and slashes are percent-encoded.
    return QStringLiteral("https://") + host + QStringLiteral("/ws/eBayISAPI.dll?SignIn&ru=https%3A%2F%2F") +
           host + QStringLiteral("%2F");
}

QString signInPageAddress(const QString &siteID)
{
    if (siteID == siteIDs::germany)
        return QStringLiteral("https://") + QLatin1String(siteHosts::germany.signIn) +
               QStringLiteral("/ws/eBayISAPI.dll?SignIn");
    return usSignInPageAddress();
}
