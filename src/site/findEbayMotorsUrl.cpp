/*
 * Searches a response's header values for one that mentions "ebaymotors" and hands it back only
 * when it passes the address check. That check parses the text, requires http or https, and
 * compares the host with the names listed for the US, German, UK and Canadian sites.
 */
#include "site/findEbayMotorsUrl.h"

#include "platform/InternetHeaders.h"
#include "platform/Text.h"
#include "platform/backgroundTaskHook.h"
#include "site/siteHosts.h"

#include <QUrl>

namespace
{
bool isSiteHost(const QString &host)
{
    for (const siteHostSet &site : {siteHosts::us, siteHosts::germany, siteHosts::uk, siteHosts::canada}) {
        for (const char *known : {site.web, site.itemView, site.memberPage, site.feedback, site.bidding,
                                  site.signIn, site.myEbay, site.officialTime, site.shop}) {
            // The host has to match a listed name as a whole, so a longer name that merely
            // contains one is refused.
            if (SameText(host, QString::fromLatin1(known)))
                return true;
        }
    }
    return false;
}
} // namespace

bool isSiteAddress(const QString &address)
{
    // Parsed as the socket parses what it is given, so the host checked is the host asked.
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme();
    return url.isValid() &&
           (SameText(scheme, QStringLiteral("http")) || SameText(scheme, QStringLiteral("https"))) &&
           isSiteHost(url.host());
}

QString findEbayMotorsUrl(const InternetHeaders &headers)
{
    for (int index = 0; index < headers.Count(); ++index) {
        const QString value = headers.Value(index);
        backgroundTaskHook();
        // The first value with the marker settles the result: when its address is refused, later
        // headers are not tried.
        if (InStr(value, QStringLiteral("ebaymotors")) > 0)
            return isSiteAddress(value) ? value : QString();
    }
    return QString();
}
