#include "sniping/snipeFailure.h"

#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "sniping/afterFinalBids.h"
#include "sniping/biddingClass.h"
#include "sniping/completedSnipeRow.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/logSnipeStep.h"
#include "sniping/snipeMoment.h"

void snipeUnableToBid(const Ref<biddingClass> &snipe)
{
    logSnipeStep(*snipe, QStringLiteral("Error - Unable to place the snipe bid."), logWhen::always);
    completedSnipeRow::setResult(snipe, QStringLiteral("9"));
    releaseEndedSnipe(snipe);
    // No winner check follows a failed bid: the group moves on to its next auction now, not at
    // the next start of the program, which may come after that auction has ended.
    if (Val(snipe->currentSnipeGroup) > 0)
        afterFinalBids::defer([] { getApp().loadBidGroups(); });
}

void logFinalBidNotSent(const biddingClass &snipe)
{
    logSnipeStep(snipe, QStringLiteral("Error - The final bid could not be sent."), logWhen::always);
}

QString givenUpBecause(const biddingClass &snipe)
{
    // Less than this late is the loop's own delay, or the margin for the bid's trip to the site
    // (a second where its connections were never timed), not a stop.
    constexpr qint64 stoppedMs = 2000;
    if (snipe.givenUpLateMs > stoppedMs)
        return QStringLiteral("Error - The final bid was given up: Corvane was stopped or the machine "
                              "asleep for %1 s, until too near the auction's end.")
            .arg(qRound64(double(snipe.givenUpLateMs) / 1000));
    return QStringLiteral("Error - The final bid was given up: its connection did not take the bid "
                          "while it could still reach the site before the auction's end.");
}

void finalBidNotSent(const Ref<biddingClass> &snipe)
{
    logFinalBidNotSent(*snipe);
    logSnipeStep(*snipe, givenUpBecause(*snipe), logWhen::always);
    snipeUnableToBid(snipe);
}

void snipePassed(const Ref<biddingClass> &snipe)
{
    ShowAlert(QStringLiteral("(115) Error - The selected time has already passed for auction ") +
              snipe->currentSnipeID + QStringLiteral("."));
    // "8": the bid moment passed before the snipe could start. Its pending row goes with the
    // move; while the disk keeps the move waiting, its item is not scheduled again.
    completedSnipeRow::moveFromPending(snipe, snipeMoment::nowText("############.00"), QStringLiteral("8"));
    snipe->ended = true;
    releaseSlotOf(snipe);
    if (Val(snipe->currentSnipeGroup) > 0)
        afterFinalBids::defer([] { getApp().loadBidGroups(); });
}

void snipeWithoutPassword(const Ref<biddingClass> &snipe)
{
    logSnipeStep(*snipe, QStringLiteral("Error - ") + app::passwordNeeded(), logWhen::always);
    snipeUnableToBid(snipe);
}
