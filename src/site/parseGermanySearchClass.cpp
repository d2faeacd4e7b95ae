#include "site/parseGermanySearchClass.h"
#include "site/siteHosts.h"
#include "site/ukLayoutSettings.h"

QString parseGermanySearchClass::parseSearch(const QString &page, const QString &total,
                                             const QString &auctionAction, const QString &searchID, int count)
{
    Q_UNUSED(total)
    const ukLayoutSettings settings{
        {",", "."}, "<table cellspacing=", QString("http://") + siteHosts::germany.web + "/itm/"};
    return readUKLayoutPage(page, auctionAction, searchID, count, settings, s, i);
}
