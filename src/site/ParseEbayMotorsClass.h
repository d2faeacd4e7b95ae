#pragma once
#include "site/itemRecord.h"
#include "site/pageText.h"

// Reads an eBay Motors item page into the item record; unlike the site readers it also
// reads the high bidder, quantity, bids, the flags and the price's currency.
class ParseEbayMotorsClass : public itemRecord
{
  public:
    QString myCurrency;

    void parseItem(const QString &page);
    void parseItem(const QString &page, const itemPageSettings &settings);

  private:
    void readEnd(const pageText &end, const itemPageSettings &settings);
    void readPrices(const pageText &page);
    void readPeople(const pageText &page);
    void readCounts(const pageText &page);
};
