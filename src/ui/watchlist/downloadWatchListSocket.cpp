#include "ui/watchlist/downloadWatchListSocket.h"
#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "site/findEbayMotorsUrl.h"
#include "site/readSiteItemPage.h"
#include "site/trackedItemStore.h"
#include "ui/main/mainWindow.h"
#include "ui/watchlist/downloadWatchListItemsWindow.h"

#include <algorithm>

downloadWatchListSocket::downloadWatchListSocket(downloadWatchListItemsWindow *askedBy) : askedBy(askedBy) {}

downloadWatchListItemsWindow *downloadWatchListSocket::runWindow() const
{
    downloadWatchListItemsWindow *window = getApp().aliasDownloadWatchListWindow;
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
    window->ebayMotors = !motors.isEmpty();
    if (window->ebayMotors)
        window->ebayMotorsUrl = motors;
}

// The window may close while a message is up: after each message the window is looked up again.
void downloadWatchListSocket::Event_PageReceived(const QString &, int, const InternetHeaders &,
                                                 const QString &content)
{
    // Freed when this event is over, unless its window still keeps it.
    const Ref<downloadWatchListSocket> self = letGo();
    Close();
    app &a = getApp();
    downloadWatchListItemsWindow *window = runWindow();
    if (!window) {
        MsgBox(QStringLiteral("(323) Error - The download watchlist window has been closed."));
        return;
    }
    if (window->ebayMotors) {
        window->callEbayMotors();
        return;
    }
    if (content.isEmpty()) {
        moveOn();
        return;
    }
    if (InStr(content, QStringLiteral("Invalid Item")) > 0) {
        MsgBox(QStringLiteral(
            "(201) Error - The requested item is invalid or not available through your selected eBay site."));
        moveOn();
        return;
    }
    QString currency;
    const itemRecord reader = readSiteItemPage(content, a.siteID, currency);
    if (Val(reader.id) <= 1) {
        MsgBox(QStringLiteral("(226) Error downloading auction."));
        moveOn();
        return;
    }
    const trackedItemOutcome outcome =
        storeTrackedItem(reader, reader.minimumBid, currency, trackedItemFields::itemPage);
    // An item that could not be stored is said and counts as not added; the run goes on.
    if (outcome == trackedItemOutcome::noDatabase || outcome == trackedItemOutcome::notStored)
        MsgBox(QStringLiteral("(203) Error: The database is missing or corrupted."));
    if (outcome == trackedItemOutcome::noDatabase) {
        a.Quit();
        return;
    }
    mainWindow *shown = a.mainWindowIfOpen();
    if (outcome == trackedItemOutcome::inserted && shown)
        shown->showTable();
    moveOn();
}

// An item whose page never came counts as not added; the run goes on.
void downloadWatchListSocket::Event_Error(int)
{
    const Ref<downloadWatchListSocket> self = letGo();
    Close();
    moveOn();
}
