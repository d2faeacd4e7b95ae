#include "ui/watchlist/watchlistSocket.h"
#include "core/app.h"
#include "site/collectCookies.h"

void watchlistSocket::Event_HeadersReceived(const InternetHeaders &headers, int)
{
    app &a = getApp();
    a.cookies = collectCookies(headers.Source(), a.cookies);
}
