#include "sniping/completedSnipeRow.h"

#include "core/app.h"
#include "sniping/biddingClass.h"
#include "store/auctionDatabase.h"

namespace completedSnipeRow
{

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
