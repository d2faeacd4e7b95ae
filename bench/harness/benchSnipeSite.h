#pragma once
// What the benchmarks that run snipes share: the fake site's answers to every step of a snipe,
// with delays like the real site's, pending snipes, and waiting on a real event loop.
#include "FakeSite.h"
#include "core/app.h"
#include "platform/MessageService.h"
#include "store/auctionDatabase.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>
#include <functional>

namespace benchSnipeSite
{

// Runs a real event loop, as the program does, until done() holds, looking every `checkMs`;
// false when the time ran out. (A loop of processEvents calls with pauses would itself make
// timers late.)
inline bool waitFor(const std::function<bool()> &done, int timeoutMs, int checkMs = 50)
{
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start(checkMs);
    if (!done())
        loop.exec();
    return done();
}

// Runs a real event loop until the wall clock reads `wallMs` (ms since the epoch), looking at
// nothing meanwhile: a check of the site's log locks the site's thread out.
inline void runUntil(qint64 wallMs)
{
    QEventLoop loop;
    QTimer::singleShot(std::max<qint64>(0, wallMs - QDateTime::currentMSecsSinceEpoch()),
                       Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

inline QByteArray confirmationPage()
{
    const QByteArray gap(250, '.');
    return QByteArray(30000, ' ') + "<input type=\"hidden\" name=\"uiid\" value=\"UI\">" + gap +
           "<input type=\"hidden\" name=\"stok\" value=\"ST\">" + gap +
           "<input type=\"hidden\" value=\"SR\" name=\"srt\">" + gap +
           "<input name=\"key\" value=\"KEY\"><p>" + QByteArray(30000, ' ');
}

// The sign-in steps and the bid replies.
inline void routeSnipeSteps(FakeSite &site)
{
    const QByteArray signInPage =
        "<input type=\"hidden\" id=\"mid\" value=\"M-1\"><input id=\"srt\" value=\"S\">"
        "<input id=\"usid\" value=\"U\"><input id=\"rqid\" value=\"R\">" +
        QByteArray(40000, ' ');
    site.route("GET", "www.ebay.com/ws/eBayISAPI.dll",
               FakeReply::page(signInPage)
                   .header("Set-Cookie", "cid=C1; path=/")
                   .header("Set-Cookie", "s=S1")
                   .delay(150));
    site.route("POST", "signin.ebay.com/ws/eBayISAPI.dll",
               FakeReply::page("<html>Welcome</html>").header("Set-Cookie", "n=N1; path=/").delay(400));
    // The first bid step carries a query; the final bid does not.
    site.route("POST", "offer.ebay.com/ws/eBayISAPI.dll",
               FakeReply::page("<html>you're the high bidder</html>").delay(300));
}

// The fake site in place of every server, answering a snipe's steps; false (and said) when it
// did not start.
inline bool startSnipeSite(FakeSite &site)
{
    if (!site.start()) {
        QTextStream(stderr) << "the fake site did not start" << Qt::endl;
        return false;
    }
    site.routeThisProcess();
    site.trustTestAuthority();
    routeSnipeSteps(site);
    return true;
}

// The program opened with its user on the US site; messages are not waited for.
inline void openSnipingProgram(app &corvane)
{
    MessageService::setAlert([](const QString &) {});
    MessageService::setModal([](const QString &) {});
    corvane.openFiles();
    corvane.username = "sniper1";
    corvane.password = "secret";
    corvane.siteID = "1";
}

// A pending snipe on the item, due at the stored moment, and the site's first bid step for it.
inline void addPendingSnipe(FakeSite &site, auctionDatabase &db, const QString &item, const QString &moment)
{
    site.route("POST", "offer.ebay.com/ws/eBayISAPI.dll?MakeBid&fromPage=2047675&item=" + item + "&fb=2",
               FakeReply::page(confirmationPage()).header("Set-Cookie", "ebay=E1; path=/").delay(300));
    db.mPendingSnipes->SetBlank();
    db.mPendingSnipes->auctionID->SetString(item);
    db.mPendingSnipes->price->SetString("25.00");
    db.mPendingSnipes->quantity->SetString("1");
    db.mPendingSnipes->endingTime->SetString(moment);
    db.mPendingSnipes->difference->SetString("10");
    db.mPendingSnipes->AddRecord();
}

// The final bids that reached the site.
inline QList<FakeRequest> finalBids(const FakeSite &site)
{
    QList<FakeRequest> found;
    for (const FakeRequest &request : site.requests()) {
        if (request.url.endsWith("/ws/eBayISAPI.dll"))
            found << request;
    }
    return found;
}

} // namespace benchSnipeSite
