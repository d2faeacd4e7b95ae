#include "ui/downloads/addToTrackerWindow.h"
#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/windowDesign.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/bindEvent.h"
#include "site/itemNumber.h"
#include "site/itemPageUrl.h"
#include "site/trackedItemStore.h"
#include "sniping/awayFromFinalBids.h"

void addToTrackerWindow::Layout()
{
    windowDesign::applySettings(this, QStringLiteral("Add Item To Tracker"), 420, 64, {.menuBar = true});
}

void addToTrackerWindow::CreateControls()
{
    _CreateControls0();
}

void addToTrackerWindow::_CreateControls0()
{
    createStatusRow(20, 19);
    createFinishTimer();
    // Plain sockets: an https address still goes over HTTPS, peer verified.
    httpSocket1 = createPageSocket(QStringLiteral("httpSocket1"), false);
    httpSocket2 = createPageSocket(QStringLiteral("httpSocket2"), false);
    httpSocket3 = createPageSocket(QStringLiteral("httpSocket3"), false);
    httpSocket1->onHeadersReceived =
        bindEvent(this, &addToTrackerWindow::httpSocket1_HeadersReceived, httpSocket1);
    httpSocket1->onPageReceived = bindEvent(this, &addToTrackerWindow::httpSocket1_PageReceived, httpSocket1);
    // A page asked for again may point to eBay Motors as well.
    httpSocket2->onHeadersReceived =
        bindEvent(this, &addToTrackerWindow::httpSocket1_HeadersReceived, httpSocket2);
    httpSocket2->onPageReceived = bindEvent(this, &addToTrackerWindow::httpSocket2_PageReceived, httpSocket2);
    httpSocket3->onPageReceived = bindEvent(this, &addToTrackerWindow::httpSocket3_PageReceived, httpSocket3);
    for (HTTPSocket *socket : {httpSocket1, httpSocket2, httpSocket3})
        socket->onError = bindEvent(this, &addToTrackerWindow::socket_Error, socket);
}

void addToTrackerWindow::setParam(const QString &itemID)
{
    ID = itemID;
    if (!isItemNumber(ID)) {
        if (message(itemNumberMessage(ID)))
            finishDownload(QStringLiteral("Download Failed"), false);
        return;
    }
    urlString = itemPageUrl(ID);
    attempts = 1;
    httpSocket1->Get(urlString);
}

void addToTrackerWindow::httpSocket1_HeadersReceived(HTTPSocket *, const InternetHeaders &headers, int)
{
    findEbayMotorsUrl(headers);
}

void addToTrackerWindow::httpSocket1_PageReceived(HTTPSocket *socket, const QString &url, int,
                                                  const InternetHeaders &, const QString &content)
{
    // The saved-search run starts the request itself, without setParam.
    attempts = qMax(attempts, 1);
    readItemPage(socket, url, content,
                 {"(200) Error - The requested item is invalid.",
                  "(227) Error: The database is missing or corrupted."});
}

void addToTrackerWindow::httpSocket2_PageReceived(HTTPSocket *socket, const QString &url, int,
                                                  const InternetHeaders &, const QString &content)
{
    readItemPage(
        socket, url, content,
        {"(204) Error - The requested item is invalid or not available through your selected eBay site.",
         "(229) Error: The database is missing or corrupted."});
}

// An item page of the user's site, first asked for or asked for again.
void addToTrackerWindow::readItemPage(HTTPSocket *socket, const QString &url, const QString &content,
                                      const pageMessages &messages)
{
    if (takeMotorsDetour(socket))
        return;
    socket->Close();
    if (content.isEmpty()) {
        finishDownload(QStringLiteral("Download Failed"), false);
        return;
    }
    // Read off the event loop, stored while no final bid is near.
    awayFromFinalBids::readItemPage(this, content, itemPageKind::site, [this, url, messages](const itemPageRead &page) {
        if (page.invalidItem) {
            if (message(QString::fromLatin1(messages.invalidItem)))
                finishDownload(QStringLiteral("Download Failed"), false);
            return;
        }
        myCurrency = page.currency;
        minimumBid = page.record.minimumBid;
        if (Val(page.record.id) < 1) {
            askAgain(url);
            return;
        }
        storeRecord(page.record, false, messages.noDatabase);
    });
}

void addToTrackerWindow::httpSocket3_PageReceived(HTTPSocket *socket, const QString &, int,
                                                  const InternetHeaders &, const QString &content)
{
    socket->Close();
    if (content.isEmpty()) {
        finishDownload(QStringLiteral("Download Failed"), false);
        return;
    }
    awayFromFinalBids::readItemPage(this, content, itemPageKind::motors, [this](const itemPageRead &page) {
        if (page.invalidItem) {
            if (message(QStringLiteral("(206) Error - The requested item is invalid or not available through "
                                       "your selected eBay site.")))
                finishDownload(QStringLiteral("Download Failed"), false);
            return;
        }
        myCurrency = page.currency;
        if (Val(page.record.id) < 1) {
            askAgain(urlString);
            return;
        }
        storeRecord(page.record, true, "(231) Error: The database is missing or corrupted.");
    });
}

// A page without an item number: the item page is asked for once more, then the window gives up.
void addToTrackerWindow::askAgain(const QString &url)
{
    const QString address = urlString.isEmpty() ? url : urlString;
    if (attempts >= 2 || address.isEmpty()) {
        finishDownload(QStringLiteral("Download Failed"), false);
        return;
    }
    if (!message(QStringLiteral("(202) Error downloading auction.  Corvane will try again")))
        return;
    ++attempts;
    httpSocket2->Get(address);
}

void addToTrackerWindow::storeRecord(const itemRecord &reader, bool motorsPage, const char *noDatabase)
{
    const trackedItemOutcome outcome =
        storeTrackedItem(reader, minimumBid, myCurrency,
                         motorsPage ? trackedItemFields::motorsPage : trackedItemFields::itemPage);
    if (outcome == trackedItemOutcome::noDatabase) {
        MsgBox(QString::fromLatin1(noDatabase));
        getApp().Quit();
        return;
    }
    // A row that was not stored is never reported as downloaded.
    if (outcome == trackedItemOutcome::notStored) {
        if (message(QString::fromLatin1(noDatabase)))
            finishDownload(QStringLiteral("Download Failed"), false);
        return;
    }
    // Only a new row changes the main list.
    finishDownload(QStringLiteral("Download Finished"), outcome == trackedItemOutcome::inserted);
}

// A request that failed counts as not added; the window still finishes and closes.
void addToTrackerWindow::socket_Error(HTTPSocket *socket, int)
{
    socket->Close();
    finishDownload(QStringLiteral("Download Failed"), false);
}

// Shows a message; false when the window closed while it was up (it may be gone by then).
bool addToTrackerWindow::message(const QString &text)
{
    const QPointer<addToTrackerWindow> self(this);
    MsgBox(text);
    return self && !self->Closed();
}
