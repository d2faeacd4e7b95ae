#pragma once
#include "platform/HTTPSecureSocket.h"
#include "platform/ref.h"
#include <QString>

class biddingClass;

// The second step of a live snipe's sign-in: takes eBay's answer to the sign-in form and
// posts the first bid step, whatever the answer said; the bid socket's reading of the
// confirmation page tells whether the sign-in worked.
class loginSocket2 : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    QString cookies2;
    Ref<biddingClass> aliasMyBiddingClass;

    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
    void Event_HeadersReceived(const InternetHeaders &headers, int httpStatus) override;
    void Event_Error(int code) override;
};
