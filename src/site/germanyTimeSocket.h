#pragma once
#include "platform/HTTPSecureSocket.h"

// Synchronises the program's clock with the German site's official time page: stores the
// offset of the local clock and the German site's offset, moves every stored moment by their
// change (all or none of it: see updateStoredTimes), redraws the end dates and rebuilds the live
// snipes that have not started.
class germanyTimeSocket : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
    // No page came (no connection, a failed or timed-out request): the user is told, and
    // nothing changes.
    void Event_Error(int code) override;
    void deleteAllPendingSnipeClasses();
};
