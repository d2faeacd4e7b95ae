/*
 * Builds a results address in two steps: searchRoot picks scheme, host and path from the site and
 * the kind of run, then searchQueryAddress appends the encoded query.
 */
#include "ui/searches/searchQueryAddress.h"
#include "core/siteIDs.h"
#include "platform/Text.h"
#include "site/siteHosts.h"

#include <QUrl>

namespace
{

QString formEncoded(const QString &value)
{
    // A literal "+" is already "%2B" by now, so the replacement touches blanks alone: "a&b c"
    // becomes "a%26b+c".
    return QString::fromLatin1(QUrl::toPercentEncoding(value)).replace("%20", "+");
}

} // namespace

QString searchRoot(const QString &siteID, bool allSearches)
{
    if (siteID == siteIDs::canada)
        return QString("http://") + siteHosts::canada.shop + "/";
    if (siteID == siteIDs::germany)
        return QString("http://") + siteHosts::germany.shop + "/";
    if (siteID == siteIDs::uk)
        return QString("http://") + siteHosts::uk.shop + "/";
    // An ID that matches none of the three sites above ends up here, and only here does
    // allSearches change the root.
    return allSearches ? QString("http://") + siteHosts::us.web + "/sch/"
                       : QString("http://") + siteHosts::us.shop + "/";
}

QString searchQueryAddress(const QString &siteID, bool allSearches, const QString &keywords,
                           const QString &category, const QString &startPrice, const QString &endPrice)
{
    // Stored "red+car" first becomes "red car"; encoded directly, its "+" would go out as "%2B".
    const QString k = formEncoded(ReplaceAll(keywords, "+", " "));
    QString address = searchRoot(siteID, allSearches) + "_W0QQ_fromZR46?";
    if (allSearches)
        address += "_odkw=" + k + "&";
    return address + "_nkw=" + k + "&_sacat=" + formEncoded(category) + "&_mPrRngCbx=1" +
           "&_udlo=" + formEncoded(startPrice) + "&_udhi=" + formEncoded(endPrice);
}
