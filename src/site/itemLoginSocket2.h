#pragma once
#include "platform/HTTPSecureSocket.h"
#include <QString>

// The item-download sign-in pair's second socket: keeps the session cookies of the answer to
// the sign-in form.
class itemLoginSocket2 : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    // The chain's previous cookie string, set by the first socket; then the new string.
    QString cookies;

    void Event_HeadersReceived(const InternetHeaders &headers, int httpStatus) override;
    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
};
