#pragma once
// Reads one results page of the German site: the UK layout, with its own item links and a
// total that may be grouped with points.
#include <QString>

class parseGermanySearchClass
{
  public:
    int i = 0;
    int s = 0;
    QString nextUrl;

    QString parseSearch(const QString &page, const QString &total, const QString &auctionAction,
                        const QString &searchID, int count);
};
