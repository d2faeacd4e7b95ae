#include "sniping/interruptedSnipes.h"

#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidMarks.h"
#include "sniping/biddingClass.h"
#include "sniping/completedSnipeRow.h"
#include "sniping/keptWrites.h"
#include "sniping/logSnipeStep.h"
#include "sniping/runningBidGroups.h"
#include "sniping/snipeMoment.h"
#include "store/auctionDatabase.h"

#include <QHash>
#include <QStringList>
#include <cstdlib>
#include <optional>

namespace
{

const QString interrupted =
    QStringLiteral("Bidding process interrupted: Corvane stopped before its outcome was stored.");
// The computer stopped (a power cut, a crash of the system) once the bid was about to leave: what
// came after may never have reached the disk.
const QString mayHaveLeft = QStringLiteral(
    "Bidding process interrupted: the computer stopped just as the final bid was about to leave. Corvane "
    "cannot know whether eBay received it.");
const QString restoredFromMark = QStringLiteral(
    "The database held no record of this snipe (was an older copy of it put back?): its record was made "
    "from its mark beside the database.");
const QString outcomeFromMark = QStringLiteral(
    "The database held this snipe as not yet completed (was an older copy of it put back?): its outcome "
    "was taken from its mark beside the database.");
const QString broughtBackAlert = QStringLiteral(
    "The database did not hold what became of these bids (was an older copy of it put back?). Their "
    "records were brought back from the marks beside the database: ");

// The final bid went out when the snipe logged its last step, which it does once the whole bid
// has reached its connection. While the main window was closed it logged nothing; its row's end
// of bidding says the same, since one from the bid moment on is stored only then (or with the
// outcome, which this row lacks).
bool finalBidSent(auctionDatabase &db, const biddingClass &snipe)
{
    const Ref<VCursor> lastStep = db.SqlSelect(
        QStringLiteral("select description from snipeLogData where currentSnipeID = ? and startOfBidTime = ? "
                       "and description = ?"),
        {snipe.currentSnipeID, snipe.startOfBidTime, QStringLiteral("Starting last bidding step.")});
    if (lastStep && lastStep->RecordCount() > 0)
        return true;
    return endOfBidTimeProvesBid(snipe);
}

// Marked as about to leave before the computer itself stopped: the later marks and records may
// not have reached the disk, so the bid may stand. After the program alone stopped they are all
// in the files, and the database or the later marks say exactly.
bool mayHaveLeftUnmarked(const bidMarks::mark *mark)
{
    return mark && mark->state == 'P' && !mark->sameBoot;
}

// What a mark says the result is: its outcome, "3" once its final bid was let go (or may have
// been), nothing when the database knows as much.
QString resultOf(const bidMarks::mark *mark)
{
    if (!mark)
        return {};
    if (mark->state == 'R' || mayHaveLeftUnmarked(mark))
        return QStringLiteral("3");
    if (mark->state == 'S' || mark->state == '5' || mark->state == 'P')
        return {};
    return QString(QLatin1Char(mark->state));
}

QString key(const QString &item, const QString &start)
{
    return item + QLatin1Char('\n') + start;
}

// The result its completed row holds; empty when it has none, "5" when it cannot be read.
QString completedResult(auctionDatabase &db, const bidMarks::mark &mark)
{
    const Ref<VCursor> row = db.SqlSelect(
        QStringLiteral("select result from completedSnipes where auctionID = ? and startOfBidTime = ?"),
        {mark.item, mark.startOfBidTime});
    if (!row)
        return QStringLiteral("5");
    return row->RecordCount() > 0 ? row->Field(QStringLiteral("result"))->GetString() : QString();
}

// A group whose won auction the database forgot (an older copy put back) is closed again, as its
// winner check closed it: it bids no other of its auctions. Only while the won auction is still
// one of the group's: a group number is given out again once its group is gone.
bool closeWonGroup(auctionDatabase &db, const bidMarks::mark &mark)
{
    if (!mark.groupWon || mark.group.isEmpty())
        return false;
    const Ref<VCursor> open = db.SqlSelect(
        QStringLiteral("select bidGroups.ID from bidGroups, BidGroupItems where bidGroups.ID = ? and "
                       "bidGroups.hasWinner <> 'Y' and BidGroupItems.bidGroupID = bidGroups.ID and "
                       "BidGroupItems.auctionID = ?"),
        {mark.group, mark.item});
    if (!open || open->RecordCount() == 0)
        return false;
    const QString group = mark.group;
    const QString item = mark.item;
    // No next snipe of the group while its closing waits for the disk.
    runningBidGroups::awaitWinnerCheck(group);
    keptWrites::store(
        [group, item] {
            auctionDatabase &db = *getApp().auctionDB;
            return db.SqlExecute(
                       QStringLiteral("update bidGroups set hasWinner = 'Y', winner = ? where ID = ?"),
                       {item, group}) >= 0 &&
                   db.SqlExecute(QStringLiteral("delete from pendingSnipes where bidGroupID = ?"), {group}) >=
                       0;
        },
        [group](bool) { runningBidGroups::winnerCheckDone(group); });
    biddingClass won;
    won.currentSnipeID = item;
    won.username = getApp().username;
    logSnipeStep(won,
                 QStringLiteral("Auction # ") + item + QStringLiteral(" was won: bid group # ") + group +
                     QStringLiteral(" closed again, as its mark beside the database says."),
                 logWhen::always);
    return true;
}

// The pending row a marked snipe was loaded from: its auction's row of its bid group, since an
// auction has one snipe, whatever moment Update Time or Edit Snipe left in it since the copy was
// taken; of two of an auction's own (an older database), the one nearest the mark's moment. The
// snipe holds the moment and the amount it ran with, as its mark kept them.
bool pendingRowOf(auctionDatabase &db, const bidMarks::mark &mark, biddingClass &snipe)
{
    const Ref<VCursor> rows = db.SqlSelect(
        QStringLiteral("select rowid, bidGroupID, endingTime, quantity, price, difference from pendingSnipes "
                       "where auctionID = ?"),
        {mark.item});
    const qint64 markedMs = snipeMoment::instantMs(mark.endingTime);
    std::optional<qint64> nearestMs;
    for (bool row = rows && rows->RecordCount() > 0; row; row = rows->NextRecord()) {
        const auto field = [&](const char *name) { return rows->Field(QLatin1String(name))->GetString(); };
        if (bidMarks::groupOf(field("bidGroupID")) != mark.group)
            continue;
        const qint64 apartMs = std::abs(snipeMoment::instantMs(field("endingTime")) - markedMs);
        if (nearestMs && *nearestMs <= apartMs)
            continue;
        nearestMs = apartMs;
        snipe.pendingRow = ToWhole(Val(field("rowid")));
        snipe.currentSnipeGroup = field("bidGroupID");
        snipe.currentSnipeQuantity = field("quantity");
        snipe.currentSnipePrice = mark.price.isEmpty() ? field("price") : mark.price;
        snipe.currentSnipeDifference = field("difference");
    }
    if (!nearestMs)
        return false;
    snipe.currentSnipeID = mark.item;
    snipe.currentSnipeTime = mark.endingTime;
    snipe.username = getApp().username;
    snipe.startOfBidTime = mark.startOfBidTime;
    return true;
}

// A snipe the database holds no row of, as far as its mark tells.
void fromMark(const bidMarks::mark &mark, biddingClass &snipe)
{
    snipe.currentSnipeID = mark.item;
    snipe.currentSnipeTime = mark.endingTime;
    snipe.currentSnipeGroup = mark.group.isEmpty() ? QStringLiteral("0") : mark.group;
    snipe.currentSnipePrice = mark.price;
    snipe.username = getApp().username;
    snipe.startOfBidTime = mark.startOfBidTime;
}

// How the alert names a snipe whose record came from its mark: its item, amount and group.
QString broughtBackText(const biddingClass &snipe)
{
    QStringList what;
    if (!snipe.currentSnipePrice.isEmpty())
        what << snipe.currentSnipePrice;
    if (Val(snipe.currentSnipeGroup) >= 1)
        what << QStringLiteral("bid group ") + snipe.currentSnipeGroup;
    const QString item = QStringLiteral("item ") + snipe.currentSnipeID;
    return what.isEmpty() ? item
                          : item + QStringLiteral(" (") + what.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

bool endOfBidTimeProvesBid(const biddingClass &snipe)
{
    return !snipe.endOfBidTime.isEmpty() && Val(snipe.endOfBidTime) >= Val(snipe.currentSnipeTime);
}

void resolveInterruptedSnipes()
{
    auctionDatabase &db = *getApp().auctionDB;
    QList<bidMarks::mark> marks = bidMarks::left(db.FilePath());
    QHash<QString, bidMarks::mark *> marked;
    for (bidMarks::mark &mark : marks)
        marked.insert(key(mark.item, mark.startOfBidTime), &mark);

    const Ref<VCursor> rows = db.SqlSelect(QStringLiteral(
        "select rowid, auctionID, bidGroupID, endingTime, username, quantity, price, difference, "
        "startOfBidTime, endOfBidTime from completedSnipes where result = '5'"));
    if (!rows)
        return;
    const int keptBefore = keptWrites::waiting();
    bool resolved = false;
    // The snipes an older copy of the database lacked the bids of, told to the user once.
    QStringList broughtBack;
    keptWrites::together([&] {
        for (bool row = rows->RecordCount() > 0; row; row = rows->NextRecord()) {
            const auto field = [&](const char *name) {
                return rows->Field(QLatin1String(name))->GetString();
            };
            biddingClass snipe;
            snipe.currentSnipeID = field("auctionID");
            snipe.currentSnipeGroup = field("bidGroupID");
            snipe.currentSnipeTime = field("endingTime");
            snipe.username = field("username");
            snipe.currentSnipeQuantity = field("quantity");
            snipe.currentSnipePrice = field("price");
            snipe.currentSnipeDifference = field("difference");
            snipe.startOfBidTime = field("startOfBidTime");
            snipe.endOfBidTime = field("endOfBidTime");
            bidMarks::mark *mark = marked.value(key(snipe.currentSnipeID, snipe.startOfBidTime));
            const bool sent = finalBidSent(db, snipe);
            QString result = resultOf(mark);
            if (result.isEmpty())
                result = sent ? QStringLiteral("3") : QStringLiteral("9");
            const QString rowid = field("rowid");
            keptWrites::store([rowid, result] {
                return getApp().auctionDB->SqlExecute(
                           QStringLiteral(
                               "update completedSnipes set result = ? where rowid = ? and result = '5'"),
                           {result, rowid}) >= 0;
            });
            resolved = true;
            if (mark && mark->stored) {
                logSnipeStep(snipe, outcomeFromMark, logWhen::always);
                broughtBack << broughtBackText(snipe);
            } else
                logSnipeStep(snipe, mayHaveLeftUnmarked(mark) && !sent ? mayHaveLeft : interrupted,
                             logWhen::always);
            if (mark)
                mark->state = result.front().toLatin1();
        }
        // A snipe whose move out of pendingSnipes the disk kept from the database: moved now, with
        // what its mark says, so that a bid that went out is never taken for a missed one. One the
        // database holds no row of at all (an older copy put back) is stored from its mark alone.
        // Either way the mark keeps the result stored, for a later start.
        for (bidMarks::mark &mark : marks) {
            resolved = closeWonGroup(db, mark) || resolved;
            // A row of its own: resolved above when it read "5".
            const QString held = completedResult(db, mark);
            if (!held.isEmpty()) {
                if (held != QLatin1String("5"))
                    mark.state = held.front().toLatin1();
                continue;
            }
            const Ref<biddingClass> snipe = makeRef<biddingClass>();
            const QString said = resultOf(&mark);
            const QString result = said.isEmpty() ? QStringLiteral("9") : said;
            if (pendingRowOf(db, mark, *snipe)) {
                completedSnipeRow::moveLeftBehind(snipe, result);
                if (mark.stored) {
                    logSnipeStep(*snipe, outcomeFromMark, logWhen::always);
                    broughtBack << broughtBackText(*snipe);
                }
            } else {
                fromMark(mark, *snipe);
                completedSnipeRow::addFromMark(snipe, result);
                logSnipeStep(*snipe, restoredFromMark, logWhen::always);
                broughtBack << broughtBackText(*snipe);
            }
            if (!mark.stored)
                logSnipeStep(*snipe, mayHaveLeftUnmarked(&mark) ? mayHaveLeft : interrupted, logWhen::always);
            mark.state = result.front().toLatin1();
            resolved = true;
        }
    });
    if (!broughtBack.isEmpty()) {
        const QString told = broughtBackAlert + broughtBack.join(QStringLiteral(", ")) + QLatin1Char('.');
        afterFinalBids::defer([told] { ShowAlert(told); });
    }
    // Once what they say is on the disk, the marks say it was stored; while the disk refuses it
    // they stay as they are for the next start.
    if (keptWrites::waiting() == keptBefore && (!resolved || db.SyncHere()))
        bidMarks::settle(db.FilePath(), marks);
}
