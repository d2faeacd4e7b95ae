#pragma once
// One live snipe: a copy of its pending row and account, the values of its request chain,
// and the timers and sockets of its steps. Each of those objects reaches the snipe through
// its own back-reference `aliasMyBiddingClass`; clearing that reference disarms it.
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

    // The completed-snipe row this snipe opened when it started; its times and outcome go
    // there only, never into the rows of earlier snipes of the same item. 0 before the start.
    qint64 completedRow = 0;
    // The outcome code its final reply got (the winner check falls back on it).
    QString bidResult;
    // The connection lane its requests go through, so that snipes bidding at one moment do
    // not queue behind each other's connections.
    int lane = 0;

    // The final bid's last byte has been let go (or the whole bid posted), at finalBidOutSteadyMs
    // on the steady clock.
    bool finalBidOut = false;
    qint64 finalBidOutSteadyMs = 0;
    // All of the final bid has reached its connection: only from then on may the site have it.
    bool finalBidSent = false;
    // The confirmation page came at or after the bid moment: its end-of-bid time goes into the
    // row only with the outcome, since a stored end-of-bid time from the bid moment on is what
    // tells a later start that the bid went out.
    bool endOfBidTimeWaits = false;
    // Its outcome is stored, or on its way to be: releasing its slot stores nothing more.
    bool ended = false;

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

    // Started: the start timer has fired, the pending row is gone and the snipe runs to its end.
    bool hasStarted() const { return myLoginSocket1 != nullptr; }
    // The confirmation page is in and the final bid waits for its moment on the last-step timer.
    bool readyToBid() const { return action == bidStep::finalReply && !finalBidOut; }

  private:
    mutable QString instantOf;
    mutable qint64 instant = 0;
};
