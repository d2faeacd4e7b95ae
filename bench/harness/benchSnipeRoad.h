#pragma once
// The fake site's answers along a snipe's road (sign-in page, sign-in form, first bid step,
// final bid), each with a delay like the real site's, and a real event loop to wait in.
#include "FakeSite.h"

#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace benchSnipeRoad
{
// Runs a real event loop, as the program does, until done() holds; false when the time ran out.
// (A loop of processEvents calls with pauses would itself make timers late.)
inline bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start(20);
    if (!done())
        loop.exec();
    return done();
}

// The steps every snipe shares.
inline void route(FakeSite &site)
{
    const QByteArray signInPage =
        "<input type=\"hidden\" id=\"mid\" value=\"M-1\"><input id=\"srt\" value=\"S\">"
        "<input id=\"usid\" value=\"U\"><input id=\"rqid\" value=\"R\">";
    site.route("GET", "www.ebay.com/ws/eBayISAPI.dll",
               FakeReply::page(signInPage).header("Set-Cookie", "cid=C1; path=/").delay(150));
    site.route("POST", "signin.ebay.com/ws/eBayISAPI.dll",
               FakeReply::page("<html>Welcome</html>").header("Set-Cookie", "n=N1; path=/").delay(400));
    site.route("POST", "offer.ebay.com/ws/eBayISAPI.dll",
               FakeReply::page("<html>you're the high bidder</html>").delay(300));
}

// The first bid step of one item, answered with the values the final form needs.
inline void routeItem(FakeSite &site, const QString &item)
{
    const QByteArray gap(250, '.');
    site.route("POST", "offer.ebay.com/ws/eBayISAPI.dll?MakeBid&fromPage=2047675&item=" + item + "&fb=2",
               FakeReply::page("<input type=\"hidden\" name=\"uiid\" value=\"UI\">" + gap +
                               "<input type=\"hidden\" name=\"stok\" value=\"ST\">" + gap +
                               "<input type=\"hidden\" value=\"SR\" name=\"srt\">" + gap +
                               "<input name=\"key\" value=\"KEY\"><p>")
                   .header("Set-Cookie", "ebay=E1; path=/")
                   .delay(300));
}

// The final bid among the requests the site received, if it came.
inline std::optional<FakeRequest> finalBid(const FakeSite &site)
{
    for (const FakeRequest &request : site.requests()) {
        if (request.method == QLatin1String("POST") &&
            request.url == QLatin1String("https://offer.ebay.com/ws/eBayISAPI.dll"))
            return request;
    }
    return std::nullopt;
}
} // namespace benchSnipeRoad
