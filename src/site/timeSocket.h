#pragma once
#include "platform/HTTPSecureSocket.h"

// Synchronises the program's clock with the site's official time page: stores the offset of
// the local clock, moves every stored moment by its change (both or neither: see
// updateStoredTimes), redraws the end dates and rebuilds the live snipes that have not started.
class timeSocket : public HTTPSecureSocket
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
