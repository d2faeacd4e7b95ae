// "Update": the shown auction refreshed from its item page, or from its eBay Motors page when the
// item page's response points there.
#include "core/app.h"
#include "core/bidAmount.h"
#include "core/siteIDs.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/MessageService.h"
#include "platform/StaticText.h"
#include "platform/Text.h"
#include "platform/backgroundTaskHook.h"
#include "site/collectCookies.h"
#include "site/findEbayMotorsUrl.h"
#include "site/itemNumber.h"
#include "site/siteHosts.h"
#include "sniping/awayFromFinalBids.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"
#include "ui/snipes/newBidWindow.h"

namespace
{
QString endDate(const itemRecord &reader)
{
    return reader.endDateText();
}

enum class rowWrite { written, noRow, notStored };

// Writes the page's values into the auction's row.
rowWrite writeAuctionRow(const itemRecord &reader, bool withDisplayEndDate)
{
    tblAuctions &auctions = *getApp().auctionDB->mAuctions;
    for (bool onRow = auctions.FirstRecord(); onRow; onRow = auctions.NextRecord()) {
        backgroundTaskHook();
        const QString id = auctions.Field(QStringLiteral("ID"))->GetString();
        // A row with ID "0" is an empty record: passed over, not the end of the table.
        if (id == QLatin1String("0") || id != reader.id)
            continue;
        auctions.Field(QStringLiteral("title"))->SetString(reader.title);
        auctions.Field(QStringLiteral("seller"))->SetString(reader.seller);
        auctions.Field(QStringLiteral("highBidder"))->SetString(reader.highbidder);
        auctions.Field(QStringLiteral("price"))->SetString(reader.price);
        auctions.Field(QStringLiteral("endDate"))->SetString(endDate(reader));
        auctions.Field(QStringLiteral("buyPrice"))->SetString(reader.buyPrice);
        auctions.Field(QStringLiteral("fixedPrice"))->SetString(reader.fixedPrice);
        if (withDisplayEndDate)
            auctions.Field(QStringLiteral("displayEndDate"))->SetString(reader.displayEndDate);
        return auctions.UpdateRecord() ? rowWrite::written : rowWrite::notStored;
    }
    return rowWrite::noRow;
}
} // namespace

void newBidWindow::updateButton_Action(PushButton *)
{
    const QString itemID = auctionIDField->Text();
    if (!isItemNumber(itemID)) {
        MsgBox(itemNumberMessage(itemID));
        return;
    }
    const QString address = getApp().siteID == siteIDs::germany
                                ? QStringLiteral("http://") + QLatin1String(siteHosts::germany.web) +
                                      QStringLiteral(":80/itm/ws/eBayISAPI.dll?ViewItem&item=") + itemID
                                : QStringLiteral("https://") + QLatin1String(siteHosts::us.web) +
                                      QStringLiteral("/itm//") + itemID;
    myupdateSocket->Secure = true;
    myupdateSocket->ConnectionType = 3;
    myupdateSocket->Get(address);
}

void newBidWindow::myupdateSocket_HeadersReceived(HTTPSecureSocket *, const InternetHeaders &headers, int)
{
    ebayMotorsUrl = findEbayMotorsUrl(headers);
    ebayMotors = !ebayMotorsUrl.isEmpty();
}

void newBidWindow::myupdateSocket_PageReceived(HTTPSecureSocket *socket, const QString &, int,
                                               const InternetHeaders &, const QString &page)
{
    if (ebayMotors) {
        callEbayMotors();
        socket->Close();
        return;
    }
    if (page.isEmpty())
        return;
    // Read off the event loop, stored while no final bid is near.
    awayFromFinalBids::readItemPage(this, page, itemPageKind::site, [this](const itemPageRead &read) {
        takeRefreshedPage(read.record, read.currency, pageKind::item);
    });
}

void newBidWindow::callEbayMotors()
{
    ebayMotorsSocket->Get(ebayMotorsUrl);
}

void newBidWindow::ebayMotorsSocket_HeadersReceived(HTTPSecureSocket *, const InternetHeaders &headers, int)
{
    app &a = getApp();
    a.cookies = collectCookies(headers.Source(), a.cookies);
}

void newBidWindow::ebayMotorsSocket_PageReceived(HTTPSecureSocket *socket, const QString &, int,
                                                 const InternetHeaders &, const QString &page)
{
    // Closed before the message: while it is up the window's own finish timer may close the
    // window, and its sockets with it.
    socket->Close();
    if (page.isEmpty())
        return;
    awayFromFinalBids::readItemPage(this, page, itemPageKind::motors, [this](const itemPageRead &read) {
        takeRefreshedPage(read.record, read.currency, pageKind::motors);
    });
}

// Stores and shows a page only when it is this auction's page and its row was written: a page
// of another item, or of none, must not show under this item number or report success.
void newBidWindow::takeRefreshedPage(const itemRecord &reader, const QString &currency, pageKind kind)
{
    const bool motors = kind == pageKind::motors;
    const rowWrite write =
        reader.id == auctionIDField->Text() ? writeAuctionRow(reader, !motors) : rowWrite::noRow;
    if (write == rowWrite::notStored) {
        MsgBox(QStringLiteral("(158) Error: The database is missing or corrupted."));
        return;
    }
    if (write == rowWrite::noRow) {
        updateFailed(kind);
        return;
    }
    endingTime = reader.endingTime;
    displayEndDate = reader.displayEndDate;
    minimumBid = reader.minimumBid;
    myCurrency = currency;

    auctionTitleField->setText(reader.title);
    priceField->setText(withCurrency(reader.price, myCurrency));
    endTimeField->setText(motors ? endDate(reader) : displayEndDate);
    timeLeft();
    buyPriceField->setText(reader.buyPrice == QLatin1String("Auction Payments:") ? QString()
                                                                                 : reader.buyPrice);
    if (reader.fixedPrice == QLatin1String("Y"))
        minBidField->setText(motors ? reader.price : withCurrency(reader.price, myCurrency));
    else if (InStr(reader.price, QStringLiteral("$")) > 0 &&
             reader.highbidder != QLatin1String("No bids yet"))
        minBidField->setText(withCurrency(minimumBid, myCurrency));
    else
        minBidField->setText(withCurrency(reader.price, myCurrency));

    app &a = getApp();
    if (mainWindow *shown = a.mainWindowIfOpen())
        shown->showTable();
    MsgBox(motors ? QStringLiteral("(157) The auction has been updated.")
                  : QStringLiteral("(156) The auction has been updated."));
}

// A request that fails (no connection, a reset, a time-out, a page past the size cap) brings no
// page: without a word the user would take the shown details for fresh ones.
void newBidWindow::myupdateSocket_Error(HTTPSecureSocket *, int)
{
    updateFailed(pageKind::item);
}

void newBidWindow::ebayMotorsSocket_Error(HTTPSecureSocket *, int)
{
    updateFailed(pageKind::motors);
}

void newBidWindow::updateFailed(pageKind kind)
{
    MsgBox(kind == pageKind::motors
               ? QStringLiteral("(237) Error - Unable to update the auction from its eBay Motors page.")
               : QStringLiteral("(236) Error - Unable to update the auction from its item page."));
}
