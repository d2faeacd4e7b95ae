/*
 * Describes the UK page to the shared layout reader: comma-grouped totals, its listing marker and
 * its item link.
 */
#include "site/parseUKSearchClass.h"
#include "site/siteHosts.h"
#include "site/ukLayoutSettings.h"

parseUKSearchClass::parseUKSearchClass() : searchPageReader(searchStoreRules()) {}

QString parseUKSearchClass::readSearch(const QString &page, int count)
{
    const ukLayoutSettings settings{{","}, "details", QString("http://") + siteHosts::uk.web + "/itm/"};
    return readUKLayoutPage(page, count, settings, rules, *this);
}
