#pragma once
// What the search page readers share. A results page is first read into its listings, their
// texts cleaned as they are stored: a function of the page's text alone, touching no database,
// window or setting, so that it can run off the event loop (a page at the size cap takes a good
// part of a second). The listings are then stored as searchItems rows, on the loop.
#include "site/searchListing.h"
#include "site/searchStoreRules.h"

#include <QList>
#include <QString>

class searchPageReader
{
  public:
    virtual ~searchPageReader() = default;

    int i = 0;
    int s = 0;
    QString nextUrl;
    // The listings of the page last read, to be stored.
    QList<searchListing> listings;

    // Reads one results page when `count` listings of its search were read before it: the total
    // the page announces; i, s, nextUrl and the listings are set.
    virtual QString readSearch(const QString &page, int count) = 0;
    // Stores the listings as one write. False when the database gave no cursor: the rows stored
    // so far are kept, the counts stop there, the message is shown and the application quits.
    bool storeListings(const QString &auctionAction, const QString &searchID);
    // Both at once. The caller's previous total is not read.
    QString parseSearch(const QString &page, const QString &total, const QString &auctionAction,
                        const QString &searchID, int count);

  protected:
    explicit searchPageReader(const searchStoreRules &rules) : rules(rules) {}

    searchStoreRules rules;
};
