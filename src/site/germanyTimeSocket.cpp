#include "site/germanyTimeSocket.h"
#include "core/app.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "site/clockMoment.h"
#include "site/clockSyncFailure.h"
#include "site/updateStoredTimes.h"
#include "store/auctionDatabase.h"
#include <QtMath>
#include <optional>

namespace
{

int monthNumber(const QString &name)
{
    static const char *const months[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                         "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    for (int i = 0; i < 12; ++i) {
        if (SameText(name, QString::fromUtf8(months[i])))
            return i + 1;
    }
    // March as pages without the umlaut spell it.
    if (SameText(name, "Maerz") || SameText(name, "M&auml;rz"))
        return 3;
    return 0;
}

// One time text of the page, "<weekday>, <day>. <month>. <year> <hh:mm:ss> ...".
std::optional<Date> germanMoment(const QString &text)
{
    const int comma = InStr(text, ",");
    const QString rest = comma > 0 ? Mid(text, comma + 1) : text;
    const int dayEnd = InStr(rest, ".");
    if (dayEnd == 0)
        return std::nullopt;
    const QString afterDay = Mid(rest, dayEnd + 1);
    const int p = InStr(afterDay, ".");
    if (p == 0)
        return std::nullopt;
    return clockMoment(Mid(afterDay, p + 2, 4), monthNumber(Trim(Left(afterDay, p - 1))),
                       Left(rest, dayEnd - 1), Mid(afterDay, p + 7, 8));
}

// The text after `markers` in turn from `from` up to the next "<"; `from` moves onto that "<".
// Empty when a marker is missing.
QString textAfter(const QString &window, int &from, std::initializer_list<const char *> markers)
{
    for (const char *marker : markers) {
        const int at = InStr(from, window, marker);
        if (at == 0)
            return {};
        from = at + int(qstrlen(marker));
    }
    const int end = InStr(from, window, "<");
    if (end == 0)
        return {};
    const QString text = Mid(window, from, end - from);
    from = end;
    return text;
}

} // namespace

void germanyTimeSocket::Event_PageReceived(const QString &, int, const InternetHeaders &,
                                           const QString &content)
{
    app &a = getApp();
    const QDateTime instant = Clock::now();
    const Date now = Date::fromDateTime(instant);
    // The stored moments are on the stored difference: a setting of the computer's clock not
    // stored yet is taken in with this change.
    const qint64 oldOffset = storedTimeDifference().value_or(0);
    const int marker = InStr(content, "Aktuelle eBay-Zeit und eBay-Datum");
    if (marker == 0) {
        clockSyncFailed();
        return;
    }
    // The times are looked for from the marker on, over the marker's position plus 50 characters.
    const QString window = Mid(content, marker, marker + 50);
    int from = 1;
    const QString siteText = textAfter(window, from, {"(ebay-Zeit)", "<br>", ">"});
    const QString germanText = textAfter(window, from, {"Deutschland", "<br>", ">"});
    const std::optional<Date> siteMoment = germanMoment(siteText);
    const std::optional<Date> localMoment = germanMoment(germanText);
    if (!siteMoment || !localMoment) {
        clockSyncFailed();
        return;
    }
    const qint64 newOffset = now.TotalSeconds() - siteMoment->TotalSeconds();
    const qint64 siteOffset = localMoment->TotalSeconds() - siteMoment->TotalSeconds();
    if (!clockErrorAccepted(instant, *siteMoment) || !clockOffsetAccepted(siteOffset)) {
        clockSyncFailed();
        return;
    }

    VTable &preferences = *a.auctionDB->mPreferences;
    preferences.FirstRecord();
    // The offset of the last synchronisation is stored in hours; it was already applied to the
    // stored moments, so only its change moves them now.
    const qint64 previousSiteOffset =
        qRound64(Val(preferences.Field("siteTimeDifference")->GetString()) * 3600.0);
    const auto storeOffsets = [&] {
        preferences.FirstRecord();
        preferences.Field("timeDifference")->SetString(Str(newOffset));
        preferences.Field("siteTimeDifference")->SetString(Str(double(siteOffset) / 3600.0));
        return preferences.UpdateRecord();
    };

    const qint64 shift = (oldOffset - newOffset) + (siteOffset - previousSiteOffset);
    if (updateStoredTimes(shift, storeOffsets, [this] { deleteAllPendingSnipeClasses(); }))
        Close();
}

void germanyTimeSocket::deleteAllPendingSnipeClasses()
{
    // A snipe that has started runs to its end: its pending row is gone, so it would not be
    // built again.
    getApp().releaseWaitingSnipes();
}

void germanyTimeSocket::Event_Error(int)
{
    clockSyncFailed();
}
