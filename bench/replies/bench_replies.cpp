// The readers of replies, headers and small pages on their worst shapes at the reply size cap
// (8 MB of text each): the watch list, the session cookies of a header block, the sign-in
// form, the official time pages, the bid step replies, the eBay Motors detour and a search
// redirect. They run on the event loop, so every millisecond here is one no snipe timer can
// fire. Milliseconds per input (median, max). Goal: about 1 s at most each. The version reply
// has its own benchmark (bench/versionCheck).
#include "benchStats.h"
#include "core/app.h"
#include "platform/InternetHeaders.h"
#include "platform/MessageService.h"
#include "site/collectCookies.h"
#include "site/findEbayMotorsUrl.h"
#include "site/germanyTimeSocket.h"
#include "site/signInForm.h"
#include "site/timeSocket.h"
#include "site/watchListEntries.h"
#include "sniping/bidConfirmationValues.h"
#include "sniping/finalBidResult.h"
#include "ui/searches/searchRedirect.h"

#include <QApplication>

namespace
{

constexpr qsizetype largeChars = 8 * 1024 * 1024;
constexpr int rounds = 5;

// `unit` repeated to 8 MB, with `tail` at the end.
QString filled(const QString &unit, const QString &tail = QString())
{
    return unit.repeated((largeChars - tail.size()) / unit.size()) + tail;
}

// Every text cut short by its last character, one a line.
QString nearMisses(std::initializer_list<const char *> texts)
{
    QString unit;
    for (const char *text : texts)
        unit += QString::fromUtf8(text).chopped(1) + "\n";
    return unit;
}

InternetHeaders headerLines(const QString &line, const QString &last)
{
    InternetHeaders headers;
    const qsizetype count = largeChars / (line.size() + 2);
    for (qsizetype i = 0; i < count; ++i)
        headers.AppendHeader("X-Filler", line);
    headers.AppendHeader("Location", last);
    return headers;
}

// Fails the run when a reader does not find what the large input holds.
void expect(bool read, const char *what)
{
    if (!read)
        qFatal("%s: not read as expected", what);
}

} // namespace

int main(int argc, char **argv)
{
    offscreenUnlessSet();
    QApplication qt(argc, argv);
    app application;
    application.AutoQuit = false;
    MessageService::setModal([](const QString &) {});

    const QString noCommas = filled("\"entryId\":1234567890 ");
    measure("watch list, entries without commas", rounds, [&] { watchListEntries(noCommas); });
    QString entries;
    for (qint64 item = 100000000000; entries.size() < largeChars; ++item)
        entries += "{\"entryId\":" + QString::number(item) + ",\"title\":\"Brass compass\"},";
    expect(watchListEntries(entries).size() > 100000, "watch list");
    measure("watch list, a long list", rounds, [&] { watchListEntries(entries); });

    const QString cookieMarkers = filled("Set-Cookie:");
    measure("cookies, markers without a pair's end", rounds,
            [&] { collectCookies(cookieMarkers, "cid=1;"); });
    const QString cookieLines = filled("Set-Cookie: n=v; path=/\r\n");
    measure("cookies, a long header block", rounds, [&] { collectCookies(cookieLines, "cid=1;"); });
    const QString privateLines = filled("Cache-Control: private=Set-Cookie\r\n", "Set-Cookie: s=1\r\n");
    expect(cookiePairs(privateLines) == " s=1;", "cookies");
    measure("cookies, private cache lines", rounds, [&] { collectCookies(privateLines, QString()); });

    const QString signIn =
        filled(nearMisses({"id=\"mid\"", "id=\"srt\"", "id=\"usid\"", "id=\"rqid\"", "value="}),
               "<input type=\"hidden\" id=\"mid\" value=\"M1\">");
    expect(signInForm(signIn, signInFormKind::bidding, "u", "p").Value("mid") == "M1", "sign-in form");
    measure("sign-in form, near misses", rounds,
            [&] { signInForm(signIn, signInFormKind::bidding, "u", "p"); });

    // The marker half-way: the reader's window runs from it to the page's end.
    const QString usClock = filled(nearMisses({"The official eBay Time is now:"})).left(largeChars / 2) +
                            "The official eBay Time is now:" + filled("<b ").left(largeChars / 2);
    measure("US official time page, marker half-way", rounds, [&] {
        timeSocket socket;
        socket.Event_PageReceived(QString(), 200, InternetHeaders(), usClock);
    });
    const QString germanClock =
        filled(nearMisses({"Aktuelle eBay-Zeit und eBay-Datum"})).left(largeChars / 2) +
        "Aktuelle eBay-Zeit und eBay-Datum" + filled("(ebay-Zeit)<br>").left(largeChars / 2);
    measure("German official time page, marker half-way", rounds, [&] {
        germanyTimeSocket socket;
        socket.Event_PageReceived(QString(), 200, InternetHeaders(), germanClock);
    });

    const QString confirmation =
        filled(nearMisses({"key", "uiid", "stok", "srt", "value="}), "<input name=\"uiid\" value=\"U1\">");
    expect(bidConfirmationValues::read(confirmation).uiid == "U1", "bid confirmation");
    measure("bid confirmation, near misses", rounds, [&] { bidConfirmationValues::read(confirmation); });
    const QString finalReply =
        filled(nearMisses({"You've just been outbid.", "you're the first bidder.", "you're the high bidder",
                           "you're currently the highest bidder", "Bidding has ended for this item",
                           "Increase your maximum bid"}));
    expect(finalBidResult(finalReply) == "3", "final bid reply");
    measure("final bid reply, near misses", rounds, [&] { finalBidResult(finalReply); });

    const QString motors = "https://www.ebay.com/ebaymotors/ws/eBayISAPI.dll?ViewItem&item=1";
    const InternetHeaders manyLines = headerLines("ebaymotor", motors);
    expect(findEbayMotorsUrl(manyLines) == motors, "Motors detour");
    measure("Motors detour, many header lines", rounds, [&] { findEbayMotorsUrl(manyLines); });
    InternetHeaders longValue;
    longValue.AppendHeader("Location", motors + "&x=" + filled("a"));
    measure("Motors detour, one long address", rounds, [&] { findEbayMotorsUrl(longValue); });
    const QString location = "/sch/i.html?_nkw=" + filled("a");
    expect(!searchRedirect::target("https://www.ebay.com/sch/i.html", location).isEmpty(), "search redirect");
    measure("search redirect, one long address", rounds,
            [&] { searchRedirect::target("https://www.ebay.com/sch/i.html", location); });
    return 0;
}
