#pragma once
#include "platform/HTTPSecureSocket.h"

// The request of one watch-list item's page: stores the item as a tracked auction and moves the
// download window's run on, or hands an eBay Motors address to the window.
class downloadWatchListSocket : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    using HTTPSecureSocket::HTTPSecureSocket;

    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
    void Event_HeadersReceived(const InternetHeaders &headers, int httpStatus) override;
    void Event_Error(int code) override;
};
