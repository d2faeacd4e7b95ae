#include "sniping/completedSnipeRow.h"

#include "core/app.h"
#include "sniping/biddingClass.h"
#include "store/auctionDatabase.h"

#include <QList>
#include <QStringList>
#include <utility>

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

namespace
{

// The snipe's own row: its id, and the item and start it was opened with. The user may delete
// the row while the snipe runs and a later row may take its id: neither is ever written then.
// One statement, so that no kill can store one field without the other.
void setFields(const biddingClass &snipe, const QList<std::pair<const char *, QString>> &fields)
{
    QStringList assignments;
    QStringList values;
    for (const auto &[field, value] : fields) {
        assignments << QLatin1String(field) + QStringLiteral(" = ?");
        values << value;
    }
    values << QString::number(snipe.completedRow) << snipe.currentSnipeID << snipe.startOfBidTime;
    getApp().auctionDB->SqlExecute(QStringLiteral("update completedSnipes set %1 where rowid = ? and "
                                                  "auctionID = ? and startOfBidTime = ?")
                                       .arg(assignments.join(QStringLiteral(", "))),
                                   values);
}

} // namespace

void setEndOfBidTime(const biddingClass &snipe, const QString &moment)
{
    setFields(snipe, {{"endOfBidTime", moment}});
}

void setResult(const biddingClass &snipe, const QString &code)
{
    if (snipe.endOfBidTimeWaits)
        setFields(snipe, {{"result", code}, {"endOfBidTime", snipe.endOfBidTime}});
    else
        setFields(snipe, {{"result", code}});
}

} // namespace completedSnipeRow
