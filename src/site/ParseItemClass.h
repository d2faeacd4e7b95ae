#pragma once
#include "site/itemRecord.h"
#include "site/pageText.h"

// Reads an item page of the United States site, which the United Kingdom and Canadian
// sites share, into the item record.
class ParseItemClass : public itemRecord
{
  public:
    QString mYCurrency;

    void parseItem(const QString &page);
    void parseItem(const QString &page, const itemPageSettings &settings);

  private:
    void readOlderLayout(const pageText &page, const itemPageSettings &settings);
};
