#pragma once
// The winner check of a bid-group snipe: fires once, about 20 seconds after the auction's
// end, and reads the item page to see whether the group's auction was won.
#include "platform/Timer.h"
#include "platform/ref.h"

#include <QString>

class biddingClass;
class bidGroupCheckSocket;

class winnerTimer : public Timer
{
  public:
    QString group; // never read: the group comes from the snipe
    QString auctionID;
    Ref<biddingClass> aliasMyBiddingClass;
    QString cookies;
    // The item-page request, kept until its reply has been read.
    Ref<bidGroupCheckSocket> checkSocket;

    void Event_Action() override;
};
