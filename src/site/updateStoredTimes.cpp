#include "site/updateStoredTimes.h"
#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/backgroundTaskHook.h"
#include "store/auctionDatabase.h"
#include "store/storedMoment.h"

namespace
{

const QString missing = QStringLiteral("Error: The database is missing or corrupted.");

// False when the select gives no cursor (`unread` then holds what the user is told) or a row
// is not stored.
bool moveMoments(auctionDatabase &db, const QString &select, const QStringList &values, qint64 shift,
                 const QString &failure, QString &unread)
{
    const Ref<VCursor> rows = db.SqlSelect(select, values);
    if (!rows) {
        unread = failure;
        return false;
    }
    for (bool onRow = rows->FirstRecord(); onRow; onRow = rows->NextRecord()) {
        VField &endingTime = *rows->Field("endingTime");
        if (endingTime.GetString() != "0") {
            endingTime.SetString(storedMoment::text(ToWhole(Val(endingTime.GetString())) - shift));
            if (!rows->UpdateRecord())
                return false;
        }
        backgroundTaskHook();
    }
    return true;
}

} // namespace

std::optional<qint64> storedTimeDifference()
{
    tblPreferences &row = *getApp().auctionDB->mPreferences;
    if (!row.FirstRecord() || row.timeDifference->GetString().trimmed().isEmpty())
        return std::nullopt;
    return ToWhole(Val(row.timeDifference->GetString()));
}

bool updateStoredTimes(qint64 shift, const std::function<bool()> &storeOffsets,
                       const std::function<void()> &releaseAllSnipes, const std::function<void()> &tellDone)
{
    app &a = getApp();
    auctionDatabase &db = *a.auctionDB;
    QString unread;
    // An offset stored without the moments it moved, or the reverse, would put every snipe off
    // by the change in this run and every later one.
    const bool stored = db.Transaction([&] {
        if (!storeOffsets())
            return false;
        if (shift != 0) {
            if (!moveMoments(db, "select auctionID, endingTime from pendingSnipes", {}, shift,
                             "(127) " + missing, unread))
                return false;
            // Bid groups schedule their next snipe from their open items' ends: those move too.
            if (!moveMoments(db, "select auctionID, endingTime from BidGroupItems where auctionStatus = ?",
                             {"O"}, shift, "(129) " + missing, unread))
                return false;
        }
        return moveMoments(db, "select id, endingTime from auctions", {}, shift, "(129) " + missing, unread);
    });
    if (!stored) {
        // The row's buffer may still hold the offsets that were rolled back.
        db.mPreferences->FirstRecord();
        MsgBox(unread.isEmpty() ? "(127) " + missing : unread);
        if (!unread.isEmpty())
            a.Quit();
        return false;
    }

    a.getPreferences();
    a.changeDIsplayDates();
    releaseAllSnipes();
    a.loadSnipeBids();
    if (tellDone)
        tellDone();
    else
        MsgBox("(128) The auction time has been updated.");
    a.listsChanged(mainLists::auctions | mainLists::pendingSnipes);
    return true;
}
