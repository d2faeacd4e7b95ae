#include "ui/watchlist/watchlistSocket.h"
#include "core/app.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/ProgressBar.h"
#include "platform/StaticText.h"
#include "site/collectCookies.h"
#include "site/watchListEntries.h"
#include "sniping/awayFromFinalBids.h"
#include "store/auctionDatabase.h"
#include "ui/watchlist/downloadWatchListItemsWindow.h"

#include <algorithm>

namespace
{
// One row per item number over all imports.
void rememberWatchedItem(const QString &item)
{
    app &a = getApp();
    const Ref<VCursor> rows =
        a.auctionDB ? a.auctionDB->SqlSelect(QStringLiteral("select ID from myEBay where ID = ?"), {item})
                    : nullptr;
    if (!rows) {
        MsgBox(QStringLiteral("(181) Error: The database is missing or corrupted."));
        return;
    }
    if (rows->FirstRecord())
        return;
    tblmyEbay &table = *a.auctionDB->mMyEbay;
    table.SetBlank();
    table.auctionID->SetString(item);
    table.eBayIdentifier->SetString(QStringLiteral("W"));
    table.AddRecord();
}
} // namespace

void watchlistSocket::Event_HeadersReceived(const InternetHeaders &headers, int)
{
    app &a = getApp();
    a.cookies = collectCookies(headers.Source(), a.cookies);
}

// A later import replaces this socket, and what it read goes with it. The page is read off the
// event loop; its items are queued and stored a slice at a time while no final bid is near.
void watchlistSocket::Event_PageReceived(const QString &, int, const InternetHeaders &,
                                         const QString &content)
{
    awayFromFinalBids::run(this, [this, content] {
        if (downloadWatchListItemsWindow *window = getApp().aliasDownloadWatchListWindow) {
            window->LblStatus->setText(QStringLiteral("Parsing my ebay data."));
            window->ProgressBar1->setMaximum(0);
        }
        awayFromFinalBids::readThenStore<QStringList>(
            this, [content] { return watchListEntries(content); },
            [this](const QStringList &items) { addItems(items, 0); });
    });
}

// Works from the application object after every message: the window may close meanwhile.
void watchlistSocket::addItems(const QStringList &items, qsizetype from)
{
    app &a = getApp();
    const qint64 sliceStartMs = Clock::steadyMs();
    for (qsizetype n = from; n < items.size(); ++n) {
        const QString &item = items[n];
        downloadWatchListItemsWindow *window = a.aliasDownloadWatchListWindow;
        if (window)
            window->auctionsBox->AddRow(item);
        else
            MsgBox(QStringLiteral("(320) The download watchlist window is closed."));
        if (item.size() < 25)
            rememberWatchedItem(item);
        if (!window) {
            Close();
            break;
        }
        if (n + 1 < items.size() && Clock::steadyMs() - sliceStartMs >= sliceMs) {
            awayFromFinalBids::next(this, [this, items, next = n + 1] { addItems(items, next); });
            return;
        }
    }
    if (downloadWatchListItemsWindow *window = a.aliasDownloadWatchListWindow)
        window->setParam();
    else
        MsgBox(QStringLiteral("(321) Error - The download watchlist window has been closed."));
}

// The watch list never came: the window says so and closes.
void watchlistSocket::Event_Error(int)
{
    awayFromFinalBids::run(this, [] {
        if (downloadWatchListItemsWindow *window = getApp().aliasDownloadWatchListWindow)
            window->finishDownload(QStringLiteral("Download Failed"), false);
    });
}
