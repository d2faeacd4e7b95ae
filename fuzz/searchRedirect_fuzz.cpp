// Where a search answer's "location" header sends the run: the first line is the requested
// address, the rest the header's value.
#include "fuzzInput.h"
#include "platform/networkDefaults.h"
#include "site/siteHosts.h"
#include "ui/searches/searchRedirect.h"

#include <QSet>
#include <QUrl>
#include <cstdlib>

namespace
{
// Spelled as QUrl gives a host back: in small letters.
QSet<QString> siteHostNames()
{
    QSet<QString> names;
    for (const siteHostSet &site : {siteHosts::us, siteHosts::germany, siteHosts::uk, siteHosts::canada}) {
        for (const char *host : {site.web, site.itemView, site.memberPage, site.feedback, site.bidding,
                                 site.signIn, site.myEbay, site.officialTime, site.shop})
            names.insert(QString::fromLatin1(host));
    }
    return names;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QSet<QString> hosts = siteHostNames();
    const QString text = fuzzInput{data, size}.text();
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    const QString requested = end < 0 ? text : text.left(end);
    const QString location = end < 0 ? QString() : text.mid(end + 1);
    const QString address = searchRedirect::target(requested, location);
    if (address.isEmpty())
        return 0;
    // Checked apart from the reader's own rule, on the request the search socket (not secure)
    // makes of the address: http or https, to one of the site's hosts exactly.
    const QUrl asked = networkDefaults::requestUrl(address, false);
    const QString scheme = asked.scheme();
    if (!asked.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        !hosts.contains(asked.host()))
        std::abort();
    return 0;
}
