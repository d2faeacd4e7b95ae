// "Update" of the item window: the auction refreshed from its item page, or from the eBay
// Motors page that the item page's response points to, stored and shown again.
#include "core/app.h"
#include "core/bidAmount.h"
#include "core/siteIDs.h"
#include "platform/EditField.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/MessageService.h"
#include "platform/StaticText.h"
#include "platform/Text.h"
#include "site/findEbayMotorsUrl.h"
#include "site/itemNumber.h"
#include "site/refreshAuctionRow.h"
#include "site/siteHosts.h"
#include "site/updateAuctionClass.h"
#include "sniping/awayFromFinalBids.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"
#include "ui/snipes/itemWindow.h"

void itemWindow::updateButton_Action(PushButton *)
{
    const QString item = itemField->Text();
    if (!isItemNumber(item)) {
        MsgBox(itemNumberMessage(item));
        return;
    }
    // Any site ID other than Germany's gets the US host.
    const QString address =
        getApp().siteID == siteIDs::germany
            ? QStringLiteral("https://") + QLatin1String(siteHosts::germany.web) + QStringLiteral("/itm//") +
                  item
            : QStringLiteral("https://") + QLatin1String(siteHosts::us.web) + QStringLiteral("/itm/") + item;
    httpSocket1->Secure = true;
    httpSocket1->ConnectionType = 3;
    // The answer comes in two steps, first to httpSocket1_HeadersReceived, then to
    // httpSocket1_PageReceived.
    httpSocket1->Get(address);
}

void itemWindow::httpSocket1_HeadersReceived(HTTPSecureSocket *, const InternetHeaders &headers, int)
{
    // Both members are set anew from each response's headers, so a Motors address found by an
    // earlier update does not carry over to the next one.
    ebayMotorsUrl = findEbayMotorsUrl(headers);
    ebayMotors = !ebayMotorsUrl.isEmpty();
}

void itemWindow::callEbayMotors()
{
    httpSocket3->Get(ebayMotorsUrl);
}

void itemWindow::httpSocket1_PageReceived(HTTPSecureSocket *socket, const QString &, int,
                                          const InternetHeaders &, const QString &content)
{
    // Decided before the check for empty content: when the headers named a Motors page, this
    // content is not used and may be empty.
    if (ebayMotors) {
        callEbayMotors();
        // The Motors request runs on httpSocket3, so closing this socket does not cut it off.
        socket->Close();
        return;
    }
    if (content.isEmpty()) {
        MsgBox(QStringLiteral("(134) Error, unable to download the auction data!"));
        return;
    }
    // Closed before any message: the window may go while a message is up.
    socket->Close();
    awayFromFinalBids::readItemPage(this, content, itemPageKind::site,
                                    [this](const itemPageRead &page) { storeItemPage(page); });
}

void itemWindow::storeItemPage(const itemPageRead &page)
{
    // parseAuction works from the page already read and leaves behind auctionID and rowWritten,
    // the two results that decide between an error and success below.
    updateAuctionClass update;
    update.parseAuction(page);
    // Success only for this item's own row: a page of another item, or of none, is not this
    // auction brought up to date.
    if (update.auctionID != ID || !update.rowWritten) {
        MsgBox(QStringLiteral("(139) Error - Unable to update the auction from its item page."));
        return;
    }
    // Read back from the database, so the window shows the row as stored, the user's notes
    // included.
    const Ref<VCursor> auction = selectAuction();
    if (!auction) {
        MsgBox(QStringLiteral("(138) Error: The database is missing or corrupted."));
        getApp().Quit();
        return;
    }
    showStoredAuction(auction);
    // Comes last, with no member used after it, because the window can close while the message is
    // up.
    MsgBox(QStringLiteral("(133) The auction has been updated."));
}

void itemWindow::httpSocket3_PageReceived(HTTPSecureSocket *socket, const QString &, int,
                                          const InternetHeaders &, const QString &content)
{
    if (content.isEmpty()) {
        MsgBox(QStringLiteral("(136) Error, unable to download auction data!"));
        return;
    }
    socket->Close();
    awayFromFinalBids::readItemPage(this, content, itemPageKind::motors,
                                    [this](const itemPageRead &page) { storeMotorsPage(page); });
}

void itemWindow::storeMotorsPage(const itemPageRead &page)
{
    // The number is compared first, so a page of another item does not reach refreshAuctionRow and
    // writes nothing.
    if (page.record.id != ID || !refreshAuctionRow(page.record, nullptr)) {
        MsgBox(QStringLiteral("(141) Error - Unable to update the auction from its eBay Motors page."));
        return;
    }
    showMotorsPage(page.record, page.currency);
    app &a = getApp();
    if (mainWindow *shown = a.mainWindowIfOpen())
        shown->showTable();
    // Needs the price that showMotorsPage has just written anew; on the old text the suffix would
    // be added again.
    getSnipeBid();
    MsgBox(QStringLiteral("(135) The auction has been updated."));
}

// Fills the fields from the page itself, leaving item number, seller and notes as they were.
// Without a fixed price or a closed auction, the minimum shown is the page's minimum bid only if
// its price contains "$" and the high bidder shown so far is not "No bids yet"; otherwise it is
// the price.
void itemWindow::showMotorsPage(const itemRecord &page, const QString &currency)
{
    endingTime = page.endingTime;
    myCurrency = currency;
    // Decided before the remaining time is counted again and before the new high bidder shows.
    if (page.fixedPrice == QLatin1String("Y"))
        minBidField->setText(page.price);
    else if (auctionClosed == 1)
        minBidField->setText(QStringLiteral("N/A"));
    else if (InStr(page.price, QStringLiteral("$")) > 0 &&
             highbidderField->Text() != QLatin1String("No bids yet"))
        minBidField->setText(page.minimumBid);
    else
        minBidField->setText(page.price);
    timeLeft();
    titleField->setText(page.title);
    highbidderField->setText(page.highbidder);
    priceField->setText(withCurrency(page.price, myCurrency));
    timeField->setText(page.displayEndDate);
    buyItNowField->setText(page.buyPrice == QLatin1String("Auction Payments:") ? QString() : page.buyPrice);
}
