// How late final bids leave while the user's own work runs across their moments. Four snipes are
// due T, T+4, T+8 and T+12 s (each auction ending 10 s after its moment), with the main window
// open on a used database, and meanwhile:
//   - nothing (the control);
//   - Export Log of a completed snipe with 50,000 log rows, confirmed 30 ms before each moment;
//   - a refresh (Manage > Update Auctions) of 1,000 tracked auctions whose item pages send it to
//     their eBay Motors page, those asked for from 1 s before each moment to 0.4 s after it 7.8 MB
//     in the Motors reader's worst shape (bench_readers' "texts removed"), so that such pages
//     are read across the moment;
//   - the same refresh over ordinary item pages, 7.8 MB of near misses over the same spans;
//   - a run of a saved search of 100 pages started 1 s before each moment, whose pages over the
//     same spans carry a title of 7.8 MB of entities (bench_searchreaders' worst shape);
//   - a tracked auction whose stored title is 2 MB long selected in the main window's list and
//     its item window opened, 30 ms before each moment;
//   - an item window's Update of a tracked auction whose item page is 7.8 MB of near misses,
//     clicked 0.1, 0.2, 0.3 and 0.4 s before the four moments, so that the page comes at a
//     different point around each;
//   - a watch-list import of 1,000 items (200 item pages asked for, 40 ms each) started 3 s
//     before the first moment, so that it runs across all four;
//   - a watch-list import of 10 items (40 ms each) started 100 ms before each moment, its sign-in
//     and watch list answered at once;
//   - Clear All of the 1,000 tracked auctions, confirmed 5 ms before each moment, one of them with
//     a snipe due at that moment too (its bid held, cut by the removal); the auctions and such a
//     snipe come back a second after each moment, for the next;
//   - each snipe's row deleted from the completed snipes right after its final bid's last byte was
//     let go (its bid stays; the user is told), the program's messages shown as real windows.
// For each: how late each final bid's last byte was handed to the kernel after its moment
// (median and max), the longest the event loop went without turning from 2 s before each moment
// to 0.5 s after it and the most CPU time its thread used within one such gap, the same up to the
// bid's last byte only (what could hold the bid; work that waits for the bid runs after it), both
// for each moment as well, and how long the user's work took. Last, an export of the 50,000 rows
// with no bid near, from the click to the file in its place: what the user waits for.
//
// A final bid's last byte is its held byte, released at the moment: the only write of a few
// bytes on a connection to the fake site (a TLS record of one byte). Every other write there
// carries a request, a handshake or a tunnel.
//
// Usage: bench_userwork [rounds] [cases]: `cases`, a text, runs only the cases whose name holds
// it. Windows draw off screen unless QT_QPA_PLATFORM says otherwise.
#include "FakeSite.h"
#include "TestClock.h"
#include "benchSnipeSite.h"
#include "benchStats.h"
#include "core/app.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/PushButton.h"
#include "platform/SaveFileDialog.h"
#include "platform/TabPanel.h"
#include "platform/Timer.h"
#include "platform/Window.h"
#include "sniping/bidMarks.h"
#include "sniping/snipeMoment.h"
#include "socketWrites.h"
#include "store/auctionDatabase.h"
#include "ui/downloads/updateWindow.h"
#include "ui/main/clearAllAuctionsConfirmWindow.h"
#include "ui/main/mainWindow.h"
#include "ui/searches/performSearchWindow.h"
#include "ui/snipes/itemWindow.h"
#include "ui/watchlist/downloadWatchListItemsWindow.h"
#include "worstPages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <functional>

