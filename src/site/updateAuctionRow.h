#pragma once
// Writes an item page's values into the tracked auction of the page's item number.
#include <QList>
#include <QString>
#include <utility>

struct itemRecord;

// Field names of the auctions table with the values to store, in the order they are set.
using auctionFields = QList<std::pair<QString, QString>>;

// Sets the fields of the first auctions row (in table order) whose ID is itemID, exactly as
// text, and stores it. An empty ID or "0" (an empty record) matches nothing. True when a row
// was written.
bool updateAuctionRow(const QString &itemID, const auctionFields &fields);

// What an item page gives the tracked auction's row. The values the page reader hands over
// through the window (end moment, end as shown, minimum bid, currency) come separately. The
// readers of ordinary item pages never fill the high bidder, the fixed-price mark or the
// currency, so `fullRecord` false leaves those three as stored; a Motors page fills them all.
struct itemPageValues {
    QString endingTime;
    QString displayEndDate;
    QString minimumBid;
    QString myCurrency;
};
auctionFields itemPageFields(const itemRecord &page, const itemPageValues &held, bool fullRecord);
