#pragma once
// Reads one results page of the UK site into searchItems rows; the time text is stored as
// the page shows it.
#include <QString>

class parseUKSearchClass
{
  public:
    int i = 0;
    int s = 0;
    QString nextUrl;

    QString parseSearch(const QString &page, const QString &total, const QString &auctionAction,
                        const QString &searchID, int count);
};
