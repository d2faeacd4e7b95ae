#include "site/updateStoredTimes.h"
#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/backgroundTaskHook.h"
#include "store/auctionDatabase.h"
#include "store/storedMoment.h"

namespace
{

// False, with the message shown and the application quitting, when the select fails.
bool moveMoments(const QString &select, const QStringList &values, qint64 shift, const QString &failure)
{
    app &a = getApp();
    const Ref<VCursor> rows = a.auctionDB->SqlSelect(select, values);
    if (!rows) {
        MsgBox(failure);
        a.Quit();
        return false;
    }
    for (bool onRow = rows->FirstRecord(); onRow; onRow = rows->NextRecord()) {
        VField &endingTime = *rows->Field("endingTime");
        if (endingTime.GetString() != "0") {
            endingTime.SetString(storedMoment::text(ToWhole(Val(endingTime.GetString())) - shift));
            rows->UpdateRecord();
        }
        backgroundTaskHook();
    }
    return true;
}

} // namespace

bool updateStoredTimes(qint64 shift, const std::function<void()> &releaseAllSnipes)
{
    const QString missing = "Error: The database is missing or corrupted.";
    if (shift != 0) {
        if (!moveMoments("select auctionID, endingTime from pendingSnipes", {}, shift, "(127) " + missing))
            return false;
        // Bid groups schedule their next snipe from their open items' ends: those move too.
        if (!moveMoments("select auctionID, endingTime from BidGroupItems where auctionStatus = ?", {"O"},
                         shift, "(129) " + missing))
            return false;
    }
    if (!moveMoments("select id, endingTime from auctions", {}, shift, "(129) " + missing))
        return false;

    app &a = getApp();
    a.changeDIsplayDates();
    releaseAllSnipes();
    a.loadSnipeBids();
    MsgBox("(128) The auction time has been updated.");
    a.listsChanged(mainLists::auctions | mainLists::pendingSnipes);
    return true;
}
