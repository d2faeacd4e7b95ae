// The auction refresh over 500 tracked auctions whose item pages are about 300 KB each, with the
// main window open: the local work of each page (read, store, next request), the longest time
// the event loop went without turning, and how late the final bid of a snipe due during the run
// reaches the site after its bid moment (measured as bench_sniping measures it).
// Usage: bench_refresh [auctions]
#include "FakeSite.h"
#include "benchSnipeSite.h"
#include "benchStats.h"
#include "core/app.h"
#include "platform/Date.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/MessageService.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "sniping/snipeMoment.h"
#include "store/auctionDatabase.h"
#include "ui/downloads/updateWindow.h"
#include "ui/main/mainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QTimer>

using namespace benchSnipeSite;

namespace
{
QTextStream out(stdout);

// The large item page of the US site, as the reader benchmark uses it.
QByteArray largePage()
{
    QFile file(QStringLiteral(CORVANE_SITE_FIXTURES "/large/us-newer.html"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Adds how long each page handler of the window runs, in milliseconds.
void timeHandlers(updateWindow *window, BenchStats &perItem)
{
    for (HTTPSecureSocket *socket : {window->httpSocket1, window->httpSocket2, window->httpSocket3}) {
        auto handler = socket->onPageReceived;
        socket->onPageReceived = [handler, &perItem](const QString &url, int status,
                                                     const InternetHeaders &headers, const QString &content) {
            QElapsedTimer clock;
            clock.start();
            handler(url, status, headers, content);
            perItem.add(double(clock.nsecsElapsed()) / 1e6);
        };
    }
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int auctions = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 500;
    FakeSite site;
    if (!startSnipeSite(site))
        return 1;
    app corvane;
    openSnipingProgram(corvane);
    const QByteArray page = largePage();
    if (!page.contains("123456789012")) {
        QTextStream(stderr) << "the large item page is missing" << Qt::endl;
        return 1;
    }
    tblAuctions &table = *corvane.auctionDB->mAuctions;
    for (int n = 0; n < auctions; ++n) {
        const QString item = QString::number(500000000000LL + n);
        table.SetBlank();
        table.auctionID->SetString(item);
        table.title->SetString(QStringLiteral("not refreshed"));
        table.AddRecord();
        QByteArray body = page;
        body.replace("123456789012", item.toLatin1());
        // The run's first request (the last row) names the path with one slash.
        site.route("GET", "www.ebay.com/itm/" + QString(n == auctions - 1 ? "" : "/") + item,
                   FakeReply::page(body));
    }
    corvane.aliasMainWindow = newWindow<mainWindow>();

    // The program has made its first HTTPS requests (clock, version) long before a refresh: the
    // one-time set-up of TLS is not part of the run.
    HTTPSecureSocket warmUp;
    bool warm = false;
    warmUp.onPageReceived = [&warm](const QString &, int, const InternetHeaders &, const QString &) {
        warm = true;
    };
    warmUp.Get(QStringLiteral("https://www.ebay.com/itm//500000000000"));
    waitFor([&warm] { return warm; }, 10'000);

    // A snipe whose bid moment falls two seconds into the run: it signs in while the run goes on.
    const QString moment = QString::number(Date().TotalSeconds() + 2) + ".0";
    const qint64 due = snipeMoment::instantMs(moment);
    addPendingSnipe(site, *corvane.auctionDB, QStringLiteral("600000000001"), moment);
    corvane.loadSnipeBids();

    BenchStats perItem;
    // The event loop's turns: a precise 2 ms timer, and the longest gap between two of its ticks.
    QElapsedTimer loopClock;
    loopClock.start();
    qint64 lastTick = 0;
    double longestGap = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = loopClock.nsecsElapsed();
        if (lastTick)
            longestGap = std::max(longestGap, double(now - lastTick) / 1e6);
        lastTick = now;
    });
    ticker.start(2);

    QElapsedTimer runClock;
    runClock.start();
    corvane._ManageUpdateAuctions_Action();
    const QPointer<updateWindow> window = corvane.aliasUpdateWindow;
    if (!window)
        return 1;
    timeHandlers(window, perItem);
    QString finalStatus;
    waitFor(
        [&] {
            if (window && !window->Closed() && window->finishTimer->Mode() == 1 && finalStatus.isEmpty())
                finalStatus = window->LblStatus->Text();
            return !window || window->Closed();
        },
        600'000);
    const double runSeconds = double(runClock.elapsed()) / 1000;
    const qint64 runEndMs = QDateTime::currentMSecsSinceEpoch();
    waitFor([&] { return !finalBids(site).isEmpty(); }, 60'000);
    ticker.stop();

    const Ref<VCursor> refreshed =
        corvane.auctionDB->SqlSelect(QStringLiteral("select ID from auctions where title = ?"),
                                     {QStringLiteral("Vintage Brass Ship Compass")});
    out << "refresh of " << auctions << " auctions with " << page.size() / 1024 << " KB pages: " << runSeconds
        << " s, " << (refreshed ? refreshed->RecordCount() : 0) << " rows refreshed, final status \""
        << finalStatus << "\"" << Qt::endl;
    perItem.print("local work per item", "ms");
    out << "longest event loop gap (2 ms timer): " << longestGap << "ms" << Qt::endl;
    const QList<FakeRequest> bids = finalBids(site);
    if (bids.isEmpty()) {
        out << "the snipe's final bid never arrived" << Qt::endl;
        return 1;
    }
    out << "final bid after its moment, snipe due during the run: "
        << bids.first().wallTime.toMSecsSinceEpoch() - due << "ms (the run "
        << (runEndMs > due ? "was still going" : "had ended") << " at the bid moment)" << Qt::endl;
    return 0;
}
