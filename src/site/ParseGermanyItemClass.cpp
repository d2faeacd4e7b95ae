#include "site/ParseGermanyItemClass.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "site/siteHosts.h"

namespace
{

// The German site writes its month names in German; where they differ from the English
// ones they are read too, so that a German end date is not taken for a listing without end.
QString monthNumber(const QString &name)
{
    static const struct {
        const char *name;
        const char *number;
    } german[] = {{"M\u00e4r", "03"}, {"Mrz", "03"}, {"Mai", "05"}, {"Okt", "10"}, {"Dez", "12"}};
    for (const auto &entry : german) {
        if (SameText(name, QString::fromUtf8(entry.name)))
            return entry.number;
    }
    return {};
}

} // namespace

void ParseGermanyItemClass::parseItem(const QString &page)
{
    parseItem(page, itemPageSettings::fromApp());
}

void ParseGermanyItemClass::parseItem(const QString &source, const itemPageSettings &settings)
{
    const pageText page(source);

    QString w = page.Mid(page.InStr("u-flL iti-act-num") + 19, 1000);
    id = Left(w, InStr(w, "<") - 1);
    if (Val(id) <= 0)
        return;

    const pageText t = page.from(page.InStr("<title>") + 7);
    title = Trim(t.Left(t.InStr("| ebay") - 2));

    const QString memberPrefix = QString("http://") + siteHosts::germany.memberPage + "/";
    w = afterLinkPrefix(page, memberPrefix);
    seller = Left(w, InStr(w, "?") - 1);

    if (page.InStr("\"itemSummary\"") > 0)
        readNewerLayout(page, "\"bidPrice\":", settings);
    else
        readOlderLayout(page, settings);
}

void ParseGermanyItemClass::readOlderLayout(const pageText &page, const itemPageSettings &settings)
{
    int p = page.InStr("Price:");
    if (p == 0)
        p = page.InStr("Winning Bid:");
    if (p == 0)
        p = page.InStr("Erfolgreiches Gebot:");
    pageText t = page.from(p + 7);
    t = t.from(t.InStr("<span"));
    t = t.from(t.InStr(">") + 1);
    price = t.Left(t.InStr("<") - 1);

    t = page.from(page.InStr("bb_tlft") + 9);
    const int span = t.InStr("<span");
    date = t.Left(span - 1);
    t = t.from(span);
    time = Trim(t.Mid(t.InStr("<span>") + 6, 8));
    date = Trim(date);

    month = Mid(date, 5, 3);
    const QString german = monthNumber(month);
    month = german.isEmpty() ? englishMonthNumber(month) : german;
    day = Mid(date, 1, 2);
    year = Str(ToWhole(Val(Mid(date, 10, 4))) - 2000);

    // The German page's end stays on the page's own clock.
    const Date end = pageMoment(year, month, day, time);
    setEnd(end.TotalSeconds(), month, settings);
}
