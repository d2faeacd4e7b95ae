#include "sniping/completedSnipeRow.h"

#include "core/app.h"
#include "sniping/bidMarks.h"
#include "sniping/biddingClass.h"
#include "sniping/keptWrites.h"
#include "store/auctionDatabase.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <utility>

namespace completedSnipeRow
{

namespace
{

// Items whose snipe's move out of pendingSnipes is not stored: kept for the disk, or given up by
// the database (an aborted statement, a read-only, moved or damaged file). Their pending rows are
// never armed again while the program runs: the snipe did.
QSet<QString> waitingMoves;
// Of those, the moves the database gave up on: the snipe's outcome tries the move once more.
QSet<QString> givenUpMoves;

// The snipe's own row: its id, and the item and start it was opened with. The user may delete
// the row while the snipe runs and a later row may take its id: neither is ever written then.
// One statement, so that no kill can store one field without the other. The row's id is read
// when the write is made: a move kept for the disk gives it only then.
void setFields(const Ref<biddingClass> &snipe, const QList<std::pair<const char *, QString>> &fields,
               const QString &result = {})
{
    // An outcome stored needs its mark no more.
    std::function<void(bool)> settled;
    if (!result.isEmpty())
        settled = [snipe](bool stored) {
            // Without its row (its move given up) the update stored nothing.
            if (stored && snipe->completedRow > 0)
                bidMarks::outcomeStored(*snipe);
        };
    QStringList assignments;
    QStringList values;
    for (const auto &[field, value] : fields) {
        assignments << QLatin1String(field) + QStringLiteral(" = ?");
        values << value;
    }
    const QString statement = QStringLiteral("update completedSnipes set %1 where rowid = ? and "
                                             "auctionID = ? and startOfBidTime = ?")
                                  .arg(assignments.join(QStringLiteral(", ")));
    keptWrites::store(
        [snipe, statement, values] {
            return getApp().auctionDB->SqlExecute(
                       statement, QStringList(values) << QString::number(snipe->completedRow)
                                                      << snipe->currentSnipeID << snipe->startOfBidTime) >= 0;
        },
        settled, {snipe->currentSnipeID, result});
}

// The snipe's own pending row, never another snipe's of its item: the row it was armed from, or
// the one its mark was matched to at start; without either, its item's row of its bid moment.
bool deleteOwnPendingRow(const biddingClass &snipe)
{
    auctionDatabase &db = *getApp().auctionDB;
    if (snipe.pendingRow > 0)
        return db.SqlExecute(QStringLiteral("delete from pendingSnipes where rowid = ? and auctionID = ?"),
                             {QString::number(snipe.pendingRow), snipe.currentSnipeID}) >= 0;
    return db.SqlExecute(QStringLiteral("delete from pendingSnipes where auctionID = ? and endingTime = ?"),
                         {snipe.currentSnipeID, snipe.currentSnipeTime}) >= 0;
}

// A new completed row of the snipe, as its start opens it; its rowid, or 0.
qint64 addRow(const biddingClass &snipe, const QString &startOfBidTime, const QString &result)
{
    tblCompletedSnipes &completed = *getApp().auctionDB->mCompletedSnipes;
    completed.SetBlank();
    completed.auctionID->SetString(snipe.currentSnipeID);
    completed.bidGroupID->SetString(snipe.currentSnipeGroup);
    completed.endingTime->SetString(snipe.currentSnipeTime);
    completed.username->SetString(snipe.username);
    completed.quantity->SetString(snipe.currentSnipeQuantity);
    completed.price->SetString(snipe.currentSnipePrice);
    completed.difference->SetString(snipe.currentSnipeDifference);
    completed.startOfBidTime->SetString(startOfBidTime);
    completed.endOfBidTime->SetString(snipe.endOfBidTime);
    completed.result->SetString(result);
    return completed.AddRecord();
}

} // namespace

void moveFromPending(const Ref<biddingClass> &snipe, const QString &startOfBidTime, const QString &result,
                     const std::function<bool()> &alsoWrite)
{
    const auto row = std::make_shared<qint64>(0);
    const QString item = snipe->currentSnipeID;
    waitingMoves.insert(item);
    keptWrites::store(
        [snipe, startOfBidTime, result, alsoWrite, row] {
            if (!deleteOwnPendingRow(*snipe))
                return false;
            *row = addRow(*snipe, startOfBidTime, result);
            return *row > 0 && (!alsoWrite || alsoWrite());
        },
        [snipe, row, item, result](bool stored) {
            // Given up: the pending row stays, and stays held.
            if (!stored) {
                givenUpMoves.insert(item);
                return;
            }
            snipe->completedRow = *row;
            waitingMoves.remove(item);
            givenUpMoves.remove(item);
            if (result != QLatin1String("5"))
                bidMarks::outcomeStored(*snipe);
        },
        {item, result});
}

bool moveWaits(const QString &item)
{
    return waitingMoves.contains(item);
}

void forgetHeldMoves()
{
    waitingMoves.clear();
    givenUpMoves.clear();
}

bool closeGroupEntry(const QString &item, const QString &group)
{
    return getApp().auctionDB->SqlExecute(
               QStringLiteral("update BidGroupItems set auctionStatus = 'C' where auctionStatus = 'O' "
                              "and auctionID = ? and bidGroupID = ?"),
               {item, group}) >= 0;
}

void moveLeftBehind(const Ref<biddingClass> &snipe, const QString &result)
{
    const QString item = snipe->currentSnipeID;
    const QString group = snipe->currentSnipeGroup;
    moveFromPending(snipe, snipe->startOfBidTime, result,
                    [item, group] { return closeGroupEntry(item, group); });
}

void addFromMark(const Ref<biddingClass> &snipe, const QString &result)
{
    keptWrites::store([snipe, result] { return addRow(*snipe, snipe->startOfBidTime, result) > 0; }, {},
                      {snipe->currentSnipeID, result});
}

void setEndOfBidTime(const Ref<biddingClass> &snipe, const QString &moment)
{
    setFields(snipe, {{"endOfBidTime", moment}});
}

void setResult(const Ref<biddingClass> &snipe, const QString &code)
{
    bidMarks::outcome(*snipe, code);
    // Its move was given up: its row is moved now, with the outcome.
    if (snipe->completedRow == 0 && givenUpMoves.contains(snipe->currentSnipeID)) {
        moveLeftBehind(snipe, code);
        return;
    }
    if (snipe->endOfBidTimeWaits)
        setFields(snipe, {{"result", code}, {"endOfBidTime", snipe->endOfBidTime}}, code);
    else
        setFields(snipe, {{"result", code}}, code);
}

} // namespace completedSnipeRow
