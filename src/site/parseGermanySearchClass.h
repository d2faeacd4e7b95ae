#pragma once
// Reads one results page of the German site: the UK layout, with its own item links and a
// total that may be grouped with points.
#include "site/searchPageReader.h"

class parseGermanySearchClass : public searchPageReader
{
  public:
    parseGermanySearchClass();

    QString readSearch(const QString &page, int count) override;
};
