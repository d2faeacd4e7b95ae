#pragma once
#include "platform/HTTPSecureSocket.h"
#include "platform/ref.h"
#include <QString>

class biddingClass;

// The first step of a live snipe's sign-in: reads the sign-in page and posts the sign-in form
// with the snipe's account through the snipe's loginSocket2.
class loginSocket1 : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    QString cookies2;
    Ref<biddingClass> aliasMyBiddingClass;

    void Event_HeadersReceived(const InternetHeaders &headers, int httpStatus) override;
    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
    void Event_Error(int code) override;
};
