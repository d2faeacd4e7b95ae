#pragma once
// Reads one results page of the UK site into searchItems rows; the time text is stored as
// the page shows it.
#include "site/searchPageReader.h"

class parseUKSearchClass : public searchPageReader
{
  public:
    parseUKSearchClass();

    QString readSearch(const QString &page, int count) override;
};
