/*
 * Gives the shared UK-layout reader the German markers and item link, and passes itself along to
 * take the results.
 */
#include "site/parseGermanySearchClass.h"
#include "site/siteHosts.h"
#include "site/ukLayoutSettings.h"

parseGermanySearchClass::parseGermanySearchClass() : searchPageReader(searchStoreRules()) {}

QString parseGermanySearchClass::readSearch(const QString &page, int count)
{
    // With points removed as well, a total of "1.234" counts as 1234.
    const ukLayoutSettings settings{{",", "."}, "<table cellspacing=", QString("http://") + siteHosts::germany.web + "/itm/"};
    return readUKLayoutPage(page, count, settings, rules, *this);
}
