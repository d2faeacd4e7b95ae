#include "ui/downloads/addWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/editFieldClass.h"
#include "core/siteIDs.h"
#include "core/windowDesign.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/Text.h"
#include "platform/bindEvent.h"
#include "site/findEbayMotorsUrl.h"
#include "site/itemNumber.h"
#include "site/siteHosts.h"
#include "site/storeAuctionRow.h"
#include "sniping/awayFromFinalBids.h"

namespace
{

// The browser that this window's item requests say they come from: a newer one than the
// sign-in chains name. Set on the first socket only.
const QString addUserAgent =
    QStringLiteral("Mozilla/5.0 (Macintosh; Intel Mac OS X 10.12; rv:58.0) Gecko/20100101 Firefox/58.0");

// The window's own item address: the item view on the site's web host, German or US. The
// ":80" that went with "https" is dropped: HTTPS goes to its own port.
QString itemViewAddress(const QString &itemNumber)
{
    const char *host = getApp().siteID == siteIDs::germany ? siteHosts::germany.web : siteHosts::us.web;
    return QString("https://") + host + "/itm/ws/eBayISAPI.dll?ViewItem&item=" + itemNumber;
}

} // namespace

void addWindow::Layout()
{
    windowDesign::applySettings(this, "Add Auction", 570, 70, {.resizable = true});
}

void addWindow::CreateControls()
{
    _CreateControls0();
}

void addWindow::_CreateControls0()
{
    createStatusRow(7, 38);
    StaticText2 = windowDesign::label(this, "StaticText2", {7, 10, 72, 20}, "Auction:");
    txtURL = windowDesign::place<editFieldClass>(this, "txtURL", {83, 9, 459, 22, 2});
    addButton = windowDesign::button(this, "addButton", {464, 38, 78, 20, 4}, "Add");
    addButton->onAction = bindEvent(this, &addWindow::addButton_Action, addButton);
    for (Control *control : controls()) {
        control->LockLeft = true;
        control->LockBottom = true;
    }
    createFinishTimer();

    httpSocket1 = createPageSocket("httpSocket1", false);
    httpSocket1->onHeadersReceived = bindEvent(this, &addWindow::httpSocket1_HeadersReceived, httpSocket1);
    httpSocket1->onPageReceived = bindEvent(this, &addWindow::httpSocket1_PageReceived, httpSocket1);
    httpSocket2 = createPageSocket("httpSocket2", false);
    httpSocket2->onPageReceived = bindEvent(this, &addWindow::httpSocket2_PageReceived, httpSocket2);
    httpSocket3 = createPageSocket("httpSocket3", false);
    httpSocket3->onPageReceived = bindEvent(this, &addWindow::httpSocket3_PageReceived, httpSocket3);
    for (HTTPSecureSocket *socket : {httpSocket1, httpSocket2, httpSocket3}) {
        socket->onConnected = bindEvent(this, &addWindow::httpSocket_Connected);
        // A request that fails or times out is said, and the user may press Add again.
        socket->onError = bindEvent(this, &addWindow::httpSocket_Error, socket);
    }
}

void addWindow::Event_Open()
{
    setMenuBar(MenuBar1());
    setMenuBarVisible(true);
    itemDownloadWindow::Event_Open();
}

void addWindow::Event_Close()
{
    getApp().newWindowOpen = "F";
    itemDownloadWindow::Event_Close();
}

QString addWindow::itemAddress(const QString &entry, QString &message)
{
    QString itemNumber = entry;
    if (Len(entry) >= 20) {
        int marker = InStr(entry, "itemZ");
        if (marker == 0)
            marker = InStr(entry, "item=");
        if (marker == 0) {
            // An address without an item number is asked as pasted, on the US site; only an
            // address of the auction site is ever requested.
            const QString pasted = ReplaceAll(entry, "ebay.co.uk", "ebay.com");
            if (!isSiteAddress(pasted)) {
                message = "Error - " + entry + " is not an item address of the auction site.";
                return QString();
            }
            return pasted;
        }
        itemNumber = Mid(entry, marker + 5, 12);
    }
    if (!isItemNumber(itemNumber)) {
        message = itemNumberMessage(itemNumber);
        return QString();
    }
    return itemViewAddress(itemNumber);
}

