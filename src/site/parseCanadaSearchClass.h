#pragma once
// Reads one results page of the Canadian site into searchItems rows. Its item links carry the
// number between "itemZ" and "Q"; it also keeps the pager's next-page address, which the
// search run does not use.
#include <QString>

class parseCanadaSearchClass
{
  public:
    int i = 0;
    int s = 0;
    QString nextUrl;

    QString parseSearch(const QString &page, const QString &total, const QString &auctionAction,
                        const QString &searchID, int count);
};
