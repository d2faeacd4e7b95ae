#pragma once
// Reads one results page of the Canadian site into searchItems rows. Its item links carry the
// number between "itemZ" and "Q"; it also keeps the pager's next-page address, which the
// search run does not use.
#include "site/searchPageReader.h"

class parseCanadaSearchClass : public searchPageReader
{
  public:
    parseCanadaSearchClass();

    QString readSearch(const QString &page, int count) override;
};
