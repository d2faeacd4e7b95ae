#include "sniping/bidSocket.h"

#include "core/app.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/networkDefaults.h"
#include "site/collectCookies.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidConfirmationValues.h"
#include "sniping/biddingClass.h"
#include "sniping/completedSnipeRow.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/finalBidResult.h"
#include "sniping/interruptedSnipes.h"
#include "sniping/lastStepSnipingTimerClass.h"
#include "sniping/logSnipeStep.h"
#include "sniping/snipeFailure.h"
#include "sniping/snipeMoment.h"
#include "sniping/winnerTimer.h"
#include "store/auctionDatabase.h"

namespace
{

// The program or the machine stopped between the last check of a bid's last byte and the return
// of the write that carried it.
void logLeftLate(const biddingClass &snipe, const takenStep &taken)
{
    logSnipeStep(snipe,
                 QStringLiteral("The bid's last byte left after its last instant: it may have reached the "
                                "site after the auction's end."),
                 taken);
}

} // namespace

// A held final bid is not a bid: whatever ends it before its moment (an error, an early answer)
// placed none, and at its moment the bid goes out on a new request. From its moment on, such an
// end is the end of the bid: it never left.
bool bidSocket::endedWhileHeld()
{
    if (!Held())
        return false;
    const Ref<biddingClass> snipe = aliasMyBiddingClass;
    if (snipe && snipe->finalBidOut)
        return false;
    Close();
    return true;
}

bool bidSocket::isFinalBid(const Ref<biddingClass> &snipe) const
{
    return snipe->secondSocket.get() == this;
}

void bidSocket::Event_HeadersReceived(const InternetHeaders &headers, int)
{
    if (endedWhileHeld())
        return;
    if (const Ref<biddingClass> snipe = aliasMyBiddingClass)
        cookies2 = collectCookies(headers.Source(), snipe->cookies);
}

void bidSocket::Event_PageReceived(const QString &, int, const InternetHeaders &, const QString &content)
{
    const qint64 arrival = Clock::bootMs();
    if (endedWhileHeld())
        return;
    if (const Ref<biddingClass> snipe = aliasMyBiddingClass) {
        // An empty reply, or one that came before the whole bid reached the site: no answer to a bid.
        if (content.isEmpty() || (isFinalBid(snipe) && !snipe->finalBidSent))
            ended(snipe, QString());
        else if (snipe->action == bidStep::confirmationPage)
            confirmationPage(snipe, content, arrival);
        else if (snipe->action == bidStep::finalReply) {
            answeredAfterTheEnd(snipe, arrival);
            ended(snipe, bidResult = finalBidResult(content));
        }
    }
    Close();
}

void bidSocket::answeredAfterTheEnd(const Ref<biddingClass> &snipe, qint64 arrivalBoot)
{
    // Bytes the kernel held past the end (a network that stopped passing them) may have reached
    // the site late, whatever the answer says.
    const qint64 pastEndMs = arrivalBoot - snipe->auctionEndBootMs;
    if (pastEndMs < 0)
        return;
    takenStep came = stepTakenNow();
    came.atMs = snipe->onStartClockMs(arrivalBoot);
    afterFinalBids::record([snipe, pastEndMs, taken = came] {
        logSnipeStep(*snipe,
                     QStringLiteral("The answer to the final bid came at %1, %2 s after the auction's end: "
                                    "the bid may have reached the site too late.")
                         .arg(snipeMoment::longText(snipeMoment::textAt(taken.atMs)))
                         .arg(double(pastEndMs) / 1000, 0, 'f', 1),
                     taken);
    });
}

void bidSocket::Event_Error(int code)
{
    if (endedWhileHeld())
        return;
    const Ref<biddingClass> snipe = aliasMyBiddingClass;
    if (!snipe)
        return;
    // A last byte kept from leaving past its last instant: the bid never left whole, whatever Qt
    // said of the body meanwhile.
    if (code == networkDefaults::errorLastInstantPassed && isFinalBid(snipe)) {
        snipe->finalBidSent = false;
        snipe->givenUpLateMs = Clock::bootMs() - snipe->releasedBootMs;
        ended(snipe, QString());
        return;
    }
    // Once all of the final bid has reached its connection it may stand: the outcome is unknown,
    // not a failure to bid. So it may when it timed out here after its last byte was handed over:
    // the network thread may have written that byte. An error of the network itself comes after
    // the word that the byte was written, when it was.
    if (isFinalBid(snipe) &&
        (snipe->finalBidSent || (snipe->finalBidReleased && code == networkDefaults::errorTimedOut)))
        ended(snipe, bidResult = QStringLiteral("3"));
    else
        ended(snipe, QString());
}

