#include "sniping/placedGroupBids.h"

#include "core/app.h"
#include "platform/Numbers.h"
#include "sniping/bidMarks.h"
#include "sniping/biddingClass.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/keptWrites.h"
#include "sniping/logSnipeStep.h"
#include "sniping/runningBidGroups.h"
#include "sniping/snipeMoment.h"
#include "sniping/winnerTimer.h"
#include "store/auctionDatabase.h"

#include <QSet>
#include <optional>

namespace placedGroupBids
{

namespace
{

// Found lost in this run: its entry says so once the disk takes the write.
QSet<QString> lostThisRun;

QString key(const QString &item, const QString &group)
{
    return group + QLatin1Char('\n') + item;
}

bool placed(const QString &result)
{
    return result == QLatin1String("2") || result == QLatin1String("3");
}

// A final bid its mark says was placed: its outcome, or "3" once its last byte was let go.
QString placedByMark(char state)
{
    if (state == '2' || state == '3')
        return QString(QLatin1Char(state));
    return state == 'R' ? QStringLiteral("3") : QString();
}

// The group's latest snipe, as completedSnipes holds it, or its mark when the database lacks the
// snipe or its outcome. The group runs one snipe at a time: an earlier one's outcome was known
// before a later one started.
std::optional<biddingClass> latestSnipe(const QString &group, const QString &lead,
                                        const QList<bidMarks::mark> &marks)
{
    std::optional<biddingClass> latest;
    const Ref<VCursor> row = getApp().auctionDB->SqlSelect(
        QStringLiteral(
            "select auctionID, result, endingTime, difference, startOfBidTime from completedSnipes "
            "where bidGroupID = ? order by cast(startOfBidTime as real) desc, rowid desc limit 1"),
        {group});
    if (row && row->RecordCount() > 0) {
        const auto field = [&](const char *name) { return row->Field(QLatin1String(name))->GetString(); };
        latest.emplace();
        latest->currentSnipeID = field("auctionID");
        latest->bidResult = field("result");
        latest->currentSnipeTime = field("endingTime");
        latest->currentSnipeDifference = field("difference");
        latest->startOfBidTime = field("startOfBidTime");
    }
    for (const bidMarks::mark &mark : marks) {
        if (mark.group != group)
            continue;
        const bool same =
            latest && mark.item == latest->currentSnipeID && mark.startOfBidTime == latest->startOfBidTime;
        if (latest && !same && Val(mark.startOfBidTime) <= Val(latest->startOfBidTime))
            continue;
        if (!same) {
            latest.emplace();
            latest->currentSnipeID = mark.item;
            latest->currentSnipeTime = mark.endingTime;
            latest->currentSnipeDifference = lead;
            latest->startOfBidTime = mark.startOfBidTime;
        }
        // Its outcome as the mark kept it, where the database has none yet.
        if (!same || latest->bidResult == QLatin1String("5"))
            latest->bidResult = placedByMark(mark.state);
        latest->markSlot = mark.slot;
    }
    return latest;
}

// The auction is still one of the group's, and no check has found it lost.
bool outcomeUnknown(const QString &item, const QString &group)
{
    if (lostThisRun.contains(key(item, group)))
        return false;
    const Ref<VCursor> entries = getApp().auctionDB->SqlSelect(
        QStringLiteral("select auctionStatus from BidGroupItems where bidGroupID = ? and auctionID = ?"),
        {group, item});
    if (!entries || entries->RecordCount() == 0)
        return false;
    for (bool entry = true; entry; entry = entries->NextRecord()) {
        if (entries->Field(QStringLiteral("auctionStatus"))->GetString() == QLatin1String("L"))
            return false;
    }
    return true;
}

} // namespace

void checkWhenDue(const QString &group, const QString &lead, const QList<bidMarks::mark> &marks)
{
    if (runningBidGroups::awaitsOutcome(group))
        return;
    const std::optional<biddingClass> latest = latestSnipe(group, lead, marks);
    if (!latest || !placed(latest->bidResult) || !outcomeUnknown(latest->currentSnipeID, group))
        return;
    const Ref<biddingClass> snipe = makeRef<biddingClass>(*latest);
    snipe->currentSnipeGroup = group;
    snipe->username = getApp().username;
    // Nothing of the group bids meanwhile: a snipe armed before the check was known lets go.
    releaseSnipesWhere([&](const Ref<biddingClass> &live) {
        return live->currentSnipeGroup == group && !live->hasStarted();
    });
    const qint64 due = snipeMoment::instantMs(snipe->currentSnipeTime) +
                       qint64(Val(snipe->currentSnipeDifference) * 1000) + winnerCheck::afterEndMs;
    winnerCheck::arm(snipe, QString(), due - snipeMoment::nowMs(), true);
    logSnipeStep(*snipe,
                 QStringLiteral("Bid group # %1 waits for the outcome of auction # %2 before it moves on.")
                     .arg(group, snipe->currentSnipeID));
}

void lost(const QString &item, const QString &group)
{
    lostThisRun.insert(key(item, group));
    keptWrites::store([item, group] {
        return getApp().auctionDB->SqlExecute(
                   QStringLiteral("update BidGroupItems set auctionStatus = 'L' where bidGroupID = ? and "
                                  "auctionID = ?"),
                   {group, item}) >= 0;
    });
}

} // namespace placedGroupBids