namespace
{

using namespace benchSnipeSite;

QTextStream out(stdout);

constexpr int snipes = 4;
constexpr int spacingSeconds = 4;
constexpr int trackedAuctions = 1000;
constexpr int exportedRows = 50000;
constexpr int watchedItems = 1000;
// The watch list of an import started just before a moment: over well before the next.
constexpr int shortWatchList = 10;
const QString exportedItem = QStringLiteral("250000000001");
const QString longTitleItem = QStringLiteral("260000000001");
// The spans around each moment in which the site answers with its large pages: a page asked for
// from a second before the moment comes and is read across it.
constexpr int largeFromMs = -1000;
constexpr int largeToMs = 400;

QString item(int n)
{
    return QString::number(200000000000LL + n);
}

QString fixture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing page %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

QString sitePage(const QString &name)
{
    return fixture(QStringLiteral(CORVANE_SITE_FIXTURES "/") + name);
}

void trackAuctions(auctionDatabase &db)
{
    for (int n = 0; n < trackedAuctions; ++n)
        db.SqlExecute("insert into auctions (ID, title, endingTime) values (?, ?, ?)",
                      {item(n), QStringLiteral("A tracked listing with a fairly long title %1").arg(n),
                       TestClock::stored(Date().TotalSeconds() + 86400 + n)});
}

// The tracked auctions the refresh walks, a completed snipe with a long log and the log of a
// few thousand other snipes.
void fillDatabase(auctionDatabase &db)
{
    db.SqlExecute("begin");
    trackAuctions(db);
    db.SqlExecute("insert into completedSnipes (auctionID, price, endingTime, difference, result) "
                  "values (?, '25.00', ?, '10', '2')",
                  {exportedItem, TestClock::momentIn(-3600)});
    const char *const steps[] = {"Starting first login step.", "Starting second login step.",
                                 "Starting first bidding step.", "Setting last step timer.",
                                 "Starting last bidding step.", "Completed bidding process."};
    for (int n = 0; n < exportedRows + 20000; ++n) {
        // The exported snipe's rows among those of others, as a long use leaves them.
        const QString snipe = n % 7 == 6 ? item(n % trackedAuctions) : exportedItem;
        db.SqlExecute("insert into snipeLogData (currentSnipeID, currentTime, description, "
                      "currentSnipeDifference, currentSnipeGroup, currentSnipePrice, currentSnipeQuantity, "
                      "endOfBidTime, startOfBidTime, username) values (?, ?, ?, '10', '0', '25.00', '1', ?, ?, "
                      "'sniper1')",
                      {snipe, QStringLiteral("Monday, March 4, 2024 10:15:00 AM"),
                       QString::fromLatin1(steps[n % 6]), TestClock::momentIn(-3600 + n % 60),
                       TestClock::momentIn(-3630)});
    }
    db.SqlExecute("commit");
}

// A results page of the US site announcing more listings than 100 pages hold: 50 listings.
QString resultsPage()
{
    const QString page = fixture(QStringLiteral(CORVANE_SEARCH_FIXTURES "/us-results.html"));
    const QString start = "<div class=\"lvpicinner\">";
    const qsizetype first = page.indexOf(start);
    const qsizetype firstEnd = page.indexOf("</div class>", first) + 12;
    QString listings;
    for (int k = 0; k < 50; ++k)
        listings += page.mid(first, firstEnd - first).replace("110000000001", QString::number(310000000000LL + k));
    QString head = page.left(first);
    head.replace("1,234", "60,000");
    return head + listings + page.mid(page.indexOf("</div></body>"));
}

// The watch list of a round: its own 1,000 item numbers, so that every import stores new rows.
QString watchedItem(int round, int n)
{
    return QString::number(400000000000LL + round * 10000LL + n);
}

QByteArray watchListPage(int round, int items = watchedItems)
{
    QByteArray page = "<html><script>var items=[";
    for (int n = 0; n < items; ++n)
        page += "{\"entryId\":" + watchedItem(round, n).toUtf8() + ",\"title\":\"A watched listing\"},\n";
    return page + "];</script></html>";
}

struct Case {
    QString name;
    // Starts the user's work; `moments` are the bid moments in ms since the epoch.
    std::function<void(const QList<qint64> &moments)> start;
    // Whether the work has ended.
    std::function<bool()> ended;
    // Ends what is left of it.
    std::function<void()> stop;
    // The route and the pages the site answers with outside and inside the spans; none when the
    // case has no large pages.
    std::function<void(bool large)> pages;
};

struct Figures {
    BenchStats late;     // each final bid's last byte after its moment
    BenchStats siteLate; // the whole bid read by the site after its moment
    BenchStats loopGap;  // the longest gap of the loop around each moment
    BenchStats loopBusy; // the most CPU time of the loop's thread within one gap around each moment
    BenchStats loopGapToBid; // the same two from 2 s before each moment to its bid's last byte
    BenchStats loopBusyToBid;
    QStringList eachMoment; // both pairs, moment by moment
    BenchStats workSeconds;
    int unmatched = 0;
    int early = 0;
};

// The longest gap between two turns of the event loop over each span, from a 2 ms timer, and
// the most CPU time the loop's thread used within one such gap: on a busy machine a long gap may
// be the thread waiting for a processor, not the loop being busy.
class loopWatch
{
  public:
    loopWatch()
    {
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [this] {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            const double cpu = threadCpuMs();
            if (last)
                gaps.append({last, now, cpu - lastCpu});
            last = now;
            lastCpu = cpu;
        });
        ticker.start(2);
    }
    double longestWithin(qint64 fromMs, qint64 toMs) const
    {
        return mostWithin(fromMs, toMs, [](const gap &g) { return double(g.end - g.begin); });
    }
    double busiestWithin(qint64 fromMs, qint64 toMs) const
    {
        return mostWithin(fromMs, toMs, [](const gap &g) { return g.cpuMs; });
    }

