// How late a final bid leaves after its bid moment, in the program's own configuration: the
// main window open with its lists filled from a long-used database and a long session's log,
// every step logged, the requests going through the system proxy (the fake site is that
// proxy) and the snipe timers on the wall clock. One snipe at a time (20 runs by default),
// then 100 snipes due at the same moment.
//
// The time a final bid leaves is when the program hands the last byte of the held request to
// the kernel: every write of the process on a connection to the fake site is timed as the call
// returns (socketWrites), and the last write on each connection from a second before the bid
// moment on is that request's last byte. On loopback the kernel passes it on within the same
// call, so this is the time a packet capture shows; when the site's thread gets to read it is
// printed next to it. Before the moment no such write may happen ("early").
//
// Usage: bench_sniping [runs of one snipe]. Windows draw off screen unless QT_QPA_PLATFORM
// says otherwise (QT_QPA_PLATFORM=xcb under xvfb-run draws them as on a desktop).
#include "FakeSite.h"
#include "auctionFixture.h"
#include "benchSnipeSite.h"
#include "benchStats.h"
#include "core/app.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/ListBox.h"
#include "platform/Window.h"
#include "sniping/snipeMoment.h"
#include "socketWrites.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

#include <QApplication>
#include <QTextStream>
#include <cstdlib>

namespace
{

using namespace benchSnipeSite;

QTextStream out(stdout);

QString item(int n)
{
    return QString::number(200000000000LL + n);
}

// A database after a few years of use: tracked auctions (a third ended, one in fifty without
// an end), completed snipes and their log.
void fillHistory(auctionDatabase &db)
{
    db.SqlExecute("begin");
    for (int n = 0; n < 10000; ++n) {
        const QString end = n % 50 == 0 ? QStringLiteral("0") : TestClock::momentIn((n % 3 - 1) * 86400 + n);
        auctionFixture::addAuction(
            db, {item(n), QStringLiteral("A tracked listing with a fairly long title %1").arg(n),
                 QStringLiteral("03/%1/24 10:%2:00").arg(n % 28 + 1).arg(n % 60), end,
                 QString::number(n % 2000) + ".50", n % 4 ? QString() : QStringLiteral("US $"),
                 QString::number(n % 2000 + 1) + ".00", QStringLiteral("bidder%1").arg(n % 97),
                 QStringLiteral("seller%1").arg(n % 89)});
    }
    for (int n = 0; n < 5000; ++n)
        auctionFixture::addCompletedSnipe(db, item(n * 2 % 10000), QString::number(n % 300) + ".00");
    for (int n = 0; n < 30000; ++n) {
        db.mSnipeLogData->SetBlank();
        db.mSnipeLogData->currentSnipeID->SetString(item(n % 10000));
        db.mSnipeLogData->currentTime->SetString(QStringLiteral("Monday, March 4, 2024 10:15:00 AM"));
        db.mSnipeLogData->description->SetString(QStringLiteral("Completed bidding process."));
        db.mSnipeLogData->AddRecord();
    }
    db.SqlExecute("commit");
}

// The log list as a session of some weeks leaves it.
void fillSessionLog(ListBox &log)
{
    const QString steps[] = {QStringLiteral("Starting first login step."),
                             QStringLiteral("Starting second login step."),
                             QStringLiteral("Starting first bidding step."),
                             QStringLiteral("Setting last step timer."),
                             QStringLiteral("Starting last bidding step."),
                             QStringLiteral("Completed bidding process.")};
    for (int n = 0; n < 3000; ++n)
        log.AddRow(QStringList{item(n / 6), QStringLiteral("Monday, March 4, 2024 10:15:00 AM"), steps[n % 6]});
}

struct Lateness {
    BenchStats wire; // last byte handed to the kernel
    BenchStats site; // whole request read by the site
    int early = 0;
    // Final bids the site did not get, or connections written at the moment that carried none.
    int unmatched = 0;
};

// Schedules `count` snipes due `aheadSeconds` from now, waits for their final bids and adds how
// late each left and reached the site, in milliseconds; false when some never arrived.
bool run(FakeSite &site, int count, int aheadSeconds, Lateness &lateness)
{
    app &a = getApp();
    site.clearRequests();
    const QString moment = QString::number(Date().TotalSeconds() + aheadSeconds) + ".0";
    const qint64 dueMs = snipeMoment::instantMs(moment);
    for (int n = 0; n < count; ++n)
        addPendingSnipe(site, *a.auctionDB, QString::number(300000000000LL + n), moment);
    a.loadSnipeBids();
    socketWrites::watch(site.port());
    const auto finals = [&] { return finalBids(site); };
    // Nothing of the benchmark's own runs near the moment.
    runUntil(dueMs + 500);
    const bool all = waitFor([&] { return finals().size() == count; }, 30'000);
    // Every final bid the site has read was written whole before: its last write is noted.
    const std::vector<socketWrites::Write> writes = socketWrites::stop();
    const qint64 dueNs = dueMs * 1'000'000;
    const auto lastBytes = socketWrites::lastPerConnection(writes, dueNs - 1'000'000'000);
    for (const socketWrites::Write &write : lastBytes) {
        lateness.early += write.wallNs < dueNs ? 1 : 0;
        lateness.wire.add(double(write.wallNs - dueNs) / 1e6);
    }
    const QList<FakeRequest> arrived = finals();
    lateness.unmatched += std::abs(count - int(lastBytes.size())) + (count - int(arrived.size()));
    for (const FakeRequest &request : arrived)
        lateness.site.add(double(request.wallTime.toMSecsSinceEpoch() - dueMs));
    // Let the replies be read and the slots freed before the next run.
    waitFor([&] { return a.liveSnipeCount() == 0; }, 20000);
    return all;
}

void print(const Lateness &lateness, const QString &what)
{
    lateness.wire.print(QStringLiteral("final bid's last byte written after its moment, ") + what,
                        QStringLiteral("ms"));
    lateness.site.print(QStringLiteral("  (read by the site after its moment, ") + what + u')',
                        QStringLiteral("ms"));
}

} // namespace

int main(int argc, char *argv[])
{
    offscreenUnlessSet();
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 20;
    FakeSite site;
    if (!startSnipeSite(site))
        return 1;
    app corvane;
    openSnipingProgram(corvane);
    // The history's moments are written on a stopped clock, from the present; the snipes run on
    // the running one.
    Clock::freezeAt(QDateTime::currentDateTime());
    fillHistory(*corvane.auctionDB);
    Clock::clearTestOffset();
    // As the program opens it: the application's main window, every list filled.
    corvane.aliasMainWindow = newWindow<mainWindow>();
    if (!corvane.aliasMainWindow)
        return 1;
    corvane.AutoQuit = false;
    fillSessionLog(*corvane.aliasMainWindow->logField);

    Lateness one;
    bool ok = true;
    for (int n = 0; n < runs && ok; ++n)
        ok = run(site, 1, 4, one);
    print(one, QStringLiteral("1 snipe"));

    Lateness hundred;
    ok = ok && run(site, 100, 15, hundred);
    print(hundred, QStringLiteral("100 snipes at one moment"));
    const int early = one.early + hundred.early;
    const int unmatched = one.unmatched + hundred.unmatched;
    out << "final bids written: " << hundred.wire.samples.size() << " of 100; early: " << early
        << "; unmatched: " << unmatched << Qt::endl;
    return ok && early == 0 && unmatched == 0 ? 0 : 1;
}
