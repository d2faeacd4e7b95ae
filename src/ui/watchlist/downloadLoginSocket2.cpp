#include "ui/watchlist/downloadLoginSocket2.h"
#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/StaticText.h"
#include "platform/Text.h"
#include "platform/networkDefaults.h"
#include "site/collectCookies.h"
#include "site/siteUserAgent.h"
#include "sniping/awayFromFinalBids.h"
#include "ui/watchlist/downloadClass.h"
#include "ui/watchlist/downloadWatchListItemsWindow.h"
#include "ui/watchlist/watchlistSocket.h"

downloadLoginSocket2::downloadLoginSocket2()
{
    requestTimeout = networkDefaults::stepTimeoutMs;
}

// The watch list is asked for and the import's window opens once no final bid is near.
void downloadLoginSocket2::Event_PageReceived(const QString &, int, const InternetHeaders &,
                                              const QString &content)
{
    awayFromFinalBids::run(this, [this, content] { handOver(content); });
}

void downloadLoginSocket2::handOver(const QString &content)
{
    app &a = getApp();
    // A refused sign-in has no watch list to read: said plainly, not reported as an empty list.
    if (InStr(content, QStringLiteral("Your sign in information is not valid")) > 0) {
        Close();
        aliasMyDownloadClass.reset();
        MsgBox(watchListSignInRefused);
        return;
    }
    a.myWatchlistSocket = makeRef<watchlistSocket>();
    watchlistSocket &watchList = *a.myWatchlistSocket;
    watchList.SetRequestHeader("User-agent", siteUserAgent);
    watchList.SetRequestHeader("cookie", a.cookies);
    watchList.Secure = true;
    watchList.ConnectionType = 3;
    watchList.Post(a.myEbayUrl);
    a.aliasDownloadWatchListWindow = newWindow<downloadWatchListItemsWindow>();
    a.aliasDownloadWatchListWindow->Show();
    a.aliasDownloadWatchListWindow->LblStatus->setText("Connecting to eBay web site.");
    Close();
    // The sign-in is over: letting go of it discards it with both its sockets.
    aliasMyDownloadClass.reset();
}

void downloadLoginSocket2::Event_HeadersReceived(const InternetHeaders &headers, int)
{
    cookies2 = aliasMyDownloadClass ? aliasMyDownloadClass->cookies : QString();
    cookies2 = collectCookies(headers.Source(), cookies2);
    getApp().cookies = cookies2;
}

void downloadLoginSocket2::Event_Error(int code)
{
    awayFromFinalBids::run(this, [this, code] {
        aliasMyDownloadClass.reset();
        MsgBox(watchListSignInFailure(code));
    });
}
