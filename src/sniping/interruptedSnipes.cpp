#include "sniping/interruptedSnipes.h"

#include "core/app.h"
#include "platform/Numbers.h"
#include "sniping/biddingClass.h"
#include "sniping/logSnipeStep.h"
#include "store/auctionDatabase.h"

namespace
{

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

} // namespace

bool endOfBidTimeProvesBid(const biddingClass &snipe)
{
    return !snipe.endOfBidTime.isEmpty() && Val(snipe.endOfBidTime) >= Val(snipe.currentSnipeTime);
}

void resolveInterruptedSnipes()
{
    auctionDatabase &db = *getApp().auctionDB;
    const Ref<VCursor> rows = db.SqlSelect(
        QStringLiteral("select auctionID, bidGroupID, endingTime, username, quantity, price, difference, "
                       "startOfBidTime, endOfBidTime, result from completedSnipes where result = '5'"));
    if (!rows)
        return;
    for (bool row = rows->RecordCount() > 0; row; row = rows->NextRecord()) {
        const auto field = [&](const char *name) { return rows->Field(QLatin1String(name))->GetString(); };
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
        rows->Field(QStringLiteral("result"))
            ->SetString(finalBidSent(db, snipe) ? QStringLiteral("3") : QStringLiteral("9"));
        if (rows->UpdateRecord())
            logSnipeStep(snipe,
                         QStringLiteral("Bidding process interrupted: Corvane stopped before its outcome "
                                        "was stored."),
                         logWhen::always);
    }
}