void addWindow::addButton_Action(PushButton *)
{
    QString message;
    const QString address = itemAddress(txtURL->Text(), message);
    if (address.isEmpty()) {
        MsgBox(message);
        return;
    }
    urlString = address;
    retries = 0;
    httpSocket1->Secure = true;
    httpSocket1->ConnectionType = 3;
    httpSocket1->SetRequestHeader("User-agent", addUserAgent);
    httpSocket1->Get(urlString);
    LblStatus->setText("Connecting...");
}

void addWindow::httpSocket_Connected()
{
    LblStatus->setText("Connected to Auction Site");
}

void addWindow::httpSocket1_HeadersReceived(HTTPSocket *, const InternetHeaders &headers, int)
{
    findEbayMotorsUrl(headers);
    if (ebayMotors)
        txtURL->setText(ebayMotorsUrl);
}

namespace
{

const char *const invalidItem =
    ") Error - The requested item is invalid or not available through your selected eBay site.";

} // namespace

void addWindow::httpSocket1_PageReceived(HTTPSocket *socket, const QString &, int, const InternetHeaders &,
                                         const QString &content)
{
    if (takeMotorsDetour(socket))
        return;
    const handlerTexts texts{"(194", "(350) Error downloading auction.", "(195) Error downloading auction. ",
                             "(198) Error: The database is missing or corrupted."};
    readItemPage(socket, content, itemPageKind::site, texts, nullptr);
}

void addWindow::httpSocket2_PageReceived(HTTPSocket *socket, const QString &, int, const InternetHeaders &,
                                         const QString &content)
{
    if (takeMotorsDetour(socket))
        return;
    const handlerTexts texts{"(125", "(351) Error downloading auction.",
                             "(325) Error downloading auction.  Corvane will try again",
                             "(196) Error: The database is missing or corrupted."};
    readItemPage(socket, content, itemPageKind::site, texts, httpSocket3);
}

void addWindow::httpSocket3_PageReceived(HTTPSocket *socket, const QString &, int, const InternetHeaders &,
                                         const QString &content)
{
    const handlerTexts texts{"(124", "(352) Error downloading auction.",
                             "(199) Error downloading auction.  Corvane will try again",
                             "(197) Error: The database is missing or corrupted."};
    readItemPage(socket, content, itemPageKind::motors, texts, httpSocket1);
}

// The page is read off the event loop and stored while no final bid is near.
void addWindow::readItemPage(HTTPSocket *socket, const QString &content, itemPageKind kind,
                             const handlerTexts &texts, HTTPSecureSocket *retry)
{
    socket->Close();
    if (content.isEmpty())
        return;
    awayFromFinalBids::readItemPage(this, content, kind, [this, texts, retry](const itemPageRead &page) {
        storeItemPage(page, texts, retry);
    });
}

void addWindow::storeItemPage(const itemPageRead &page, const handlerTexts &texts, HTTPSecureSocket *retry)
{
    if (page.invalidItem) {
        MsgBox(QString(texts.invalidItem) + invalidItem);
        return;
    }
    minimumBid = page.record.minimumBid;
    myCurrency = page.currency;
    const double id = Val(page.record.id);
    if (id == 0)
        MsgBox(texts.idZero);
    if (id < 1) {
        // A page that keeps coming without an item number (a Motors detour that leads back here)
        // is asked for twice at most; then the window says so and waits for the user.
        if (retry && retries < retryLimit) {
            MsgBox(texts.badID);
            ++retries;
            requestAsWritten(retry, urlString);
        } else {
            MsgBox("(195) Error downloading auction. ");
            LblStatus->setText("Download Failed");
        }
        return;
    }
    const storedAuction outcome = storeAuctionRow(page.record, minimumBid, myCurrency);
    if (outcome == storedAuction::noDatabase) {
        MsgBox(texts.noDatabase);
        getApp().Quit();
        return;
    }
    // A row that was not stored is never reported as downloaded; the window stays with the typed
    // item for another try.
    if (outcome == storedAuction::notStored) {
        MsgBox(texts.noDatabase);
        LblStatus->setText("Download Failed");
        return;
    }
    finishDownload("Download Finished", true);
}

void addWindow::httpSocket_Error(HTTPSocket *socket, int)
{
    socket->Close();
    LblStatus->setText("Download Failed");
}
