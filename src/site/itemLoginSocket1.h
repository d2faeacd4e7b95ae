#pragma once
#include "platform/HTTPSecureSocket.h"
#include "platform/ref.h"
#include "site/itemLoginSocket2.h"
#include <QString>

// The item-download sign-in pair's first socket: given eBay's sign-in page, it posts the
// sign-in form with the application's own account through a new itemLoginSocket2. Nothing in
// the program starts the pair yet.
class itemLoginSocket1 : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    QString auctionID;
    QString bidPrice;
    QString bidQuantity;
    int currentSnipeCount = 0;
    QString password;
    QString username;
    int action = 0;
    QString group;
    QString currentSnipeTime;
    QString cookies;
    Ref<itemLoginSocket2> socket2;
    QString cookies2;

    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
    void Event_HeadersReceived(const InternetHeaders &headers, int httpStatus) override;
    void setParams(const QString &user, const QString &pass, int newAction);
};
