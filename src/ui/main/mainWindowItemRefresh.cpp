// "Update Item" on the Auctions and Snipes tabs: one auction refreshed from its item page, or
// from its eBay Motors page when the item page's answer points there.
#include "core/app.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/PushButton.h"
#include "site/findEbayMotorsUrl.h"
#include "site/itemNumber.h"
#include "site/itemPageUrl.h"
#include "site/siteHosts.h"
#include "site/siteUserAgent.h"
#include "site/updateAuctionClass.h"
#include "site/updateEbayMotorsClass.h"
#include "sniping/awayFromFinalBids.h"
#include "ui/main/mainWindow.h"
#include "ui/main/withoutBlanks.h"

void mainWindow::updateItemButton_Action(PushButton *button)
{
    requestItemPage(auctionsBox, true);
}

void mainWindow::updateItemSnipesButton_Action(PushButton *button)
{
    requestItemPage(pendingSnipesBox, false);
}

void mainWindow::updateClosedSnipesButton_Action(PushButton *button)
{
    requestItemPage(completedSnipesBox, false);
}

// The Auctions tab asks the US site whatever the user's site; the Snipes tab the user's site.
// Every request is set up the same way, so none depends on which button was pressed before.
void mainWindow::requestItemPage(ListBox *list, bool usSite)
{
    const int row = list->ListIndex();
    if (row < 0)
        return;
    const QString item = withoutBlanks(list->Cell(row, 0));
    if (!isItemNumber(item)) {
        MsgBox(itemNumberMessage(item));
        return;
    }
    const QString address = usSite ? QStringLiteral("https://") + QLatin1String(siteHosts::us.web) +
                                         QStringLiteral("/itm//") + item
                                   : itemPageUrl(item);
    myUpdateSocket->Secure = address.startsWith(QLatin1String("https:"));
    myUpdateSocket->ConnectionType = myUpdateSocket->Secure ? 3 : 2;
    myUpdateSocket->SetRequestHeader(QStringLiteral("User-agent"), siteUserAgent);
    // The Auctions tab's request says it has no cookie. The Snipes tab's go without the header:
    // the German address is plain HTTP, which never carries a cookie header.
    if (usSite)
        myUpdateSocket->SetRequestHeader(QStringLiteral("cookie"), QString());
    else
        myUpdateSocket->RemoveRequestHeader(QStringLiteral("cookie"));
    ebayMotors = false;
    myUpdateSocket->Get(address);
}

void mainWindow::myUpdateSocket_HeadersReceived(HTTPSecureSocket *socket, const InternetHeaders &headers,
                                                int httpStatus)
{
    ebayMotors = false;
    // Only an address on the site's own hosts is followed.
    const QString motors = findEbayMotorsUrl(headers);
    if (motors.isEmpty())
        return;
    ebayMotorsUpdateSocket->Get(motors);
    ebayMotors = true;
}

void mainWindow::myUpdateSocket_PageReceived(HTTPSecureSocket *socket, const QString &url, int httpStatus,
                                             const InternetHeaders &headers, const QString &content)
{
    if (ebayMotors) {
        ebayMotors = false;
        return;
    }
    takeItemPage(content, false);
}

// A request that fails is said as an empty page is; the Motors request goes on by itself.
void mainWindow::myUpdateSocket_Error(HTTPSecureSocket *socket, int code)
{
    if (ebayMotors) {
        ebayMotors = false;
        return;
    }
    takeItemPage(QString(), false);
}

void mainWindow::ebayMotorsUpdateSocket_PageReceived(HTTPSocket *socket, const QString &url, int httpStatus,
                                                     const InternetHeaders &headers, const QString &content)
{
    takeItemPage(content, true);
}

void mainWindow::ebayMotorsUpdateSocket_Error(HTTPSocket *socket, int code)
{
    takeItemPage(QString(), true);
}

// The page is read off the event loop and stored while no final bid is near.
void mainWindow::takeItemPage(const QString &page, bool motors)
{
    awayFromFinalBids::readItemPage(this, page, motors ? itemPageKind::motors : itemPageKind::site,
                                    [this, motors](const itemPageRead &read) {
                                        // The reader's message waits in a nested loop, during
                                        // which the window may close.
                                        const QPointer<mainWindow> self(this);
                                        if (motors)
                                            updateEbayMotorsClass().parseAuction(read);
                                        else
                                            updateAuctionClass().parseAuction(read);
                                        if (!self)
                                            return;
                                        showTable();
                                        loadSnipes();
                                        loadCompletedSnipes();
                                    });
}
