#pragma once
// The address of a saved search's first results page. Each value goes in form-encoded, so a
// keyword, category or price can never change the address around it; the stored keywords keep
// "+" for their blanks.
#include <QString>

// The root of the site's search addresses: a run of all searches asks the US site's search
// path, a run of one search its shop host.
QString searchRoot(const QString &siteID, bool allSearches);

QString searchQueryAddress(const QString &siteID, bool allSearches, const QString &keywords,
                           const QString &category, const QString &startPrice, const QString &endPrice);
