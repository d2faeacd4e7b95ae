#pragma once
#include <QStringList>

// The item numbers of a watch-list page, in page order: each entry carries its number after
// "entryId" and two more characters, up to the next "," within 44 characters. A candidate is
// taken when it begins with a number above 0 and differs from the entry just before it
// (a number repeated in consecutive entries is taken once). Each candidate is kept whole.
QStringList watchListEntries(const QString &page);
