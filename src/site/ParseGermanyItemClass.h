#pragma once
#include "site/itemRecord.h"
#include "site/pageText.h"

// Reads an item page of the German site into the item record.
class ParseGermanyItemClass : public itemRecord
{
  public:
    QString mYCurrency;

    void parseItem(const QString &page);
    void parseItem(const QString &page, const itemPageSettings &settings);

  private:
    void readOlderLayout(const pageText &page, const itemPageSettings &settings);
};
