// How late a final bid reaches the site after its bid moment: one snipe at a time (20 runs),
// then 100 snipes due at the same moment. The fake site answers each step with a delay like
// the real site's, the main window is open and the database looks long used.
// Usage: bench_sniping [runs of one snipe]
#include "FakeSite.h"
#include "benchSnipeSite.h"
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
#include <QTextStream>
#include <QTimer>

namespace
{

using namespace benchSnipeSite;

QTextStream out(stdout);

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

// Schedules `count` snipes due `aheadSeconds` from now, waits for their final bids and adds
// how late each reached the site, in milliseconds; false when some never arrived.
bool run(FakeSite &site, int count, int aheadSeconds, BenchStats &lateness, int &early)
{
    app &a = getApp();
    site.clearRequests();
    const QString moment = QString::number(Date().TotalSeconds() + aheadSeconds) + ".0";
    const qint64 due = snipeMoment::instantMs(moment);
    for (int n = 0; n < count; ++n)
        addPendingSnipe(site, *a.auctionDB, QString::number(300000000000LL + n), moment);
    a.loadSnipeBids();
    const auto finals = [&] { return finalBids(site); };
    const bool all = waitFor([&] { return finals().size() == count; }, (aheadSeconds + 30) * 1000);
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
    FakeSite site;
    if (!startSnipeSite(site))
        return 1;
    app corvane;
    openSnipingProgram(corvane);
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
