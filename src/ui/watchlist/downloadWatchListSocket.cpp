/*
 * Carries one item request of a watch-list import from its answer to the stored auction. The
 * headers come first and leave on the window whether the item has a Motors address; the page then
 * either sends the window to that address or is read and stored. An empty or rejected page, a
 * network error and a stored item move the run on through nextRecord. The handlers share the
 * window held by the application object, which they look up afresh, and the socket's own entry in
 * myWatchlistItemSockets, which is given up once the page or the error is handled.
 */
#include "ui/watchlist/downloadWatchListSocket.h"
#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "site/findEbayMotorsUrl.h"
#include "site/trackedItemStore.h"
#include "sniping/awayFromFinalBids.h"
#include "ui/main/mainWindow.h"
#include "ui/watchlist/downloadWatchListItemsWindow.h"

#include <algorithm>

downloadWatchListSocket::downloadWatchListSocket(downloadWatchListItemsWindow *askedBy) : askedBy(askedBy) {}

downloadWatchListItemsWindow *downloadWatchListSocket::runWindow() const
{
    downloadWatchListItemsWindow *window = getApp().aliasDownloadWatchListWindow;
    // askedBy is a QPointer, so it reads null once its window is destroyed and then matches no
    // later window.
    return window && window == askedBy ? window : nullptr;
}

void downloadWatchListSocket::moveOn() const
{
    if (downloadWatchListItemsWindow *window = runWindow())
        window->nextRecord();
}

Ref<downloadWatchListSocket> downloadWatchListSocket::letGo()
{
    std::vector<Ref<downloadWatchListSocket>> &held = getApp().myWatchlistItemSockets;
    const auto found =
        std::find_if(held.begin(), held.end(), [this](const auto &socket) { return socket.get() == this; });
    if (found == held.end())
        return nullptr;
    // The reference is moved out before the erase, so the erase drops an emptied entry and the
    // caller's local keeps this object alive.
    Ref<downloadWatchListSocket> self = std::move(*found);
    held.erase(found);
    return self;
}

void downloadWatchListSocket::Event_HeadersReceived(const InternetHeaders &headers, int)
{
    downloadWatchListItemsWindow *window = runWindow();
    if (!window) {
        MsgBox(QStringLiteral("(324) Error - The download watchlist window has been closed."));
        return;
    }
    const QString motors = findEbayMotorsUrl(headers);
    // Set on each answer, so the Motors result of an earlier item does not carry over to this one.
    window->ebayMotors = !motors.isEmpty();
    if (window->ebayMotors)
        window->ebayMotorsUrl = motors;
}

// The window may close while a message is up: after each message the window is looked up again.
void downloadWatchListSocket::Event_PageReceived(const QString &, int, const InternetHeaders &,
                                                 const QString &content)
{
    awayFromFinalBids::run(this, [this, content] { takePage(content); });
}

void downloadWatchListSocket::takePage(const QString &content)
{
    // Freed once its page has been handled, unless its window still keeps it.
    const Ref<downloadWatchListSocket> self = letGo();
    Close();
    downloadWatchListItemsWindow *window = runWindow();
    if (!window) {
        MsgBox(QStringLiteral("(323) Error - The download watchlist window has been closed."));
        return;
    }
    // Leaves without moveOn, which would start the next item while the Motors page of this one is
    // still to come.
    if (window->ebayMotors) {
        window->callEbayMotors();
        return;
    }
    if (content.isEmpty()) {
        moveOn();
        return;
    }
    // Read off the event loop, stored while no final bid is near.
    awayFromFinalBids::readItemPage(this, content, itemPageKind::site,
                                    [this, self](const itemPageRead &page) { storePage(page); });
}

void downloadWatchListSocket::storePage(const itemPageRead &page)
{
    if (!runWindow()) {
        MsgBox(QStringLiteral("(323) Error - The download watchlist window has been closed."));
        return;
    }
    if (page.invalidItem) {
        MsgBox(QStringLiteral(
            "(201) Error - The requested item is invalid or not available through your selected eBay site."));
        moveOn();
        return;
    }
    const itemRecord &reader = page.record;
    // A value of 1 or less counts as no item number, so nothing is stored under it.
    if (Val(reader.id) <= 1) {
        MsgBox(QStringLiteral("(226) Error downloading auction."));
        moveOn();
        return;
    }
    // An item that could not be stored counts as not added; the run goes on.
    if (downloadWatchListItemsWindow::storeItem(reader, reader.minimumBid, page.currency,
                                                trackedItemFields::itemPage,
                                                QStringLiteral("(203) Error: The database is missing or corrupted.")))
        moveOn();
}

// An item whose page never came counts as not added; the run goes on.
void downloadWatchListSocket::Event_Error(int)
{
    awayFromFinalBids::run(this, [this] {
        // The hold needs a named local: a discarded result could free this object before the two
        // calls below.
        const Ref<downloadWatchListSocket> self = letGo();
        Close();
        moveOn();
    });
}