  private:
    struct gap {
        qint64 begin;
        qint64 end;
        double cpuMs;
    };
    template <class Measure> double mostWithin(qint64 fromMs, qint64 toMs, Measure measure) const
    {
        double most = 0;
        for (const gap &g : gaps) {
            if (g.end >= fromMs && g.begin <= toMs)
                most = std::max(most, measure(g));
        }
        return most;
    }

    QTimer ticker;
    qint64 last = 0;
    double lastCpu = 0;
    QList<gap> gaps;
};

bool runCase(FakeSite &site, const Case &work, int round, Figures &figures)
{
    app &a = getApp();
    site.clearRequests();
    const qint64 first = Date().TotalSeconds() + 40;
    QList<qint64> moments;
    for (int n = 0; n < snipes; ++n) {
        const QString moment = QString::number(first + n * spacingSeconds) + ".0";
        addPendingSnipe(site, *a.auctionDB, QString::number(700000000000LL + round * 100 + n), moment);
        moments << snipeMoment::instantMs(moment);
    }
    a.loadSnipeBids();
    if (work.pages)
        work.pages(false);
    QList<QTimer *> timers;
    const auto at = [&timers](qint64 wallMs, std::function<void()> action) {
        auto *timer = new QTimer;
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, std::move(action));
        timer->start(int(std::max<qint64>(0, wallMs - QDateTime::currentMSecsSinceEpoch())));
        timers << timer;
    };
    QElapsedTimer workClock;
    at(moments.first() - 3000, [&] {
        workClock.start();
        work.start(moments);
    });
    for (const qint64 moment : moments) {
        if (work.pages) {
            at(moment + largeFromMs, [&work] { work.pages(true); });
            at(moment + largeToMs, [&work] { work.pages(false); });
        }
    }
    const loopWatch loop;
    socketWrites::watch(site.port());
    runUntil(moments.last() + 1000);
    const bool all = waitFor([&] { return finalBids(site).size() == snipes; }, 30'000);
    const std::vector<socketWrites::Write> writes = socketWrites::stop();
    waitFor([&] { return a.liveSnipeCount() == 0; }, 20'000);
    waitFor(work.ended, 120'000);
    figures.workSeconds.add(double(workClock.elapsed()) / 1000);
    work.stop();
    qDeleteAll(timers);

    QList<qint64> lastBytes;
    for (const socketWrites::Write &write : writes) {
        if (write.bytes > 0 && write.bytes <= 40 && write.wallNs >= (moments.first() - 1000) * 1'000'000)
            lastBytes << write.wallNs;
    }
    if (lastBytes.size() != snipes) {
        figures.unmatched += std::abs(int(lastBytes.size()) - snipes);
        return false;
    }
    for (int n = 0; n < snipes; ++n) {
        const qint64 dueNs = moments[n] * 1'000'000;
        figures.early += lastBytes[n] < dueNs ? 1 : 0;
        figures.late.add(double(lastBytes[n] - dueNs) / 1e6);
        const qint64 from = moments[n] - 2000;
        const qint64 lastByteMs = lastBytes[n] / 1'000'000;
        const double gap = loop.longestWithin(from, moments[n] + 500);
        const double busy = loop.busiestWithin(from, moments[n] + 500);
        const double gapToBid = loop.longestWithin(from, lastByteMs);
        const double busyToBid = loop.busiestWithin(from, lastByteMs);
        figures.loopGap.add(gap);
        figures.loopBusy.add(busy);
        figures.loopGapToBid.add(gapToBid);
        figures.loopBusyToBid.add(busyToBid);
        figures.eachMoment << QStringLiteral("%1/%2 %3/%4")
                                  .arg(gap)
                                  .arg(busy, 0, 'f', 1)
                                  .arg(gapToBid)
                                  .arg(busyToBid, 0, 'f', 1);
    }
    const QList<FakeRequest> bids = finalBids(site);
    for (int n = 0; n < bids.size() && n < snipes; ++n)
        figures.siteLate.add(double(bids[n].wallTime.toMSecsSinceEpoch() - moments[n]));
    return all;
}

void print(const Figures &figures, const QString &name)
{
    figures.late.print(QStringLiteral("final bid's last byte written after its moment, ") + name, "ms");
    figures.siteLate.print(QStringLiteral("  (read by the site after its moment, ") + name + u')', "ms");
    figures.loopGap.print(QStringLiteral("  longest event loop gap from 2 s before to 0.5 s after a moment, ") + name,
                          "ms");
    figures.loopBusy.print(QStringLiteral("  of which the loop's thread ran (CPU time), ") + name, "ms");
    figures.loopGapToBid.print(
        QStringLiteral("  longest event loop gap from 2 s before a moment to its bid's last byte, ") + name,
        "ms");
    figures.loopBusyToBid.print(QStringLiteral("  of which the loop's thread ran (CPU time), ") + name, "ms");
    out << "  each moment, longest gap/its CPU time to 0.5 s after, and to the bid's last byte (ms): "
        << figures.eachMoment.join(QStringLiteral("; ")) << Qt::endl;
    figures.workSeconds.print(QStringLiteral("  the user's work, from its start to its end, ") + name, " s");
    out << "  early: " << figures.early << "; unmatched: " << figures.unmatched << Qt::endl;
}

// The row of the list that shows `itemNumber` selected, as the user clicks it.
void choose(ListBox *list, const QString &itemNumber)
{
    for (int row = 0; row < list->ListCount(); ++row) {
        if (list->Cell(row, 0).trimmed() == itemNumber)
            list->setListIndex(row);
    }
}

// Export Log as the user gives it: the completed snipe selected, the button, the dialog answered.
// Each export writes a new file (removing a large one takes the disk a while).
void exportLog(const QString &path)
{
    mainWindow &window = *getApp().aliasMainWindow;
    SaveFileDialog::setAnswer([path](const QString &, const QString &) { return FolderItem(path); });
    choose(window.completedSnipesBox, exportedItem);
    window.exportLogButton_Action(window.exportLogButton);
}

// The auction with the long title in the main window's list, as the user finds it there.
void listLongTitle()
{
    app &a = getApp();
    QString title;
    while (title.size() < 2 * 1024 * 1024)
        title += QStringLiteral("Vintage brass ship compass with its box ");
    a.auctionDB->SqlExecute("insert into auctions (ID, title, endingTime) values (?, ?, ?)",
                            {longTitleItem, title, TestClock::stored(Date().TotalSeconds() + 86400)});
    a.aliasMainWindow->TabPanel1->setValue(0);
    a.aliasMainWindow->showTable();
}

// Its row selected and Open pressed: the list draws the row, the item window shows the title.
void openLongTitle()
{
    mainWindow &window = *getApp().aliasMainWindow;
    choose(window.auctionsBox, longTitleItem);
    window.openItemButton_Action(window.openItemButton);
}

// Its item windows closed and the auction gone again, so that the other work meets the list as it
// was; the item window the Update case keeps stays open.
void unlistLongTitle()
{
    for (Window *open : Window::openWindows()) {
        const auto *shown = qobject_cast<itemWindow *>(open);
        if (shown && shown->ID == longTitleItem)
            open->Close();
    }
    getApp().auctionDB->SqlExecute("delete from auctions where ID = ?", {longTitleItem});
    getApp().aliasMainWindow->showTable();
}

// The tracked auctions again, as they were before a Clear All.
void trackAgain()
{
    app &a = getApp();
    a.auctionDB->SqlExecute("begin");
    a.auctionDB->SqlExecute("delete from auctions");
    trackAuctions(*a.auctionDB);
    a.auctionDB->SqlExecute("commit");
    a.aliasMainWindow->showTable();
}

// And the snipe of the last of them due at `moment` (a stored moment): it starts at once, a few
// seconds before its moment, and its bid is held ready by then.
void trackAgainWithASnipeDue(FakeSite &site, const QString &moment)
{
    trackAgain();
    addPendingSnipe(site, *getApp().auctionDB, item(trackedAuctions - 1), moment);
    getApp().loadSnipeBids();
}

// The completed row of the snipe of `itemNumber` selected and Delete pressed.
void deleteCompletedRow(const QString &itemNumber)
{
    mainWindow &window = *getApp().aliasMainWindow;
    choose(window.completedSnipesBox, itemNumber);
    window.deleteClosedSnipesButton_Action(window.deleteClosedSnipesButton);
}

// Messages built and shown as real windows, as the user would see them, then closed at once: what
// showing them costs the loop, without waiting for the user.
void showMessagesForReal()
{
    const auto show = [](const QString &text) {
        auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Corvane"), text);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
        QTimer::singleShot(0, box, &QWidget::close);
    };
    MessageService::setModal(show);
    MessageService::setAlert(show);
}

// The file of an export is in its place, whole.
bool exported(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 20)
        return false;
    file.seek(file.size() - 23);
    return file.readAll().contains("</snipeLogInformation>");
}

} // namespace

