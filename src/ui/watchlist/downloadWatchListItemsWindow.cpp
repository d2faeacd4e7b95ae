#include "ui/watchlist/downloadWatchListItemsWindow.h"
#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/windowDesign.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/ProgressBar.h"
#include "platform/StaticText.h"
#include "platform/Text.h"
#include "platform/bindEvent.h"
#include "site/itemNumber.h"
#include "site/itemPageUrl.h"
#include "site/trackedItemStore.h"
#include "sniping/awayFromFinalBids.h"
#include "ui/main/mainWindow.h"
#include "ui/watchlist/downloadWatchListSocket.h"

void downloadWatchListItemsWindow::Layout()
{
    // Whoever opens it shows it.
    windowDesign::applySettings(this, QStringLiteral("Download Watchlist"), 420, 64,
                                {.menuBar = true, .visibleOnCreation = false});
}

void downloadWatchListItemsWindow::CreateControls()
{
    _CreateControls0();
}

void downloadWatchListItemsWindow::_CreateControls0()
{
    createStatusRow(20, 19);
    // The work list lies below the window's lower edge: never seen.
    auctionsBox = windowDesign::list(this, "auctionsBox", {77, 102, 100, 100}, 1, QString(), false, false, 0);
    createFinishTimer();
    httpSocket2 = createPageSocket(QStringLiteral("httpSocket2"), false);
    httpSocket3 = createPageSocket(QStringLiteral("httpSocket3"), false);
    httpSocket2->onPageReceived =
        bindEvent(this, &downloadWatchListItemsWindow::httpSocket2_PageReceived, httpSocket2);
    httpSocket3->onPageReceived =
        bindEvent(this, &downloadWatchListItemsWindow::httpSocket3_PageReceived, httpSocket3);
    for (HTTPSocket *socket : {httpSocket2, httpSocket3})
        socket->onError = bindEvent(this, &downloadWatchListItemsWindow::motorsSocket_Error, socket);
}

void downloadWatchListItemsWindow::Event_Close()
{
    // Only its own reference: a window of an earlier import must not cut off a later one.
    app &a = getApp();
    if (a.aliasDownloadWatchListWindow == this)
        a.aliasDownloadWatchListWindow = nullptr;
    Window::Event_Close();
}

void downloadWatchListItemsWindow::setParam()
{
    totalItems = auctionsBox->ListCount();
    if (totalItems == 0) {
        finishDownload(QStringLiteral("No items in the watchlist"), false);
        return;
    }
    ProgressBar1->setMaximum(100);
    LblStatus->setText(QStringLiteral("Downloading watchlist data"));
    socketCounter = 0;
    if (!requestNextItem())
        finishDownload(QStringLiteral("Download Finished"), false);
}

void downloadWatchListItemsWindow::nextRecord()
{
    if (getApp().aliasDownloadWatchListWindow != this)
        return;
    if (auctionsBox->ListCount() == 0) {
        finishDownload(QStringLiteral("Download Finished"), false);
        return;
    }
    ProgressBar1->setValue(int(double(socketCounter) / totalItems * 100));
    if (socketCounter >= maximumItems) {
        finishDownload(QStringLiteral("Stopped after 200 items"), false);
        return;
    }
    if (!requestNextItem())
        finishDownload(QStringLiteral("Download Finished"), false);
}

bool downloadWatchListItemsWindow::requestNextItem()
{
    while (auctionsBox->ListCount() > 0) {
        const QString item = auctionsBox->Cell(0, 0);
        auctionsBox->RemoveRow(0);
        // Only a number goes into an address; anything else read from the page is passed over.
        if (!isItemNumber(item))
            continue;
        motorsRetried = false;
        const Ref<downloadWatchListSocket> socket = makeRef<downloadWatchListSocket>(this);
        mySocket.push_back(socket);
        // Held by the application too until its answer has been handled: a request that is out
        // when this window closes still comes back, and says so.
        getApp().myWatchlistItemSockets.push_back(socket);
        socket->Secure = true;
        socket->ConnectionType = 3;
        socket->Get(itemPageUrl(item));
        ++socketCounter;
        return true;
    }
    return false;
}

void downloadWatchListItemsWindow::httpSocket3_PageReceived(HTTPSocket *socket, const QString &, int,
                                                            const InternetHeaders &, const QString &content)
{
    readMotorsPage(
        socket, content,
        "(230) Error - The requested item is invalid or not available through your selected eBay site.",
        "(207) Error: The database is missing or corrupted.");
}

void downloadWatchListItemsWindow::httpSocket2_PageReceived(HTTPSocket *socket, const QString &, int,
                                                            const InternetHeaders &, const QString &content)
{
    readMotorsPage(
        socket, content,
        "(228) Error - The requested item is invalid or not available through your selected eBay site.",
        "(205) Error: The database is missing or corrupted.");
}

// The eBay Motors page of the current item: read off the event loop, stored with the Motors
// reader while no final bid is near, then the run moves on (its next request waits likewise),
// whatever the outcome. A page without an item number is asked for once more, on httpSocket2.
void downloadWatchListItemsWindow::readMotorsPage(HTTPSocket *socket, const QString &content,
                                                  const char *invalidItem, const char *noDatabase)
{
    socket->Close();
    if (content.isEmpty()) {
        awayFromFinalBids::run(this, [this] { nextRecord(); });
        return;
    }
    awayFromFinalBids::readItemPage(this, content, itemPageKind::motors,
                                    [this, invalidItem, noDatabase](const itemPageRead &page) {
                                        storeMotorsPage(page, invalidItem, noDatabase);
                                    });
}

void downloadWatchListItemsWindow::storeMotorsPage(const itemPageRead &page, const char *invalidItem,
                                                   const char *noDatabase)
{
    const QPointer<downloadWatchListItemsWindow> self(this);
    if (page.invalidItem) {
        MsgBox(QString::fromLatin1(invalidItem));
    } else {
        myCurrency = page.currency;
        if (Val(page.record.id) < 1) {
            if (!motorsRetried && !ebayMotorsUrl.isEmpty()) {
                motorsRetried = true;
                requestAsWritten(httpSocket2, ebayMotorsUrl);
                return;
            }
        } else if (!storeItem(page.record, QString(), myCurrency, trackedItemFields::motorsPage,
                              QString::fromLatin1(noDatabase))) {
            return;
        }
    }
    // A message may have been up long enough for the window to close.
    if (self && !self->Closed())
        nextRecord();
}

bool downloadWatchListItemsWindow::storeItem(const itemRecord &record, const QString &minimumBid,
                                             const QString &currency, trackedItemFields fields,
                                             const QString &noDatabase)
{
    const trackedItemOutcome outcome = storeTrackedItem(record, minimumBid, currency, fields);
    app &a = getApp();
    // An item that could not be stored is said and counts as not added.
    if (outcome == trackedItemOutcome::noDatabase || outcome == trackedItemOutcome::notStored)
        MsgBox(noDatabase);
    if (outcome == trackedItemOutcome::noDatabase) {
        a.Quit();
        return false;
    }
    // An import stores up to 200 items: the main list is refilled in slices after each.
    mainWindow *shown = a.mainWindowIfOpen();
    if (outcome == trackedItemOutcome::inserted && shown)
        shown->showTableInSlices();
    return true;
}

// A Motors page that never came counts as not added; the run goes on.
void downloadWatchListItemsWindow::motorsSocket_Error(HTTPSocket *socket, int)
{
    socket->Close();
    awayFromFinalBids::run(this, [this] { nextRecord(); });
}
