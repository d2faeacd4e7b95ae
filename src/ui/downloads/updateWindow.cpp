/*
 * Walks a fixed list of item numbers with one request outstanding at a time. Event_Open fills the
 * list and asks for the first page; a page handler passes its content through takePage to
 * storePage, and nextItem then moves currentItem on and sends the next request. Failed requests
 * join the same path at nextItem, so one bad auction does not stop the run. currentItem ties a
 * page to its auction and may only advance once that page is dealt with.
 */
#include "ui/downloads/updateWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/siteIDs.h"
#include "core/windowDesign.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/ProgressBar.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "platform/bindEvent.h"
#include "site/itemNumber.h"
#include "site/itemPageUrl.h"
#include "site/siteHosts.h"
#include "site/updateAuctionRow.h"
#include "sniping/awayFromFinalBids.h"
#include "store/auctionDatabase.h"

void updateWindow::Layout()
{
    windowDesign::applySettings(this, QStringLiteral("Update Auctions"), 448, 74,
                                {.minimizeButton = false, .maximizeButton = false, .menuBar = true});
}

void updateWindow::CreateControls()
{
    _CreateControls0();
}

void updateWindow::_CreateControls0()
{
    createStatusRow(28, 24);
    cancelButton = windowDesign::button(this, "cancelButton", {336, 20, 78, 20}, "Cancel");
    cancelButton->onAction = bindEvent(this, &updateWindow::cancelButton_Action, cancelButton);
    createFinishTimer();

    // The secure argument is only a starting value: requestAsWritten sets Secure again from the
    // address of each request.
    httpSocket2 = createPageSocket(QStringLiteral("httpSocket2"), true);
    httpSocket2->onHeadersReceived = bindEvent(this, &updateWindow::httpSocket2_HeadersReceived, httpSocket2);
    httpSocket2->onPageReceived = bindEvent(this, &updateWindow::httpSocket2_PageReceived, httpSocket2);
    httpSocket3 = createPageSocket(QStringLiteral("httpSocket3"), true);
    httpSocket3->onPageReceived = bindEvent(this, &updateWindow::httpSocket3_PageReceived, httpSocket3);
    httpSocket1 = createPageSocket(QStringLiteral("httpSocket1"), false);
    httpSocket1->onHeadersReceived = bindEvent(this, &updateWindow::httpSocket1_HeadersReceived, httpSocket1);
    httpSocket1->onPageReceived = bindEvent(this, &updateWindow::httpSocket1_PageReceived, httpSocket1);
    for (HTTPSecureSocket *socket : {httpSocket1, httpSocket2, httpSocket3})
        socket->onError = bindEvent(this, &updateWindow::httpSocket_Error, socket);
}

void updateWindow::Event_Open()
{
    app &a = getApp();
    a.updateWindowOpen = QStringLiteral("T");
    ProgressBar1->setMaximum(100);
    // A missing database gives a null cursor, so it ends in the same error branch as a failed
    // query.
    const Ref<VCursor> rows =
        a.auctionDB ? a.auctionDB->SqlSelect(QStringLiteral("select ID from auctions")) : nullptr;
    if (!rows) {
        MsgBox(QStringLiteral("(193) Error: The database is missing or corrupted."));
        a.Quit();
        return;
    }
    // RecordCount is tested first because the loop body reads a record before NextRecord is
    // called; an empty table must skip it.
    for (bool more = rows->RecordCount() > 0; more; more = rows->NextRecord()) {
        const QString id = rows->Field(QStringLiteral("ID"))->GetString();
        // A row with ID "0" is an empty record, not an auction.
        if (id != QLatin1String("0"))
            items.prepend(id);
    }
    totalItems = int(items.size());
    // Counted from 1, so that the status text can show it as it is; awaitedItem subtracts 1 for
    // the list.
    currentItem = 1;
    if (totalItems == 0) {
        LblStatus->setText(QStringLiteral("No auctions in database"));
        finishTimer->setMode(1);
    } else {
        LblStatus->setText(QStringLiteral("Connecting to auction site ..."));
        // False means that the first number was refused and no request is out. No socket event
        // would then follow, so the walk has to be pushed on from here.
        if (!requestCurrent(httpSocket1))
            nextItem(httpSocket1);
    }
    itemDownloadWindow::Event_Open();
}

void updateWindow::Event_Close()
{
    for (HTTPSecureSocket *socket : {httpSocket1, httpSocket2, httpSocket3})
        socket->Close();
    app &a = getApp();
    a.flushDatabase();
    a.updateWindowOpen = QStringLiteral("F");
    itemDownloadWindow::Event_Close();
}

bool updateWindow::_FileClose_Action()
{
    httpSocket1->Close();
    Close();
    return true;
}

void updateWindow::finishTimer_Action(Timer *)
{
    getApp().updateWindowOpen = QStringLiteral("F");
    Close();
}

void updateWindow::cancelButton_Action(PushButton *)
{
    // All three: a Motors page still on its way would otherwise take the run up again.
    for (HTTPSecureSocket *socket : {httpSocket1, httpSocket2, httpSocket3})
        socket->Close();
    // Closing the sockets does not stop a page that already went to the reader; this flag makes
    // takePage drop its result.
    cancelled = true;
    LblStatus->setText(QStringLiteral("Cancelled"));
    ProgressBar1->setMaximum(1);
    ProgressBar1->setValue(1);
    finishTimer->setMode(1);
}

