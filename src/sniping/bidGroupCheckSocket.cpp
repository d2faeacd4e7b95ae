#include "sniping/bidGroupCheckSocket.h"

#include "core/app.h"
#include "platform/MessageService.h"
#include "sniping/afterFinalBids.h"
#include "sniping/awayFromFinalBids.h"
#include "sniping/bidMarks.h"
#include "sniping/biddingClass.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/logSnipeStep.h"
#include "sniping/placedGroupBids.h"
#include "sniping/runningBidGroups.h"
#include "sniping/winnerTimer.h"
#include "store/auctionDatabase.h"

void bidGroupCheckSocket::setValues(const QString &bidGroupID, const QString &auctionID)
{
    this->bidGroupID = bidGroupID;
    this->auctionID = auctionID;
}

void bidGroupCheckSocket::Event_PageReceived(const QString &, int, const InternetHeaders &,
                                             const QString &content)
{
    Close();
    // Read off the event loop: the page may come while another snipe's final bid is due. The
    // socket lives until it decides (its snipe holds it).
    awayFromFinalBids::readItemPage(this, content, itemPageKind::site,
                                    [this](const itemPageRead &page) { decide(page.record.highbidder); });
}

void bidGroupCheckSocket::Event_Error(int)
{
    decide(QString());
}

void bidGroupCheckSocket::decide(const QString &highBidder)
{
    const Ref<biddingClass> snipe = aliasMyBiddingClass;
    if (!snipe)
        return;
    // The check runs once: let go of the snipe and its timer, which hold each other.
    if (snipe->checkForWinnerTimer)
        snipe->checkForWinnerTimer->aliasMyBiddingClass.reset();
    aliasMyBiddingClass.reset();
    runningBidGroups::winnerCheckDone(snipe->currentSnipeGroup);

    auto &a = getApp();
    const QString bidder = QString(highBidder).remove(QLatin1Char(' '));
    // A page that names no high bidder leaves the snipe's own outcome to decide.
    const bool won = bidder.isEmpty() ? snipe->bidResult == QLatin1String("2")
                                      : bidder.compare(a.username, Qt::CaseInsensitive) == 0;
    if (!won) {
        // Known lost: no later start checks it again.
        placedGroupBids::lost(auctionID, bidGroupID);
        // The group's next auction: scheduling walks whole tables, so no bid waits for it.
        afterFinalBids::defer([] { getApp().loadBidGroups(); });
        return;
    }

    // Before the group's rows: an older copy of the database put back later closes it again.
    bidMarks::groupWon(*snipe);
    biddingClass values;
    values.currentSnipeID = auctionID;
    values.username = a.username;
    logSnipeStep(values,
                 QStringLiteral("Congratulations, you won auction # ") + auctionID +
                     QStringLiteral(".  Now closing bid group # ") + bidGroupID + QStringLiteral("."),
                 logWhen::always);
    // A won group bids no more: its other pending snipes go, with their live snipes. The group's
    // winner and the end of its pending snipes are stored together or not at all.
    if (const Ref<VCursor> pending = a.auctionDB->SqlSelect(
            QStringLiteral("select auctionID from pendingSnipes where bidGroupID = ?"), {bidGroupID})) {
        for (bool row = pending->RecordCount() > 0; row; row = pending->NextRecord()) {
            const QString item = pending->Field(QStringLiteral("auctionID"))->GetString();
            releaseSnipesWhere([&](const Ref<biddingClass> &snipe) {
                return snipe->currentSnipeID == item && snipe->currentSnipeGroup == bidGroupID;
            });
        }
    }
    bool groupFound = false;
    a.auctionDB->Transaction([&] {
        const Ref<VCursor> group = a.auctionDB->SqlSelect(
            QStringLiteral("select hasWinner, winner from bidGroups where ID = ?"), {bidGroupID});
        groupFound = group && group->RecordCount() > 0;
        if (groupFound) {
            group->Field(QStringLiteral("hasWinner"))->SetString(QStringLiteral("Y"));
            group->Field(QStringLiteral("winner"))->SetString(auctionID);
            if (!group->UpdateRecord())
                return false;
        }
        return a.auctionDB->SqlExecute(QStringLiteral("delete from pendingSnipes where bidGroupID = ?"),
                                       {bidGroupID}) >= 0;
    });
    if (!groupFound)
        ShowAlert(QStringLiteral("(124) Error - Unable to update bid groups."));
    afterFinalBids::reloadLists(mainLists::bidGroups | mainLists::pendingSnipes);
}
