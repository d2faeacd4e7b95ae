#pragma once
// Reads one results page of the US site (and of every site without a reader of its own) into
// searchItems rows. A remaining time is worked out against the page's own server clock.
#include <QString>

class parseUSSearchClass
{
  public:
    int i = 0;
    int s = 0;
    QString nextUrl;

    QString parseSearch(const QString &page, const QString &total, const QString &auctionAction,
                        const QString &searchID, int count);

    // The time text for an end `millisecondsLeft` away: days and hours, hours and minutes,
    // minutes and seconds, seconds, or "Closed".
    static QString remainingTime(double millisecondsLeft);
};