void updateWindow::httpSocket1_HeadersReceived(HTTPSecureSocket *, const InternetHeaders &headers, int)
{
    findEbayMotorsUrl(headers);
}

void updateWindow::httpSocket2_HeadersReceived(HTTPSecureSocket *, const InternetHeaders &headers, int)
{
    findEbayMotorsUrl(headers);
}

void updateWindow::httpSocket1_PageReceived(HTTPSecureSocket *socket, const QString &, int,
                                            const InternetHeaders &, const QString &content)
{
    showProgress();
    // Tested before the page is read. On a detour currentItem stays put, so the Motors page that
    // follows counts for the same auction.
    if (takeMotorsDetour(socket))
        return;
    takePage(socket, content, itemPageKind::site);
}

void updateWindow::httpSocket2_PageReceived(HTTPSecureSocket *socket, const QString &url, int httpStatus,
                                            const InternetHeaders &headers, const QString &content)
{
    // The socket is handed on unchanged, since nextItem chooses the next socket from the one that
    // brought the page.
    httpSocket1_PageReceived(socket, url, httpStatus, headers, content);
}

// The Motors page goes through no motors test: it cannot start a second detour.
void updateWindow::httpSocket3_PageReceived(HTTPSecureSocket *socket, const QString &, int,
                                            const InternetHeaders &, const QString &content)
{
    showProgress();
    takePage(socket, content, itemPageKind::motors);
}

// The page is read off the event loop and stored while no final bid is near; the next auction's
// page is asked for once it is stored.
void updateWindow::takePage(HTTPSecureSocket *socket, const QString &content, itemPageKind kind)
{
    socket->Close();
    awayFromFinalBids::readItemPage(this, content, kind, [this, socket, kind](const itemPageRead &page) {
        // Without this test a result arriving after Cancel would be stored, and nextItem would
        // start a new request on a closed socket.
        if (cancelled)
            return;
        if (!storePage(page, kind == itemPageKind::motors))
            ++notUpdated;
        // Must come after storePage, which compares the page's number with awaitedItem: advancing
        // first would compare it with the following auction.
        nextItem(socket);
    });
}

void updateWindow::httpSocket_Error(HTTPSecureSocket *socket, int)
{
    showProgress();
    ++notUpdated;
    nextItem(socket);
}

void updateWindow::showProgress()
{
    // The division is done in double because whole numbers would give 0 until the last auction.
    // Auction 3 of 8 gives 37.5, shown as 37. totalItems is above 0 here, as an empty run sends no
    // request.
    ProgressBar1->setValue(int(double(currentItem) / double(totalItems) * 100));
    LblStatus->setText(QStringLiteral("Updating ") + Str(currentItem) + QStringLiteral(" of ") +
                       Str(totalItems));
}

bool updateWindow::storePage(const itemPageRead &page, bool motorsPage)
{
    // An empty page touches no row, so the stored values stay as they were and the caller counts
    // the auction as not updated.
    if (page.empty)
        return false;
    const itemRecord &record = page.record;
    endingTime = record.endingTime;
    displayEndDate = record.displayEndDate;
    minimumBid = record.minimumBid;
    myCurrency = page.currency;
    const bool written = updateAuctionRow(
        record.id, itemPageFields(record, {endingTime, displayEndDate, minimumBid, myCurrency}, motorsPage));
    // Another item's page is stored under its own number; this auction still waits for its own.
    return written && record.id == awaitedItem();
}

QString updateWindow::awaitedItem() const
{
    // Outside 1 to totalItems, as before the run has started, the answer is an empty string
    // instead of an index past the list.
    return currentItem >= 1 && currentItem <= totalItems ? items[currentItem - 1] : QString();
}

void updateWindow::nextItem(HTTPSecureSocket *from)
{
    // The two page sockets take turns: after httpSocket1 comes httpSocket2, and after httpSocket2
    // or the Motors socket comes httpSocket1. The next request therefore never reuses the socket
    // whose handler is still running.
    HTTPSecureSocket *next = from == httpSocket1 ? httpSocket2 : httpSocket1;
    // Loops only past refused numbers. With three auctions and the second refused, currentItem
    // goes from 1 to 2, then to 3, where the request goes out and the method returns. Once
    // currentItem equals totalItems the run is finished.
    while (currentItem < totalItems) {
        ++currentItem;
        if (requestCurrent(next))
            return;
    }
    finishDownload(notUpdated == 0
                       ? QStringLiteral("Finished Updating Auctions")
                       : QStringLiteral("Finished, ") + Str(notUpdated) + QStringLiteral(" not updated"),
                   true);
}

bool updateWindow::requestCurrent(HTTPSecureSocket *socket)
{
    const QString item = awaitedItem();
    // A refused number is counted here, because no handler will run for it; callers must not count
    // it again.
    if (!isItemNumber(item)) {
        ++notUpdated;
        return false;
    }
    // The run's very first request names the item path with one slash.
    const bool first = currentItem == 1 && getApp().siteID != siteIDs::germany;
    // The special form depends on position 1, not on what was sent: if that auction is refused,
    // the next one already uses itemPageUrl. With the German site every request does.
    requestAsWritten(socket, first ? QStringLiteral("https://") + QLatin1String(siteHosts::us.web) +
                                         QStringLiteral("/itm/") + item
                                   : itemPageUrl(item));
    return true;
}
