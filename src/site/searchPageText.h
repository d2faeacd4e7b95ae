#pragma once
// Cuts shared by the search page readers. They follow the text rules of the other readers:
// positions from 1, an absent marker at position 0, and a cut at position 0 is no error.
#include "site/pageText.h"
#include "site/searchListing.h"
#include "site/searchStoreRules.h"

#include <QString>
#include <QList>
#include <QStringList>
#include <functional>

// The text from k characters past the start of the first `marker` (from the k-th character
// when there is none).
QString skipAt(const QString &text, const QString &marker, int k);
// The text before the first `marker`; empty when there is none.
QString beforeMarker(const QString &text, const QString &marker);

// The total a results page announces: `length` characters from `skip` past `marker`, cut
// before `end`, without the characters in `removed`.
QString searchTotal(const pageText &page, const QString &marker, int skip, const QString &end,
                    const QStringList &removed);

// Where the next listing of a results page is looked for. A marker missing from some place on
// is missing from every later place too: that is remembered, so that a page cut inside a
// listing is not searched to its end once more for each listing still to come.
struct listingCursor {
    explicit listingCursor(const pageText &from) : work(from) {}
    pageText work;
    bool startMissing = false;
    bool endMissing = false;
};

// The next listing of the work text: the text from `start` up to `end`. The work text goes on
// at that `end`. A listing whose `end` is missing (the page was cut inside it) gives the empty
// block, and the work text stays as it was.
QString nextListingBlock(listingCursor &cursor, const QString &start, const QString &end);

// The item number of a listing: up to `stop` in the 20 characters from `offset` past `marker`
// (empty when `stop` is not among them). The block goes on 6 past the marker.
QString cutItemNumber(QString &block, const QString &marker, int offset, const QString &stop);
// The title: from the first ">" to the "</a>" after it. The block goes on after that "</a>".
QString cutTitle(QString &block);
// A price cell of two divs: the price is the text before the first "</div>", the Buy It Now
// price the text of the div after it.
void readTwoDivPrices(const QString &cell, QString &price, QString &buyPrice);

// Dollar prices are stored right-aligned: "$", blanks, and the number without its first ",".
QString padDollarPrice(const QString &price);

// The page frame of every reader: readOne gives the next listing while the total is not reached
// and fewer than 50 listings of this page were taken; each comes back cleaned for storing.
QList<searchListing> readSearchListings(const QString &total, int count, int &s, int &i,
                                       const searchStoreRules &rules, const std::function<searchListing()> &readOne);