int main(int argc, char *argv[])
{
    offscreenUnlessSet();
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 1;
    const QString only = argc > 2 ? QString(argv[2]) : QString();
    FakeSite site;
    if (!startSnipeSite(site))
        return 1;
    app corvane;
    openSnipingProgram(corvane);
    Clock::freezeAt(QDateTime::currentDateTime());
    fillDatabase(*corvane.auctionDB);
    Clock::clearTestOffset();
    corvane.aliasMainWindow = newWindow<mainWindow>();
    if (!corvane.aliasMainWindow)
        return 1;
    corvane.AutoQuit = false;
    QTemporaryDir files;
    int round = 0;
    const auto exportFile = [&](int n) { return files.filePath(QStringLiteral("export%1-%2.txt").arg(round).arg(n)); };

    const QByteArray motorsSmall = sitePage("motors.html").toUtf8();
    const QByteArray motorsLarge = worstPages::motorsRemovals(sitePage("motors.html"), worstPages::belowCapChars).toUtf8();
    const QByteArray itemSmall = sitePage("us-newer.html").toUtf8();
    const QByteArray itemLarge = worstPages::nearMisses(sitePage("us-newer.html"), worstPages::belowCapChars).toUtf8();
    const QString results = resultsPage();
    const QByteArray resultsSmall = results.toUtf8();
    const QByteArray resultsLarge = worstPages::entityTitle(results, "<div class=\"lvpicinner\">", worstPages::belowCapChars).toUtf8();
    const QByteArray motorsAddress = "https://www.ebay.com/ebaymotors/ws/eBayISAPI.dll?ViewItem&item=556677889900";
    const QString motorsRoute = QStringLiteral("www.ebay.com/ebaymotors/ws/eBayISAPI.dll");
    const QString searchRoute = QStringLiteral("www.ebay.com/sch/_W0QQ_fromZR46");

    const auto refreshEnded = [&corvane] { return !corvane.aliasUpdateWindow || corvane.aliasUpdateWindow->Closed(); };
    const auto refreshStop = [&corvane] {
        if (corvane.aliasUpdateWindow)
            corvane.aliasUpdateWindow->Close();
        waitFor([] { return false; }, 500);
    };
    // The item window stays open on a tracked auction from one round to the next; its Update
    // finishes with a message.
    const QString windowItem = item(0);
    const QByteArray windowPage =
        worstPages::nearMisses(sitePage("us-newer.html").replace("123456789012", windowItem),
                               worstPages::belowCapChars)
            .toUtf8();
    corvane.aliasMainWindow->presentSelectedID = windowItem;
    const QPointer<itemWindow> shownItem = newWindow<itemWindow>();
    // The messages that end an Update, by their number: all four are "(133)" when every page was read.
    int updated = 0;
    QMap<QString, int> updateEnds;
    const MessageService::Show countUpdateEnds = [&](const QString &text) {
        static const QStringList ends{"(133)", "(134)", "(138)", "(139)"};
        const QString number = text.left(5);
        if (ends.contains(number)) {
            ++updated;
            ++updateEnds[number];
        }
    };
    MessageService::setModal(countUpdateEnds);
    QPointer<clearAllAuctionsConfirmWindow> asked;
    QList<qint64> importMoments;
    const auto watchListEnded = [&corvane] {
        return corvane.myWatchlistSocket &&
               (!corvane.aliasDownloadWatchListWindow || corvane.aliasDownloadWatchListWindow->Closed());
    };
    // The watch list of `items` items of the round, each item page answered after 40 ms.
    const auto routeWatchList = [&](int items) {
        corvane.myEbayUrl = QStringLiteral("https://www.ebay.com/myb/WatchList#WatchListContainer");
        site.route("POST", "www.ebay.com/myb/WatchList", FakeReply::page(watchListPage(round, items)));
        const QString page = sitePage("us-newer.html");
        for (int n = 0; n < std::min(items, downloadWatchListItemsWindow::maximumItems); ++n) {
            const QString watched = watchedItem(round, n);
            site.route("GET", "www.ebay.com/itm//" + watched,
                       FakeReply::page(QString(page).replace("123456789012", watched).toUtf8()).delay(40));
        }
    };
    const auto watchListStop = [&corvane] {
        if (corvane.aliasDownloadWatchListWindow)
            corvane.aliasDownloadWatchListWindow->Close();
        waitFor([] { return false; }, 500);
        corvane.myWatchlistSocket.reset();
        // The imported auctions go again: the refresh with no bid near is of the 1,000 it names.
        corvane.auctionDB->SqlExecute(
            "delete from auctions where cast(ID as integer) between 400000000000 and 499999999999");
        corvane.aliasMainWindow->showTable();
    };
    const auto searchEnded = [&corvane] {
        return !corvane.aliasPerformSearchWindow || corvane.aliasPerformSearchWindow->Closed();
    };
    const auto searchStop = [&corvane] {
        if (corvane.aliasPerformSearchWindow)
            corvane.aliasPerformSearchWindow->Close();
        waitFor([] { return false; }, 500);
    };
    const QList<Case> cases = {
        {QStringLiteral("no user work"), [](const QList<qint64> &) {}, [] { return true; }, [] {}, {}},
        {QStringLiteral("Export Log of 50,000 rows 30 ms before each moment"),
         [&](const QList<qint64> &moments) {
             for (int n = 0; n < moments.size(); ++n) {
                 QTimer::singleShot(int(moments[n] - 30 - QDateTime::currentMSecsSinceEpoch()), Qt::PreciseTimer,
                                    [&, n] { exportLog(exportFile(n)); });
             }
         },
         [&] {
             for (int n = 0; n < snipes; ++n) {
                 if (!exported(exportFile(n)))
                     return false;
             }
             return true;
         },
         [] {},
         {}},
        {QStringLiteral("refresh of 1,000 Motors auctions, 7.8 MB Motors pages around each moment"),
         [&](const QList<qint64> &) { corvane._ManageUpdateAuctions_Action(); }, refreshEnded, refreshStop,
         [&](bool large) {
             site.setFallback(FakeReply::page("").header("Location", motorsAddress).delay(5));
             site.route("GET", motorsRoute, large ? FakeReply::page(motorsLarge) : FakeReply::page(motorsSmall).delay(10));
         }},
        {QStringLiteral("refresh of 1,000 auctions, 7.8 MB item pages around each moment"),
         [&](const QList<qint64> &) { corvane._ManageUpdateAuctions_Action(); }, refreshEnded, refreshStop,
         [&](bool large) {
             site.setFallback(large ? FakeReply::page(itemLarge) : FakeReply::page(itemSmall).delay(15));
         }},
        {QStringLiteral("a search of 100 pages started 1 s before each moment, 7.8 MB titles around it"),
         [&](const QList<qint64> &moments) {
             for (const qint64 moment : moments)
                 QTimer::singleShot(int(moment - 1000 - QDateTime::currentMSecsSinceEpoch()), Qt::PreciseTimer,
                                    [&] {
                                        if (corvane.aliasPerformSearchWindow)
                                            corvane.aliasPerformSearchWindow->Close();
                                        corvane.aliasPerformSearchWindow = newWindow<performSearchWindow>();
                                        corvane.aliasPerformSearchWindow->startAllSearches();
                                    });
         },
         searchEnded, searchStop,
         [&](bool large) {
             site.route("GET", searchRoute, large ? FakeReply::page(resultsLarge) : FakeReply::page(resultsSmall).delay(10));
         }},
        {QStringLiteral("a 2 MB title selected and its item window opened 30 ms before each moment"),
         [&](const QList<qint64> &moments) {
             listLongTitle();
             for (const qint64 moment : moments)
                 QTimer::singleShot(int(moment - 30 - QDateTime::currentMSecsSinceEpoch()), Qt::PreciseTimer,
                                    [] { openLongTitle(); });
         },
         [] { return true; },
         [] { unlistLongTitle(); },
         {}},
        {QStringLiteral("an item window's Update of a 7.8 MB item page 0.1 to 0.4 s before each moment"),
         [&](const QList<qint64> &moments) {
             updated = 0;
             updateEnds.clear();
             site.route("GET", "www.ebay.com/itm/" + windowItem, FakeReply::page(windowPage));
             for (int n = 0; n < moments.size(); ++n)
                 QTimer::singleShot(int(moments[n] - 100 * (n + 1) - QDateTime::currentMSecsSinceEpoch()),
                                    Qt::PreciseTimer, [&] {
                                        if (shownItem)
                                            shownItem->updateButton_Action(shownItem->updateButton);
                                    });
         },
         [&] { return updated == snipes || !shownItem; },
         // The page of the refresh again, for the refresh with no bid near.
         [&] {
             QTextStream out(stdout);
             out << "  the Updates ended with:";
             for (auto end = updateEnds.cbegin(); end != updateEnds.cend(); ++end)
                 out << ' ' << end.key() << " x" << end.value();
             out << (shownItem ? "" : " (the window was gone)") << Qt::endl;
             site.route("GET", "www.ebay.com/itm/" + windowItem, FakeReply::page(itemSmall).delay(15));
         },
         {}},
        {QStringLiteral("a watch-list import of 1,000 items across the four moments"),
         [&](const QList<qint64> &) {
             routeWatchList(watchedItems);
             corvane._ManageDownloadWatchlist_Action();
         },
         watchListEnded,
         watchListStop,
         {}},
        {QStringLiteral("watch-list import started 100 ms before each moment"),
         [&](const QList<qint64> &moments) {
             importMoments = moments;
             routeWatchList(shortWatchList);
             for (const qint64 moment : moments)
                 QTimer::singleShot(int(moment - 100 - QDateTime::currentMSecsSinceEpoch()), Qt::PreciseTimer,
                                    [&corvane] { corvane._ManageDownloadWatchlist_Action(); });
         },
         // All four asked for their watch list, and the last window has closed.
         [&] {
             int asked = 0;
             for (const FakeRequest &request : site.requests())
                 asked += request.url.contains("/myb/WatchList") ? 1 : 0;
             return asked == snipes &&
                    (!corvane.aliasDownloadWatchListWindow || corvane.aliasDownloadWatchListWindow->Closed());
         },
         // What of the import reached the site between its command and the bid, moment by moment.
         [&] {
             const QList<FakeRequest> bids = finalBids(site);
             QStringList before;
             for (int n = 0; n < bids.size() && n < importMoments.size(); ++n) {
                 int requests = 0;
                 for (const FakeRequest &request : site.requests()) {
                     const qint64 at = request.wallTime.toMSecsSinceEpoch();
                     const bool imports = request.url.contains("/myb/WatchList") || request.url.contains("/itm//") ||
                                          (request.url.contains("ebay.com/ws/eBayISAPI.dll") &&
                                           !request.url.contains("offer.ebay.com"));
                     requests += imports && at >= importMoments[n] - 100 && at < bids[n].wallTime.toMSecsSinceEpoch();
                 }
                 before << QString::number(requests);
             }
             out << "  the import's requests that reached the site before the bid, each moment: " << before.join(' ')
                 << Qt::endl;
             watchListStop();
         },
         {}},
        {QStringLiteral("Clear All of the tracked auctions 5 ms before each moment, one with a snipe due then"),
         [&](const QList<qint64> &moments) {
             for (int n = 0; n < moments.size(); ++n) {
                 // A second after the moment before: the Clear All of that moment has run by then.
                 const qint64 ready = n == 0 ? moments[n] - 3000 : moments[n - 1] + 1000;
                 QTimer::singleShot(int(std::max<qint64>(0, ready - QDateTime::currentMSecsSinceEpoch())),
                                    Qt::PreciseTimer, [&, n, moments] {
                                        trackAgainWithASnipeDue(site, snipeMoment::textAt(moments[n]));
                                        asked = newWindow<clearAllAuctionsConfirmWindow>();
                                    });
                 QTimer::singleShot(int(moments[n] - 5 - QDateTime::currentMSecsSinceEpoch()), Qt::PreciseTimer,
                                    [&] {
                                        if (asked)
                                            asked->PushButton2_Action(asked->PushButton2);
                                    });
             }
         },
         [&corvane] { return corvane.auctionDB->SqlSelect("select ID from auctions")->RecordCount() == 0; },
         [&corvane] {
             const auto cut = corvane.auctionDB->SqlSelect("select result from completedSnipes where auctionID = ?",
                                                           {item(trackedAuctions - 1)});
             out << "  snipes of the tracked auction cut by Clear All: " << (cut ? cut->RecordCount() : 0)
                 << Qt::endl;
             corvane.auctionDB->SqlExecute("delete from completedSnipes where auctionID = ?",
                                           {item(trackedAuctions - 1)});
             trackAgain();
         },
         {}},
        {QStringLiteral("each snipe's completed row deleted just after its last byte was let go"),
         [&](const QList<qint64> &) {
             showMessagesForReal();
             bidMarks::watch([](const QString &marked, char state) {
                 if (state == 'R')
                     QMetaObject::invokeMethod(
                         qApp, [marked] { deleteCompletedRow(marked); }, Qt::QueuedConnection);
             });
         },
         [] { return true; },
         [&] {
             bidMarks::watch({});
             MessageService::setAlert([](const QString &) {});
             MessageService::setModal(countUpdateEnds);
         },
         {}},
    };
    corvane.auctionDB->SqlExecute("insert into searches (ID, keywords, tracker) values ('1', 'lens', 'N')");
    corvane.aliasMainWindow->loadCompletedSnipes();

    bool ok = true;
    for (const Case &work : cases) {
        if (!work.name.contains(only))
            continue;
        Figures figures;
        for (round = 0; round < rounds; ++round) {
            ok &= runCase(site, work, round, figures);
            site.setFallback(FakeReply::page("", 404));
        }
        print(figures, work.name);
    }

    // The user's work alone, no bid near, as the user waits for it: the export from the click to
    // the file in its place, the refresh and the search from the command to their last status.
    BenchStats alone;
    for (int n = 0; n < 3; ++n) {
        const QString path = files.filePath(QStringLiteral("alone%1.txt").arg(n));
        QElapsedTimer clock;
        clock.start();
        exportLog(path);
        ok &= waitFor([&] { return exported(path); }, 60'000, 1);
        alone.add(double(clock.nsecsElapsed()) / 1e6);
    }
    alone.print(QStringLiteral("Export Log of 50,000 rows, no bid near, from the click to the file in its place"),
                "ms");
    const auto finishing = [](itemDownloadWindow *window) { return window && window->finishTimer->Mode() == 1; };
    cases[3].pages(false);
    QElapsedTimer clock;
    clock.start();
    corvane._ManageUpdateAuctions_Action();
    ok &= waitFor([&] { return finishing(corvane.aliasUpdateWindow); }, 600'000, 1);
    out << "refresh of 1,000 auctions, no bid near, to its last status: " << double(clock.elapsed()) / 1000 << " s"
        << Qt::endl;
    refreshStop();
    cases[4].pages(false);
    clock.start();
    corvane.aliasPerformSearchWindow = newWindow<performSearchWindow>();
    corvane.aliasPerformSearchWindow->startAllSearches();
    ok &= waitFor([&] { return corvane.aliasPerformSearchWindow->finishTimer->Mode() == 1; }, 600'000, 1);
    out << "a search of 100 pages, no bid near, to its last status: " << double(clock.elapsed()) / 1000 << " s"
        << Qt::endl;
    searchStop();
    return ok ? 0 : 1;
}
