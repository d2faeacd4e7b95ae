#include "site/parseUKSearchClass.h"
#include "site/siteHosts.h"
#include "site/ukLayoutSettings.h"

QString parseUKSearchClass::parseSearch(const QString &page, const QString &total,
                                        const QString &auctionAction, const QString &searchID, int count)
{
    Q_UNUSED(total)
    const ukLayoutSettings settings{{","}, "details", QString("http://") + siteHosts::uk.web + "/itm/"};
    return readUKLayoutPage(page, auctionAction, searchID, count, settings, s, i);
}
