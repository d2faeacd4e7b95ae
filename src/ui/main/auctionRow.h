#pragma once
// The ten cells that the main window's auction list shows for one tracked auction. Every view
// builds the same row from the same fields; they differ only in the blanks around the cells,
// the blanks between currency and price and the alignment of the price.
#include <QString>
#include <QStringList>

// The fields of one "auctions" record that the auction list shows, as stored.
struct auctionRecord {
    QString ID;
    QString title;
    QString displayEndDate;
    QString endingTime;
    QString price;
    QString myCurrency;
    QString minimumBid;
    QString highBidder;
    QString seller;
};

class auctionRow
{
  public:
    enum Form {
        // "Tracking": every visible cell ends with a blank, the price is centred and a snipe bid
        // above 0 carries the currency.
        tracking,
        // "Active Items", "Completed items" and the snipe and won-item views: no trailing blanks,
        // the price right-aligned and its blanks shortened for two- and three-letter currencies.
        narrow,
        // A folder: as narrow, but the price cell has no leading blanks either.
        folder,
        // "My watchlist": bare values except the remaining time and the snipe bid.
        watchlist,
    };
    enum Alignment { alignDefault, alignCentre, alignRight };

    // The cells, column 0 to 9, given the record, its remaining-time text and its snipe bid.
    static QStringList cells(Form form, const auctionRecord &record, const QString &timeLeft,
                             const QString &snipeBid);
    static Alignment priceAlignment(Form form);

    // The currency, a run of blanks and the price; the price alone when there is no currency.
    // The run is 8, 6, 4, 2 or 0 blanks as the price reaches 10, 100, 1000 and 10000, and when
    // `currencyWidth` is set, 2 (two letters) or 1 (three letters) shorter again.
    static QString priceText(const QString &price, const QString &currency, bool currencyWidth);
};