void bidSocket::Event_Sent()
{
    const Ref<biddingClass> snipe = aliasMyBiddingClass;
    if (!snipe || !isFinalBid(snipe))
        return;
    // From here on the site may have the bid: what proves it is stored before anything else,
    // with the moment it really left, which may be well after its moment; the log rows written
    // from here on carry it as their end of bidding (records run in the order asked for; the
    // calendar work waits with them, away from the bids let go now).
    snipe->finalBidSent = true;
    snipe->endOfBidTimeWaits = false;
    const bool late = LastByteLeftLate();
    takenStep left = stepTakenNow();
    left.atMs = snipe->onStartClockMs(Clock::bootMs());
    afterFinalBids::record([snipe, late, taken = left] {
        snipe->endOfBidTime = snipeMoment::textAt(taken.atMs);
        logSnipeStep(*snipe, QStringLiteral("Starting last bidding step."), taken);
        if (late)
            logLeftLate(*snipe, taken);
        completedSnipeRow::setEndOfBidTime(snipe, snipe->endOfBidTime);
    });
    afterFinalBids::finalBidSent();
}

void bidSocket::Event_LastByteLeftLate()
{
    // Its write was not the first of the bid's to return: Sent came before it.
    const Ref<biddingClass> snipe = aliasMyBiddingClass;
    if (snipe && isFinalBid(snipe))
        afterFinalBids::record([snipe, taken = stepTakenNow()] { logLeftLate(*snipe, taken); });
}

void bidSocket::Event_HeldOnConnection()
{
    const Ref<biddingClass> snipe = aliasMyBiddingClass;
    if (snipe && isFinalBid(snipe) && snipe->aliasFinalTimer)
        snipe->aliasFinalTimer->heldBidOnItsConnection();
}

void bidSocket::giveUpUnsent()
{
    const Ref<biddingClass> snipe = aliasMyBiddingClass;
    Close();
    if (snipe && isFinalBid(snipe) && !snipe->finalBidSent)
        ended(snipe, QString());
}

void bidSocket::ended(const Ref<biddingClass> &snipe, const QString &code)
{
    // After the final bid went out the record waits behind the final bids due now, in the order
    // asked for; the log follows what the main window showed when the step was taken.
    if (!snipe->secondSocket) {
        snipeUnableToBid(snipe);
        return;
    }
    // Its final bid has an outcome: nothing gives it up later.
    if (snipe->aliasFinalTimer)
        snipe->aliasFinalTimer->Stop();
    const bool notSent = snipe->finalBidOut && !snipe->finalBidSent;
    afterFinalBids::record([snipe, code, cookies = cookies2, notSent, taken = stepTakenNow()] {
        if (notSent)
            finalBidNotSent(snipe);
        else if (code.isEmpty())
            snipeUnableToBid(snipe);
        else
            finalReply(snipe, code, cookies, taken);
    });
}

void bidSocket::confirmationPage(const Ref<biddingClass> &snipe, const QString &content, qint64 arrivalBoot)
{
    const bidConfirmationValues values = bidConfirmationValues::read(content);
    snipe->aliasFinalTimer = makeRef<lastStepSnipingTimerClass>();
    lastStepSnipingTimerClass &timer = *snipe->aliasFinalTimer;
    timer.aliasMyBiddingClass = snipe;
    snipe->cookies = cookies2;

    // On the boot clock, where its moment was fixed at its start.
    const qint64 wait = snipe->untilMomentMs(arrivalBoot);
    if (wait <= -1000)
        logSnipeStep(*snipe, QStringLiteral("Error - The selected bidding time has already passed."));

    snipe->action = bidStep::finalReply;
    snipe->uiid = values.uiid;
    snipe->srt = values.srt;
    snipe->stok = values.stok;
    snipe->keystring = values.keystring;
    // With the form's values in place: near its moment the final bid goes out at once.
    // Counted from the real instant of the bid moment, to the millisecond: a period of whole
    // seconds from a truncated now would post up to a second late.
    timer.armFor(snipe->untilMomentMs(Clock::bootMs()));
    snipe->endOfBidTime = snipeMoment::nowText();
    logSnipeStep(*snipe, QStringLiteral("Setting last step timer."));
    // Taken that late, a later start would read it as a bid that went out: it is stored with
    // the outcome instead.
    snipe->endOfBidTimeWaits = endOfBidTimeProvesBid(*snipe);
    if (!snipe->endOfBidTimeWaits)
        completedSnipeRow::setEndOfBidTime(snipe, snipe->endOfBidTime);
}

void bidSocket::finalReply(const Ref<biddingClass> &snipe, const QString &code, const QString &cookies,
                           const takenStep &taken)
{
    snipe->bidResult = code;
    completedSnipeRow::setResult(snipe, code);
    snipe->ended = true;
    logSnipeStep(*snipe, QStringLiteral("Completed bidding process."), taken);

    if (Val(snipe->currentSnipeGroup) > 0) {
        const Ref<VCursor> group = getApp().auctionDB->SqlSelect(
            QStringLiteral("select ID from bidGroups where ID = ?"), {snipe->currentSnipeGroup});
        if (!group) {
            ShowAlert(QStringLiteral("(123) Error: unable to connect to database."));
            getApp().Quit();
            return;
        }
        if (group->RecordCount() > 0) {
            winnerCheck::arm(snipe, cookies,
                             qint64(Val(snipe->currentSnipeDifference) * 1000) + winnerCheck::afterEndMs,
                             false);
            // The group's next auction is held until the check has decided, so that its moment
            // passing meanwhile is told, not dropped. Scheduling walks whole tables: no bid waits.
            afterFinalBids::defer([] { getApp().loadBidGroups(); });
        }
    }
    releaseEndedSnipe(snipe);
}
