#include "site/timeSocket.h"
#include "core/app.h"
#include "platform/Date.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/backgroundTaskHook.h"
#include "sniping/deletePendingSnipeClass.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"
#include <optional>

namespace
{

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The site's moment as the official time page states it after its marker, or nothing when
// the text there does not read as a real date and time.
std::optional<Date> officialTime(const QString &page, int marker)
{
    QString s = Mid(page, marker, marker + 50);
    s = Mid(s, InStr(s, "<b>") + 4);
    s = Mid(s, InStr(s, ",") + 2);
    int q = InStr(s, " ");
    const QString monthName = Left(s, q - 1);
    s = Mid(s, q + 1);
    q = InStr(s, ",");
    const QString day = Left(s, q - 1);
    s = Mid(s, q + 2);
    const QString year = Left(s, InStr(s, " ") - 1);
    const QString time = Trim(Mid(s, InStr(s, ":") - 2, 8));

    static const char *const months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    int month = 0;
    for (int i = 0; i < 12; ++i) {
        if (SameText(monthName, months[i]))
            month = i + 1;
    }
    const QString hour = Mid(time, 1, 2), minute = Mid(time, 4, 2), second = Mid(time, 7, 2);
    if (month == 0 || !allDigits(day) || year.length() != 4 || !allDigits(year) || time.length() != 8 ||
        Mid(time, 3, 1) != ":" || Mid(time, 6, 1) != ":" || !allDigits(hour) || !allDigits(minute) ||
        !allDigits(second))
        return std::nullopt;
    const Date moment(int(Val(year)), month, int(Val(day)), int(Val(hour)), int(Val(minute)),
                      int(Val(second)));
    // Fields out of range carry over in a Date; a real date and time come back unchanged.
    if (moment.Year() != int(Val(year)) || moment.Month() != month || moment.Day() != int(Val(day)) ||
        moment.Hour() != int(Val(hour)) || moment.Minute() != int(Val(minute)) ||
        moment.Second() != int(Val(second)))
        return std::nullopt;
    return moment;
}

// Moves every stored moment the cursor holds by `shift` seconds; "0" marks no moment and stays.
void shiftMoments(VCursor &rows, qint64 shift)
{
    for (bool onRow = rows.FirstRecord(); onRow; onRow = rows.NextRecord()) {
        VField &endingTime = *rows.Field("endingTime");
        if (endingTime.GetString() != "0") {
            endingTime.SetString(
                Format(double(ToWhole(Val(endingTime.GetString())) + shift), "###########.0"));
            rows.UpdateRecord();
        }
        backgroundTaskHook();
    }
}

} // namespace

void timeSocket::Event_PageReceived(const QString &, int, const InternetHeaders &, const QString &content)
{
    app &a = getApp();
    const Date now;
    const qint64 old = a.timeDifference;
    const int marker = InStr(content, "The official eBay Time is now:");
    const std::optional<Date> siteNow = marker > 0 ? officialTime(content, marker) : std::nullopt;
    if (!siteNow) {
        MsgBox("(130) Error - Unable to synchronize the time with the eBay servers.");
        return;
    }

    const qint64 difference = now.TotalSeconds() - siteNow->TotalSeconds();
    a.timeDifference = int(difference);
    VTable &preferences = *a.auctionDB->mPreferences;
    preferences.FirstRecord();
    preferences.Field("timeDifference")->SetString(Str(difference));
    preferences.UpdateRecord();
    a.getPreferences();

    const qint64 shift = difference - old;
    if (shift != 0) {
        const Ref<VCursor> pending =
            a.auctionDB->SqlSelect("select auctionID, endingTime from pendingSnipes");
        if (!pending) {
            MsgBox("(127) Error: The database is missing or corrupted.");
            a.Quit();
            return;
        }
        shiftMoments(*pending, shift);
        // Bid groups schedule from their open items' ends: those move with the auctions.
        const Ref<VCursor> groupItems = a.auctionDB->SqlSelect(
            "select auctionID, endingTime from BidGroupItems where auctionStatus = ?", {"O"});
        if (!groupItems) {
            MsgBox("(129) Error: The database is missing or corrupted.");
            a.Quit();
            return;
        }
        shiftMoments(*groupItems, shift);
    }
    const Ref<VCursor> auctions = a.auctionDB->SqlSelect("select id, endingTime from auctions");
    if (!auctions) {
        MsgBox("(129) Error: The database is missing or corrupted.");
        a.Quit();
        return;
    }
    shiftMoments(*auctions, shift);

    a.changeDIsplayDates();
    deleteAllPendingSnipeClasses();
    a.loadSnipeBids();
    MsgBox("(128) The auction time has been updated.");
    if (a.mainWindowOpen == "T" && a.aliasMainWindow) {
        a.aliasMainWindow->showTable();
        a.aliasMainWindow->loadSnipes();
    }
    Close();
}

void timeSocket::deleteAllPendingSnipeClasses()
{
    // A snipe that has started runs to its end: its pending row is gone, so it would not be
    // built again.
    releaseWaitingSnipes();
}
