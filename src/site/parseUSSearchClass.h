#pragma once
// Reads one results page of the US site (and of every site without a reader of its own) into
// searchItems rows. A remaining time is worked out against the page's own server clock.
#include "site/searchPageReader.h"

class parseUSSearchClass : public searchPageReader
{
  public:
    parseUSSearchClass();

    QString readSearch(const QString &page, int count) override;

    // The time text for an end `millisecondsLeft` away: days and hours, hours and minutes,
    // minutes and seconds, seconds, or "Closed".
    static QString remainingTime(double millisecondsLeft);
};
