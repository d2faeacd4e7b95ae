/*
 * Turns text cut from an item page into the prices and end fields of a record. The newer layout is
 * read by key, one quoted value at a time, and its end time is searched for after the current
 * price. Every end then goes through setEnd, which either stores the moment with its display text
 * or marks the listing as having no end, and endDateText relies on that mark.
 */
#include "site/itemRecord.h"
#include "core/endDateFormat.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "site/pageText.h"
#include "store/storedMoment.h"

namespace
{

// The value of a quoted key: the key's value starts `offset` characters after the key's
// position; it counts only when it opens with a double quote. `rest` is the page from the
// value on, without that quote.
struct quotedValue {
    pageText rest;
    QString value;
    bool found = false;

    // The offset covers the key and one character after it: "binPrice" with its quotes is 10
    // characters, so 11 lands on the value in "binPrice":"5.00". `rest` is set even when no quoted
    // value is found, so a search can go on from it.
    quotedValue(const pageText &page, const QString &key, int offset)
        : rest(page.from(page.InStr(key) + offset))
    {
        if (rest.InStr("\"") == 1) {
            rest = rest.from(2);
            // Without a closing quote the count is -1 and the value is empty, yet it still counts
            // as found.
            value = rest.Left(rest.InStr("\"") - 1);
            found = true;
        }
    }
};

QString twoDigits(int value)
{
    return Format(value, "00");
}

} // namespace

Date itemRecord::pageMoment(const QString &year, const QString &month, const QString &day,
                            const QString &time)
{
    // The time is cut at fixed places, so it needs leading zeros: "08:30:05" gives 08, 30 and 05
    // from positions 1, 4 and 7. Year "24" becomes 2024.
    return Date(2000 + int(ToWhole(Val(year))), int(ToWhole(Val(month))), int(ToWhole(Val(day))),
                int(ToWhole(Val(Mid(time, 1, 2)))), int(ToWhole(Val(Mid(time, 4, 2)))),
                int(ToWhole(Val(Mid(time, 7, 2)))));
}

QString itemRecord::englishMonthNumber(const QString &name)
{
    static const char *const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i) {
        if (SameText(name, names[i]))
            return twoDigits(i + 1);
    }
    return name;
}

QString itemRecord::afterLinkPrefix(const pageText &page, const QString &prefix)
{
    const int p = page.InStr(prefix);
    return page.Mid(p + prefix.length(), p + 1000);
}

bool itemRecord::readsAsEnd(qint64 moment, const QString &monthText)
{
    // The month text is checked apart from the moment, since a bad month may still have produced a
    // moment in a plausible year.
    const qint64 monthNumber = ToWhole(Val(monthText));
    const int year = Date::fromTotalSeconds(moment).Year();
    return monthNumber >= 1 && monthNumber <= 12 && year >= 2000 && year <= 2100;
}

void itemRecord::readNewerLayout(const pageText &page, const QString &bidPriceKey,
                                 const itemPageSettings &settings)
{
    const quotedValue minToBid(page, "\"minToBidPrice\"", 16);
    const quotedValue bin(page, "\"binPrice\"", 11);
    const quotedValue bid(page, bidPriceKey, 11);
    minimumBid = minToBid.found ? minToBid.value : QString();
    buyPrice = bin.found ? bin.value : QString("N/A");
    price = bid.found ? bid.value : buyPrice;
    // This has to follow the line that sets price: a minimum given as null takes the current
    // price, which may itself have fallen back to the buy price or "N/A".
    if (minimumBid.compare("null", Qt::CaseInsensitive) == 0 ||
        minimumBid.compare("ull", Qt::CaseInsensitive) == 0)
        minimumBid = price;

    // The end follows the current price, in milliseconds since 1970 UTC.
    const pageText end = bid.rest.from(bid.rest.InStr("endTime") + 9);
    // Taking 4 off the comma's position drops the comma and the three millisecond digits: in
    // "1700000000000," the comma is at 14, so the first 10 characters, 1700000000, are the
    // seconds.
    const qint64 seconds = ToWhole(Val(end.Left(end.InStr(",") - 4)));
    const Date onSiteClock = Date::pacificFromEpoch(seconds);
    month = twoDigits(onSiteClock.Month());
    day = twoDigits(onSiteClock.Day());
    year = Mid(Str(onSiteClock.Year()), 3, 2);
    time = onSiteClock.LongTime();
    // The text fields stay on the site's clock, while the stored moment is moved to the local
    // clock by adding the difference.
    setEnd(onSiteClock.TotalSeconds() + settings.timeDifference, month, settings);
}

QString itemRecord::endDateText() const
{
    if (endingTime == "0")
        return QStringLiteral("// ");
    return month + "/" + day + "/" + year + " " + time;
}

void itemRecord::setEnd(qint64 moment, const QString &monthText, const itemPageSettings &settings)
{
    endingTime = storedMoment::text(moment);
    if (!readsAsEnd(moment, monthText)) {
        displayEndDate = "Buy it now";
        // endDateText tests for exactly this "0", so it must replace the moment stored above.
        endingTime = "0";
        return;
    }
    static const QStringList numberedForms = {"1", "2", "3", "4", "5", "6", "7", "8"};
    if (numberedForms.contains(settings.displayFormat)) {
        displayEndDate = endDateFormat::numberedForm(settings.displayFormat, Date::fromTotalSeconds(moment));
        return;
    }
    // Any other form shows the end on the site's clock, as the page gave it.
    displayEndDate = month + "/" + day + "/" + year + " " + time + " PT";
}
