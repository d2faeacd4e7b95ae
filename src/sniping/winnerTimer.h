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

namespace winnerCheck
{
// The check reads the item page this long after the auction's end, once the site shows its outcome.
inline constexpr qint64 afterEndMs = 20000;
// Arms the winner check of `snipe`, a bid group's snipe whose final bid has an answer, `inMs`
// from now; its group waits for it. `cookies` go with the item-page request. One armed for the
// auction's end as the computer's clock tells it follows that clock (the start of the program
// arms it from the stored end).
void arm(const Ref<biddingClass> &snipe, const QString &cookies, qint64 inMs, bool followsWallClock);
} // namespace winnerCheck
