#include "sniping/clockSteps.h"

#include "core/app.h"
#include "platform/Application.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/Timer.h"
#include "site/updateStoredTimes.h"
#include "sniping/afterFinalBids.h"
#include "sniping/biddingClass.h"
#include "sniping/logSnipeStep.h"
#include "sniping/snipeMoment.h"
#include "sniping/snipingTimerClass.h"
#include "store/auctionDatabase.h"
#include "store/storedMoment.h"

namespace
{

QList<Ref<biddingClass>> waitingSnipes()
{
    QList<Ref<biddingClass>> waiting;
    getApp().forEachLiveSnipe([&](const Ref<biddingClass> &snipe) {
        if (!snipe->ended && snipe->snipeTimer && snipe->snipeTimer->Mode() == 1)
            waiting << snipe;
    });
    return waiting;
}

QString stepText(qint64 seconds)
{
    return QStringLiteral("The computer's clock was set %1 by %2 s")
        .arg(seconds < 0 ? QStringLiteral("back") : QStringLiteral("forward"))
        .arg(qAbs(seconds));
}

QString waitingText(qsizetype snipes)
{
    return snipes == 1 ? QStringLiteral("the snipe waiting to start")
                       : QStringLiteral("the %1 snipes waiting to start").arg(snipes);
}

void arm(const Ref<biddingClass> &snipe)
{
    snipe->snipeTimer->setPeriod(snipe->bidInstantMs() - snipeMoment::signInLeadMs - snipeMoment::nowMs());
    snipe->snipeTimer->setMode(1);
}

void logEach(const QList<Ref<biddingClass>> &snipes, const QString &text)
{
    for (const Ref<biddingClass> &snipe : snipes) {
        afterFinalBids::record([snipe, text] {
            biddingClass logged = *snipe;
            logged.endOfBidTime = snipe->currentSnipeTime;
            logSnipeStep(logged, text.arg(snipeMoment::longText(snipe->currentSnipeTime)), logWhen::always);
        });
    }
}

void tellFollowed(qint64 seconds, qsizetype snipes, const QString &why)
{
    ShowAlert(stepText(seconds) + QStringLiteral(". ") + why +
              QStringLiteral(" Corvane follows the computer's clock with %1: each bids %2 s %3 "
                             "than it would have.")
                  .arg(waitingText(snipes))
                  .arg(qAbs(seconds))
                  .arg(seconds < 0 ? QStringLiteral("later") : QStringLiteral("earlier")));
}

// Stores the new difference with the moments it moves, as Update Time does, and schedules the
// waiting snipes again from them; when the database refuses, nothing is stored and the snipes
// follow the computer's clock. Only what is not stored yet is stored: an Update Time run since
// the setting took it in already.
void takeIntoDifference(qint64 seconds, qsizetype snipes)
{
    app &a = getApp();
    const std::optional<qint64> old = storedTimeDifference();
    if (!old || a.Quitting() || a.timeDifference == *old)
        return;
    const qint64 difference = a.timeDifference;
    const auto storeOffset = [&] {
        tblPreferences &row = *a.auctionDB->mPreferences;
        row.FirstRecord();
        row.timeDifference->SetString(Str(difference));
        return row.UpdateRecord();
    };
    const auto tell = [seconds, snipes] {
        ShowAlert(stepText(seconds) +
                  QStringLiteral(". Corvane's time difference to eBay took the change, and %1 keep "
                                 "their moments on eBay's clock.")
                      .arg(waitingText(snipes)));
    };
    if (updateStoredTimes(
            *old - difference, storeOffset, [] { getApp().releaseWaitingSnipes(); }, tell))
        return;
    // Scheduled again from the moments as they were stored.
    a.getPreferences();
    a.releaseWaitingSnipes();
    a.loadSnipeBids();
    tellFollowed(seconds, snipes, QStringLiteral("The change could not be stored."));
}

} // namespace

namespace clockSteps
{

void watch()
{
    Timer::onWallClockStep(stepped);
}

void stepped(qint64 stepMs)
{
    // The watch outlives the application object.
    auto *running = qobject_cast<app *>(Application::current());
    if (!running || !running->auctionDB || running->Quitting())
        return;
    app &a = *running;
    const qint64 seconds = qRound64(double(stepMs) / 1000);
    const QList<Ref<biddingClass>> waiting = waitingSnipes();
    if (!storedTimeDifference()) {
        if (waiting.isEmpty())
            return;
        logEach(waiting, stepText(seconds) + QStringLiteral(": the snipe follows it, and bids when it reads "
                                                            "%1."));
        afterFinalBids::defer([seconds, snipes = waiting.size()] {
            tellFollowed(seconds, snipes, QStringLiteral("Corvane's time was never synchronised with eBay."));
        });
        return;
    }
    // At once, so that no start timer fires on the clock as set; the database follows as soon as
    // no final bid is near.
    a.timeDifference += seconds;
    for (const Ref<biddingClass> &snipe : waiting) {
        snipe->currentSnipeTime = storedMoment::text(ToWhole(Val(snipe->currentSnipeTime)) + seconds);
        arm(snipe);
    }
    logEach(waiting, stepText(seconds) + QStringLiteral(": the bid moment moved with it to %1, the same "
                                                        "instant on eBay's clock."));
    afterFinalBids::defer([seconds, snipes = waiting.size()] { takeIntoDifference(seconds, snipes); });
}

} // namespace clockSteps
