/*
 * Makes a redirect's location absolute and passes it on only if isSiteAddress accepts it.
 */
#include "ui/searches/searchRedirect.h"
#include "site/findEbayMotorsUrl.h"

#include <QUrl>

QString searchRedirect::target(const QString &requested, const QString &location)
{
    const QUrl relative(location, QUrl::TolerantMode);
    const QString address =
        relative.isRelative()
            ? QUrl(requested, QUrl::TolerantMode).resolved(relative).toString(QUrl::FullyEncoded)
            : location;
    // Checked after resolving, because "//host/path" also counts as relative yet names its own
    // host.
    return isSiteAddress(address) ? address : QString();
}
