// The main window on a long-used database: 10,000 tracked auctions, 1,000 pending snipes and
// 5,000 completed snipes. Measures opening the window (every list filled), refilling its lists,
// each view and the remaining-time refresh, in milliseconds of wall time and of the main
// thread's CPU time (the second tells what an idle machine would take on a busy one); then how
// late a live snipe's final bid reaches the fake site while the window keeps refilling its
// lists around the bid moment, against the same snipe on a quiet window.
#include "FakeSite.h"
#include "auctionFixture.h"
#include "benchSnipeSite.h"
#include "benchStats.h"
#include "core/app.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/Timer.h"
#include "sniping/snipeMoment.h"
#include "ui/main/clearAllAuctionsConfirmWindow.h"
#include "ui/main/forgetAuctions.h"
#include "ui/main/mainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace
{
constexpr int auctions = 10000;
constexpr int pending = 1000;
constexpr int completed = 5000;
constexpr int runs = 10;

QString item(int n)
{
    return QString::number(110000000000LL + n);
}

void fill(auctionDatabase &db)
{
    const QStringList currencies = {"", "", "$", "AU", "EUR", "US $"};
    db.SqlExecute("begin");
    for (int n = 0; n < auctions; ++n) {
        // A third have ended; one in fifty has no end.
        const QString end = n % 50 == 0 ? QStringLiteral("0") : TestClock::momentIn((n % 3 - 1) * 86400 + n);
        auctionFixture::addAuction(
            db, {item(n), QStringLiteral("Item number %1 with a title of usual length").arg(n),
                 QStringLiteral("03/%1/24 10:%2:00").arg(n % 28 + 1).arg(n % 60), end,
                 QString::number(n % 20000) + ".50", currencies[n % currencies.size()],
                 QString::number(n % 20000 + 1) + ".00", QStringLiteral("bidder%1").arg(n % 97),
                 QStringLiteral("seller%1").arg(n % 89)});
    }
    for (int n = 0; n < pending; ++n)
        auctionFixture::addPendingSnipe(db, item(n * 7 % auctions), QString::number(n) + ".00");
    for (int n = 0; n < completed; ++n)
        auctionFixture::addCompletedSnipe(db, item(n * 2 % auctions), QString::number(n) + ".00");
    db.SqlExecute("commit");
}

template <class Work> void measureWallAndCpu(const QString &name, Work work)
{
    BenchStats wall;
    BenchStats cpu;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = threadCpuMs();
        work();
        cpu.add(threadCpuMs() - cpuBefore);
        wall.add(double(clock.nsecsElapsed()) / 1e6);
    }
    wall.print(name, QStringLiteral(" ms"));
    cpu.print(name + QStringLiteral(", CPU"), QStringLiteral(" ms"));
}

// The final bid of the run, once it reached the site.
std::optional<FakeRequest> finalBid(const FakeSite &site)
{
    for (const FakeRequest &request : benchSnipeSite::finalBids(site)) {
        if (request.url.startsWith(QLatin1String("https://offer.ebay.com/")))
            return request;
    }
    return std::nullopt;
}

// How late the final bid of one snipe due five seconds from now reaches the site; `busy` runs
// on every loop turn from two seconds before the bid moment until the bid has arrived.
std::optional<double> finalBidLateness(FakeSite &site, int run, const std::function<void()> &busy)
{
    app &a = getApp();
    site.clearRequests();
    const QString moment = QString::number(Date().TotalSeconds() + 5) + ".0";
    const qint64 due = snipeMoment::instantMs(moment);
    benchSnipeSite::addPendingSnipe(site, *a.auctionDB, QString::number(300000000000LL + run), moment);
    a.loadSnipeBids();
    QTimer load;
    load.setTimerType(Qt::PreciseTimer);
    QObject::connect(&load, &QTimer::timeout, [&] {
        if (QDateTime::currentMSecsSinceEpoch() >= due - 2000 && !finalBid(site))
            busy();
    });
    load.start(0);
    const bool arrived = benchSnipeSite::waitFor([&] { return finalBid(site).has_value(); }, 20000);
    load.stop();
    // The reply is read and the slot freed before the next run.
    benchSnipeSite::waitFor([&] { return a.liveSnipeCount() == 0; }, 10000);
    if (!arrived)
        return std::nullopt;
    return double(finalBid(site)->wallTime.toMSecsSinceEpoch() - due);
}
} // namespace

