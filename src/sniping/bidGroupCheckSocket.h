#pragma once
// The item-page request of a bid group's winner check; its reply closes the group as won or
// moves it on to its next auction.
#include "platform/HTTPSecureSocket.h"
#include "platform/ref.h"

#include <QString>

class biddingClass;

class bidGroupCheckSocket : public HTTPSecureSocket
{
  public:
    QString bidGroupID;
    QString auctionID;
    // The snipe under check, held until the check has decided.
    Ref<biddingClass> aliasMyBiddingClass;

    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
    void Event_Error(int code) override;
    void setValues(const QString &bidGroupID, const QString &auctionID);

  private:
    void decide(const QString &highBidder);
};
