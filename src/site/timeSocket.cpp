#include "site/timeSocket.h"
#include "core/app.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "site/clockMoment.h"
#include "site/clockSyncFailure.h"
#include "site/updateStoredTimes.h"
#include "store/auctionDatabase.h"

namespace
{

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
    return clockMoment(year, month, day, time);
}

} // namespace

void timeSocket::Event_PageReceived(const QString &, int, const InternetHeaders &, const QString &content)
{
    app &a = getApp();
    const QDateTime instant = Clock::now();
    const Date now = Date::fromDateTime(instant);
    // The stored moments are on the stored difference: a setting of the computer's clock not
    // stored yet is taken in with this change.
    const qint64 old = storedTimeDifference().value_or(0);
    const int marker = InStr(content, "The official eBay Time is now:");
    const std::optional<Date> siteNow = marker > 0 ? officialTime(content, marker) : std::nullopt;
    const qint64 difference = siteNow ? now.TotalSeconds() - siteNow->TotalSeconds() : 0;
    if (!siteNow || !clockErrorAccepted(instant, *siteNow)) {
        clockSyncFailed();
        return;
    }

    const auto storeOffset = [&] {
        VTable &preferences = *a.auctionDB->mPreferences;
        preferences.FirstRecord();
        preferences.Field("timeDifference")->SetString(Str(difference));
        return preferences.UpdateRecord();
    };
    // Every stored moment moves forward by the change of the offset.
    if (updateStoredTimes(old - difference, storeOffset, [this] { deleteAllPendingSnipeClasses(); }))
        Close();
}

void timeSocket::deleteAllPendingSnipeClasses()
{
    // A snipe that has started runs to its end: its pending row is gone, so it would not be
    // built again.
    getApp().releaseWaitingSnipes();
}

void timeSocket::Event_Error(int)
{
    clockSyncFailed();
}