int main(int argc, char **argv)
{
    offscreenUnlessSet();
    QApplication qt(argc, argv);
    MessageService::setAlert([](const QString &) {});
    MessageService::setModal([](const QString &) {});
    FakeSite site;
    if (!benchSnipeSite::startSnipeSite(site))
        return 1;
    app application;
    application.password = QStringLiteral("secret");
    application.siteID = QStringLiteral("1");
    QTemporaryDir dir;
    application.auctionDB = auctionFixture::create(dir.filePath("auctions.vdb"));
    if (!application.auctionDB)
        return 1;
    application.username = QStringLiteral("bidder3");
    // The fixture writes moments on a stopped clock; from the present, so that the snipes armed
    // later are still ahead when the clock runs again for them.
    Clock::freezeAt(QDateTime::currentDateTime());
    fill(*application.auctionDB);
    Clock::clearTestOffset();

    measureWallAndCpu(QStringLiteral("open the main window"), [&] {
        QPointer<mainWindow> window = newWindow<mainWindow>();
        application.aliasMainWindow = window;
        application.AutoQuit = false;
        window->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });

    QPointer<mainWindow> window = newWindow<mainWindow>();
    application.aliasMainWindow = window;
    application.AutoQuit = false;
    QTextStream(stdout) << "rows: " << window->auctionsBox->ListCount() << " auctions, "
                        << window->pendingSnipesBox->ListCount() << " pending, "
                        << window->completedSnipesBox->ListCount() << " completed" << Qt::endl;
    measureWallAndCpu(QStringLiteral("refill every list"), [&] {
        window->loadFolders();
        window->loadFolderChoices();
        window->loadSnipes();
        window->showBidGroups();
        window->showTable();
        window->loadSearches();
        window->loadCompletedSnipes();
    });
    measureWallAndCpu(QStringLiteral("Tracking view (showTable)"), [&] { window->showTable(); });
    measureWallAndCpu(QStringLiteral("pending snipes (loadSnipes)"), [&] { window->loadSnipes(); });
    measureWallAndCpu(QStringLiteral("completed snipes (loadCompletedSnipes)"),
                      [&] { window->loadCompletedSnipes(); });
    measureWallAndCpu(QStringLiteral("remaining-time refresh"),
                      [&] { window->closingTimeRefreshTimer->Event_Action(); });
    measureWallAndCpu(QStringLiteral("Active Items view"), [&] { window->showOpenItems(); });
    measureWallAndCpu(QStringLiteral("Active snipes view"), [&] { window->showActiveSnipes(); });
    measureWallAndCpu(QStringLiteral("My watchlist view"), [&] { window->showWatchlistItems(); });
    measureWallAndCpu(QStringLiteral("Completed items view"), [&] { window->showClosedItems(); });
    measureWallAndCpu(QStringLiteral("Completed snipes view"), [&] { window->showCompletedSnipes(); });
    measureWallAndCpu(QStringLiteral("Items I've won view"), [&] { window->showItemsWon(); });

    // A live snipe while the lists are refilled over and over around its bid moment. The 100
    // slots would all go to the long list of pending snipes: 90 of them stay, armed for later.
    application.auctionDB->SqlExecute("delete from pendingSnipes where rowid not in (select rowid from "
                                      "pendingSnipes order by rowid limit 90)");
    constexpr int snipeRuns = 5;
    BenchStats quiet;
    BenchStats busy;
    int turn = 0;
    const std::function<void()> refillSomething = [&] {
        switch (turn++ % 3) {
        case 0:
            window->showTable();
            break;
        case 1:
            window->loadSnipes();
            window->loadCompletedSnipes();
            break;
        default:
            window->closingTimeRefreshTimer->Event_Action();
            break;
        }
    };
    for (int run = 0; run < snipeRuns; ++run) {
        if (const auto late = finalBidLateness(site, run, [] {}))
            quiet.add(*late);
        if (const auto late = finalBidLateness(site, snipeRuns + run, refillSomething))
            busy.add(*late);
    }
    quiet.print(QStringLiteral("final bid after its moment, window quiet"), QStringLiteral(" ms"));
    busy.print(QStringLiteral("final bid after its moment, lists refilling"), QStringLiteral(" ms"));
    // What Clear All does at once while a bid is near (its walk of the auctions waits for the
    // bid): the rows and live snipes of the tracked auctions' snipes, found from the snipes' side.
    // Each run from the same 90 pending snipes, armed again.
    application.auctionDB->SqlExecute("create temp table armedAgain as select * from pendingSnipes");
    BenchStats atOnce;
    for (int run = 0; run < runs; ++run) {
        application.auctionDB->SqlExecute("delete from pendingSnipes");
        application.auctionDB->SqlExecute("insert into pendingSnipes select * from armedAgain");
        application.loadSnipeBids();
        QElapsedTimer forgetting;
        forgetting.start();
        forgetSnipesOfTrackedAuctions();
        atOnce.add(double(forgetting.nsecsElapsed()) / 1e6);
    }
    atOnce.print(
        QStringLiteral("Clear All near a bid, the snipes of 90 of %1 tracked auctions at once").arg(auctions),
        QStringLiteral(" ms"));
    // Last, as it empties the tables: Clear All of the tracked auctions, its deletes (which run at
    // once, so that no removed auction is bid on) and the list refills after them.
    QPointer<clearAllAuctionsConfirmWindow> confirm = newWindow<clearAllAuctionsConfirmWindow>();
    QElapsedTimer clearing;
    clearing.start();
    confirm->PushButton2_Action(confirm->PushButton2);
    QTextStream(stdout) << "Clear All of " << auctions << " tracked auctions: "
                        << double(clearing.nsecsElapsed()) / 1e6 << " ms" << Qt::endl;
    window->Close();
    return quiet.samples.size() == snipeRuns && busy.samples.size() == snipeRuns ? 0 : 1;
}
