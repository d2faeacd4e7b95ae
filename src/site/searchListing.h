#pragma once
#include <QString>

// The values that a search page reader cuts out of one listing, before they are stored.
struct searchListing {
    QString itemNumber;
    QString title;
    QString price;
    QString buyPrice;
    QString timeText;
    // The time text a new row is stored with (cleanedListing): blanks for the page's no-break
    // spaces and "&lt".
    QString newRowTimeText;
};
