// How late a final bid reaches the site after its bid moment: one snipe at a time (20 runs),
// then 100 snipes due at the same moment. The fake site answers each step with a delay like
// the real site's, the main window is open and the database looks long used.
// Usage: bench_sniping [runs of one snipe]
#include "FakeSite.h"
#include "benchStats.h"
#include "core/app.h"
#include "platform/Date.h"
#include "platform/MessageService.h"
#include "platform/Window.h"
#include "sniping/snipeMoment.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QTextStream>

namespace
{

QTextStream out(stdout);

// Runs a real event loop, as the program does, until done() holds; false when the time ran out.
// (A loop of processEvents calls with pauses would itself make timers late.)
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start(50);
    if (!done())
        loop.exec();
    return done();
}

const QByteArray signInPage = "<input type=\"hidden\" id=\"mid\" value=\"M-1\"><input id=\"srt\" value=\"S\">"
                              "<input id=\"usid\" value=\"U\"><input id=\"rqid\" value=\"R\">" +
                              QByteArray(40000, ' ');

QByteArray confirmationPage()
{
    const QByteArray gap(250, '.');
    return QByteArray(30000, ' ') + "<input type=\"hidden\" name=\"uiid\" value=\"UI\">" + gap +
           "<input type=\"hidden\" name=\"stok\" value=\"ST\">" + gap +
           "<input type=\"hidden\" value=\"SR\" name=\"srt\">" + gap +
           "<input name=\"key\" value=\"KEY\"><p>" + QByteArray(30000, ' ');
}

void route(FakeSite &site)
{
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

// A database that has seen a few years of use.
void fillHistory(auctionDatabase &db)
{
    const qint64 past = Date().TotalSeconds() - 400 * 86400;
    for (int n = 0; n < 3000; ++n) {
        db.mAuctions->SetBlank();
        db.mAuctions->auctionID->SetString(QString::number(200000000000LL + n));
        db.mAuctions->title->SetString(
            QStringLiteral("A tracked listing with a fairly long title %1").arg(n));
        db.mAuctions->endingTime->SetString(QString::number(past + n * 3000) + ".0");
        db.mAuctions->price->SetString("12.50");
        db.mAuctions->AddRecord();
    }
    for (int n = 0; n < 5000; ++n) {
        db.mCompletedSnipes->SetBlank();
        db.mCompletedSnipes->auctionID->SetString(QString::number(200000000000LL + n % 3000));
        db.mCompletedSnipes->endingTime->SetString(QString::number(past + n * 2000) + ".0");
        db.mCompletedSnipes->price->SetString("20.00");
        db.mCompletedSnipes->result->SetString(n % 3 ? "1" : "2");
        db.mCompletedSnipes->AddRecord();
    }
    for (int n = 0; n < 30000; ++n) {
        db.mSnipeLogData->SetBlank();
        db.mSnipeLogData->currentSnipeID->SetString(QString::number(200000000000LL + n % 3000));
        db.mSnipeLogData->description->SetString("Completed bidding process.");
        db.mSnipeLogData->AddRecord();
    }
}

void addPending(auctionDatabase &db, const QString &item, const QString &moment)
{
    db.mPendingSnipes->SetBlank();
    db.mPendingSnipes->auctionID->SetString(item);
    db.mPendingSnipes->price->SetString("25.00");
    db.mPendingSnipes->quantity->SetString("1");
    db.mPendingSnipes->endingTime->SetString(moment);
    db.mPendingSnipes->difference->SetString("10");
    db.mPendingSnipes->AddRecord();
}

// Schedules `count` snipes due `aheadSeconds` from now, waits for their final bids and adds
// how late each reached the site, in milliseconds; false when some never arrived.
bool run(FakeSite &site, int count, int aheadSeconds, BenchStats &lateness, int &early)
{
    app &a = getApp();
    site.clearRequests();
    const QString moment = QString::number(Date().TotalSeconds() + aheadSeconds) + ".0";
    const qint64 due = snipeMoment::instantMs(moment);
    for (int n = 0; n < count; ++n) {
        const QString item = QString::number(300000000000LL + n);
        site.route("POST", "offer.ebay.com/ws/eBayISAPI.dll?MakeBid&fromPage=2047675&item=" + item + "&fb=2",
                   FakeReply::page(confirmationPage()).header("Set-Cookie", "ebay=E1; path=/").delay(300));
        addPending(*a.auctionDB, item, moment);
    }
    a.loadSnipeBids();
    const auto finals = [&] {
        QList<FakeRequest> found;
        for (const FakeRequest &request : site.requests()) {
            if (request.url.endsWith("/ws/eBayISAPI.dll"))
                found << request;
        }
        return found;
    };
    const bool all =
        waitFor([&] { return finals().size() == count; }, (aheadSeconds + 30) * 1000);
    for (const FakeRequest &request : finals()) {
        const qint64 late = request.wallTime.toMSecsSinceEpoch() - due;
        early += late < 0 ? 1 : 0;
        lateness.add(double(late));
    }
    // Let the replies be read and the slots freed before the next run.
    waitFor(
        [&] {
            for (int slot = 0; slot < 100; ++slot) {
                if (a.myBiddingClass[slot])
                    return false;
            }
            return true;
        },
        20000);
    return all;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 20;
    MessageService::setAlert([](const QString &) {});
    MessageService::setModal([](const QString &) {});

    FakeSite site;
    if (!site.start()) {
        QTextStream(stderr) << "the fake site did not start" << Qt::endl;
        return 1;
    }
    site.routeThisProcess();
    site.trustTestAuthority();
    route(site);

    app corvane;
    corvane.openFiles();
    corvane.username = "sniper1";
    corvane.password = "secret";
    corvane.siteID = "1";
    fillHistory(*corvane.auctionDB);
    newWindow<mainWindow>();

    BenchStats one;
    int early = 0;
    bool ok = true;
    for (int n = 0; n < runs && ok; ++n)
        ok = run(site, 1, 4, one, early);
    one.print("final bid after its moment, 1 snipe", "ms");

    BenchStats hundred;
    ok = ok && run(site, 100, 15, hundred, early);
    hundred.print("final bid after its moment, 100 snipes at one moment", "ms");
    out << "posted: " << hundred.samples.size() << " of 100; early: " << early << Qt::endl;
    return ok && early == 0 ? 0 : 1;
}
