#pragma once
#include "platform/HTTPSecureSocket.h"

// Receives the user's watch-list page once the watch-list sign-in has handed over.
class watchlistSocket : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    void Event_HeadersReceived(const InternetHeaders &headers, int httpStatus) override;
};
