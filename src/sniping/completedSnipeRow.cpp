#include "sniping/completedSnipeRow.h"

#include "core/app.h"
#include "sniping/biddingClass.h"
#include "store/auctionDatabase.h"

namespace completedSnipeRow
{

qint64 moveFromPending(const biddingClass &snipe, const QString &startOfBidTime, const QString &result,
                       const std::function<bool()> &alsoWrite)
{
    auctionDatabase &db = *getApp().auctionDB;
    qint64 row = 0;
    const bool moved = db.Transaction([&] {
        if (db.SqlExecute(QStringLiteral("delete from pendingSnipes where auctionID = ?"),
                          {snipe.currentSnipeID}) < 0)
            return false;
        tblCompletedSnipes &completed = *db.mCompletedSnipes;
        completed.SetBlank();
        completed.auctionID->SetString(snipe.currentSnipeID);
        completed.bidGroupID->SetString(snipe.currentSnipeGroup);
        completed.endingTime->SetString(snipe.currentSnipeTime);
        completed.username->SetString(snipe.username);
        completed.quantity->SetString(snipe.currentSnipeQuantity);
        completed.price->SetString(snipe.currentSnipePrice);
        completed.difference->SetString(snipe.currentSnipeDifference);
        completed.startOfBidTime->SetString(startOfBidTime);
        completed.result->SetString(result);
        row = completed.AddRecord();
        return row > 0 && (!alsoWrite || alsoWrite());
    });
    return moved ? row : 0;
}

// A row the user deleted meanwhile is simply not there to write.
void setEndOfBidTime(const biddingClass &snipe, const QString &moment)
{
    getApp().auctionDB->SqlExecute(
        QStringLiteral("update completedSnipes set endOfBidTime = ? where rowid = ?"),
        {moment, QString::number(snipe.completedRow)});
}

void setResult(const biddingClass &snipe, const QString &code)
{
    getApp().auctionDB->SqlExecute(QStringLiteral("update completedSnipes set result = ? where rowid = ?"),
                                   {code, QString::number(snipe.completedRow)});
}

} // namespace completedSnipeRow
