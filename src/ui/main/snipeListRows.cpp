/*
 * Builds the rows of a snipe list from two reads of the database joined in memory: one walk
 * gathers the auctions' fields by item number, a second goes over the snipe table and adds a row
 * for each snipe. The list has to be emptied and given its columns by prepare first, since fill
 * only appends and a second fill would double the rows. The two text helpers put the currency
 * before the amounts on their way into the cells.
 */
#include "ui/main/snipeListRows.h"

#include "core/app.h"
#include "core/bidAmount.h"
#include "core/siteIDs.h"
#include "platform/Date.h"
#include "platform/ListBox.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/backgroundTaskHook.h"
#include "store/auctionDatabase.h"
#include "ui/main/auctionRow.h"
#include "ui/main/mainWindow.h"

#include <QHash>

namespace
{
const QString usDollars = QStringLiteral("US $");

// The fields of the tracked auctions that the snipe lists show, by item number; the first row
// of an item counts, as a select of that item would give it. One walk for the whole list, over
// the auctions that have a snipe in `snipeTable` only.
QHash<QString, auctionRecord> auctionsByItem(const QString &snipeTable)
{
    QHash<QString, auctionRecord> byItem;
    // A bound parameter can't stand for a table name, so the name is joined into the statement; it
    // must come from the program itself, not from typed text.
    const Ref<VCursor> rows = getApp().auctionDB->SqlSelect(
        QStringLiteral(
            "select ID, title, displayEndDate, endingTime, price, minimumBid, myCurrency from auctions "
            "where ID in (select auctionID from ") +
        snipeTable + QStringLiteral(")"));
    // A failed read gives an empty map, not an error: fill then goes on and its rows have empty
    // auction fields.
    if (!rows)
        return byItem;
    // The fields are looked up once, ahead of the walk; each NextRecord changes what their
    // GetString gives.
    VField *id = rows->Field(QStringLiteral("ID"));
    VField *title = rows->Field(QStringLiteral("title"));
    VField *displayEndDate = rows->Field(QStringLiteral("displayEndDate"));
    VField *endingTime = rows->Field(QStringLiteral("endingTime"));
    VField *price = rows->Field(QStringLiteral("price"));
    VField *minimumBid = rows->Field(QStringLiteral("minimumBid"));
    VField *myCurrency = rows->Field(QStringLiteral("myCurrency"));
    for (bool more = rows->RecordCount() > 0; more; more = rows->NextRecord()) {
        const QString item = id->GetString();
        if (byItem.contains(item))
            continue;
        auctionRecord record;
        record.ID = item;
        record.title = title->GetString();
        record.displayEndDate = displayEndDate->GetString();
        record.endingTime = endingTime->GetString();
        record.price = price->GetString();
        record.minimumBid = minimumBid->GetString();
        record.myCurrency = myCurrency->GetString();
        byItem.insert(item, record);
    }
    return byItem;
}
} // namespace

void snipeListRows::prepare(ListBox *list)
{
    list->DeleteAllRows();
    // Seven columns are declared, while fill adds nine cells to a row and the widths below name
    // nine: cells 7 and 8 carry the bid moment and the lead time.
    list->setColumnCount(7);
    const QStringList headings = {QStringLiteral("ID"),
                                  QStringLiteral("Title"),
                                  QStringLiteral("Price"),
                                  QStringLiteral("Minimum Bid"),
                                  QStringLiteral("Your Bid"),
                                  QStringLiteral("Ending Time"),
                                  QStringLiteral("Remaining Time")};
    for (int column = 0; column < headings.size(); ++column)
        list->setHeading(column, headings[column]);
    list->setColumnWidths(QStringLiteral("100,300,100,100,100,150,200,0,0"));
}

QString snipeListRows::yourBid(const QString &typedBid, const QString &currency, bool germanSite)
{
    // A bid read as 12.5 becomes "12.50", on the German site "12,50", and with no currency given
    // the result is "US $12,50".
    QString amount = Format(bidAmount(typedBid), QStringLiteral("############.00"));
    if (germanSite)
        amount.replace(QLatin1Char('.'), QLatin1Char(','));
    return (currency.isEmpty() ? usDollars : currency) + amount;
}

QString snipeListRows::priceWithCurrency(const QString &price, const QString &currency)
{
    return withCurrency(price, currency.isEmpty() ? usDollars : currency);
}

void snipeListRows::fill(ListBox *list, const QString &table)
{
    // Gathered before the snipes are walked, so that a row costs one lookup in the map instead of
    // a select of its own.
    const QHash<QString, auctionRecord> auctions = auctionsByItem(table);
    const bool germanSite = getApp().siteID == siteIDs::germany;
    // Taken once, so the remaining times of all rows count from the same instant.
    const qint64 now = Date().TotalSeconds();
    const Ref<VCursor> snipes = getApp().auctionDB->SqlSelect(
        QStringLiteral("select auctionID, price, endingTime, difference from ") + table);
    if (!snipes)
        return;
    VField *item = snipes->Field(QStringLiteral("auctionID"));
    VField *bid = snipes->Field(QStringLiteral("price"));
    VField *bidMoment = snipes->Field(QStringLiteral("endingTime"));
    VField *leadTime = snipes->Field(QStringLiteral("difference"));
    for (bool more = snipes->RecordCount() > 0; more; more = snipes->NextRecord()) {
        // An auction no longer tracked shows as one with every field empty.
        const auctionRecord auction = auctions.value(item->GetString());
        // The cells must keep the order of the headings in prepare. Two columns called endingTime
        // meet here: the auction's gives the remaining time, the snipe's own is the bid moment in
        // cell 7.
        list->AddRow(QStringList{
            item->GetString(), auction.title, priceWithCurrency(auction.price, auction.myCurrency),
            priceWithCurrency(auction.minimumBid, auction.myCurrency),
            yourBid(bid->GetString(), auction.myCurrency, germanSite), auction.displayEndDate,
            mainWindow::timeLeft(auction.endingTime, now), bidMoment->GetString(), leadTime->GetString()});
        backgroundTaskHook();
    }
}
