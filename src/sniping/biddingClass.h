#pragma once
// One live snipe: a copy of its pending row and account, the values of its request chain,
// and the timers and sockets of its steps. Each of those objects reaches the snipe through
// its own back-reference `aliasMyBiddingClass`; clearing that reference disarms it.
#include "platform/Numbers.h"
#include "platform/networkLane.h"
#include "platform/ref.h"
#include "sniping/snipeMoment.h"

#include <QString>

class lastStepSnipingTimerClass;
class snipingTimerClass;
class bidSocket;
class loginSocket1;
class loginSocket2;
class winnerTimer;

// The reply a live snipe's bid socket waits for.
enum class bidStep { none, confirmationPage, finalReply };

class biddingClass
{
  public:
    QString currentSnipeDifference; // lead time in whole seconds
    QString currentSnipeGroup;      // bid group, "0" for none
    QString currentSnipeID;         // item number: how a snipe's slot is found
    QString currentSnipePrice;      // maximum bid as typed
    QString currentSnipeQuantity;
    QString currentSnipeTime; // bid moment, stored-moment text
    Ref<lastStepSnipingTimerClass> aliasFinalTimer;
    Ref<snipingTimerClass> snipeTimer;
    Ref<bidSocket> firstSocket;
    Ref<bidSocket> secondSocket;
    Ref<loginSocket1> myLoginSocket1;
    Ref<loginSocket2> myLoginSocket2;
    QString username;
    QString password;
    bidStep action = bidStep::none;
    QString startOfBidTime;
    Ref<winnerTimer> checkForWinnerTimer;
    QString endOfBidTime;
    QString cookies;
    QString srt;
    QString keystring;
    QString stok;
    QString uiid;

    // The pendingSnipes row it was armed from (its rowid), 0 when it was made otherwise: its move
    // out of that table takes that row only, never another snipe's of the same item.
    qint64 pendingRow = 0;
    // The completed-snipe row this snipe opened when it started; its times and outcome go
    // there only, never into the rows of earlier snipes of the same item. 0 before the start.
    qint64 completedRow = 0;
    // The outcome code its final reply got (the winner check falls back on it).
    QString bidResult;
    // Its own connections: no request of another snipe waits for them or rides them, nor does
    // any of its requests ride another's.
    Ref<networkLane> lane;

    // From its start, its bid moment and its auction's end on the boot clock: what the
    // computer's clock does after that moves neither (a sleep moves both clocks together).
    qint64 momentBootMs = 0;
    qint64 auctionEndBootMs = 0;
    // Its bid moment has come and its final bid is on its way (held until the rest of it is on
    // its connection), since finalBidOutSteadyMs on the steady clock.
    bool finalBidOut = false;
    qint64 finalBidOutSteadyMs = 0;
    // The final bid's last byte has been handed to the network thread (at releasedBootMs on the
    // boot clock): from here on the site may have the bid, whatever this thread does to the
    // request.
    bool finalBidReleased = false;
    qint64 releasedBootMs = 0;
    // A bid given up: how late the check that gave it up came after it was due, on the boot
    // clock (a stop of the program or a sleep); 0 when in time.
    qint64 givenUpLateMs = 0;
    // All of the final bid has reached its connection: only from then on may the site have it.
    bool finalBidSent = false;
    // The confirmation page came at or after the bid moment: its end-of-bid time goes into the
    // row only with the outcome, since a stored end-of-bid time from the bid moment on is what
    // tells a later start that the bid went out.
    bool endOfBidTimeWaits = false;
    // Its outcome is stored, or on its way to be: releasing its slot stores nothing more.
    bool ended = false;
    // Its place in the file of marks (bidMarks), -1 while it has none.
    int markSlot = -1;

    // The real instant of the bid moment, worked out once: the time-zone work it takes would
    // add up when a hundred snipes bid at one moment.
    qint64 bidInstantMs() const
    {
        if (instantOf != currentSnipeTime) {
            instant = snipeMoment::instantMs(currentSnipeTime);
            instantOf = currentSnipeTime;
        }
        return instant;
    }

    // Fixes its bid moment and its auction's end on the boot clock, as the computer's clock
    // places them now.
    void fixOnBootClock(qint64 nowMs, qint64 bootMs)
    {
        momentBootMs = bootMs + bidInstantMs() - nowMs;
        auctionEndBootMs = momentBootMs + qint64(Val(currentSnipeDifference) * 1000);
    }
    // Milliseconds from `bootMs` to its bid moment, once fixed.
    qint64 untilMomentMs(qint64 bootMs) const { return momentBootMs - bootMs; }
    // An instant of the boot clock on the computer's clock as it read at the start, on which its
    // moment is stored: what it stores of its bid says when the bid really left, however the
    // clock was set since.
    qint64 onStartClockMs(qint64 bootMs) const { return bidInstantMs() - untilMomentMs(bootMs); }

    // Started: the start timer has fired, the pending row is gone and the snipe runs to its end.
    bool hasStarted() const { return myLoginSocket1 != nullptr; }
    // The confirmation page is in and the final bid waits for its moment on the last-step timer.
    bool readyToBid() const { return action == bidStep::finalReply && !finalBidOut; }
    // The final bid may have reached the site: its last byte reached its connection, or it was
    // handed over and this thread can no longer tell (the request given up or timed out here).
    bool finalBidMayStand() const { return finalBidSent || finalBidReleased; }

  private:
    mutable QString instantOf;
    mutable qint64 instant = 0;
};
