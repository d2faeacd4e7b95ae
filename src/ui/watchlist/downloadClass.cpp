#include "ui/watchlist/downloadClass.h"
#include "core/app.h"
#include "site/accountCheckFailure.h"
#include "site/signInPageAddress.h"
#include "site/siteUserAgent.h"
#include "sniping/awayFromFinalBids.h"

#include <QPointer>

namespace
{
// The application whose import waits to start, if any.
QPointer<QObject> waitingToStart;
} // namespace

void downloadClass::start()
{
    app &asking = getApp();
    if (waitingToStart == &asking)
        return;
    waitingToStart = &asking;
    awayFromFinalBids::run(&asking, [] {
        waitingToStart = nullptr;
        app &a = getApp();
        // The download and its sign-in sockets keep each other alive while the chain runs.
        auto download = makeRef<downloadClass>();
        download->myLoginSocket1 = makeRef<downloadLoginSocket1>();
        downloadLoginSocket1 &socket = *download->myLoginSocket1;
        socket.aliasMyDownloadClass = download;
        socket.Secure = true;
        socket.ConnectionType = 3;
        socket.SetRequestHeader(QStringLiteral("User-agent"), siteUserAgent);
        socket.Get(signInPageAddress(a.siteID));
    });
}

QString watchListSignInFailure(int errorCode)
{
    return QStringLiteral("Error - Unable to sign in to eBay to download your watchlist: ") +
           siteFailureReason(errorCode);
}
