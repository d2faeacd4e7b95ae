// How late a final bid leaves after its bid moment, in the program's own configuration: the
// main window open with its lists filled from a long-used database and a long session's log,
// every step logged, the requests going through the system proxy (the fake site is that
// proxy) and the snipe timers on the wall clock. One snipe at a time (20 runs by default),
// then 100 snipes due at the same moment, then ten with the computer's clock set back 90 s while
// their bids are held (the lateness still on the real clock, as the site keeps it), then one
// snipe whose confirmation page comes 50 ms
// and 5 ms before its moment and at it (its final bid written right after the page, on the
// connection that brought it), then ten snipes due a second apart and ten due 100 ms apart: how
// late each bid left, and how long after it its proof (the log row that says it went out) was
// stored. That row is written once the network thread has handed the bid's last byte
// to its TLS connection, which passes it to the kernel a fraction of a millisecond later: a
// proof may stand a little before the byte's write. A bid is safe on record earlier still, from
// its "may stand" mark (bidMarks), written just before its last byte is let go: for one snipe at
// a time and the spaced cases, how long after the last byte the mark or the proof came, whichever
// was first. What a power cut leaves is what was synced: for one snipe at a time, the confirmation
// page cases and the spaced cases it also prints when what makes the next start read the bid "3"
// or its outcome was synced on the disk (the first sync of the marks file that began after the
// bid's mark "about to leave", written and synced a fraction of a second before its moment, or of
// the log after its proof), relative to the last byte: negative when it was on the disk before
// the byte left. The ten due 100 ms apart run once more without the wait after each bid
// (afterFinalBids::setSettleMs(0)), to show what that wait is worth.
//
// Last, the same ten snipes on a slow disk (slowDisk: every fsync and fdatasync of the process
// waits 100 to 300 ms first), due a second and 300 ms apart, with a log of tens of megabytes
// behind them and, a few seconds before the first bid, the log just short of the thousand pages
// at which a commit asks for a checkpoint: a record's commit near a bid crosses it. Then ten
// snipes due three seconds apart on a disk that takes two seconds for every sync, the log again
// just short of its checkpoint. Besides how late the bids left, it prints how long each sync of
// the log and each checkpoint took and whether it ran on the event loop (a checkpoint: from its
// sync of the log to the end of its sync of the database file).
//
// Each final bid's last byte is checked against its last instant on the network thread just
// before its write (socketCallOverrides.cpp); the time from that check to the write's return is
// what a stop of the program or a sleep of the machine could still let out after the auction's
// end.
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
#include "platform/SpecialFolder.h"
#include "platform/Window.h"
#include "slowDisk.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidMarks.h"
#include "sniping/diskTrouble.h"
#include "sniping/snipeMoment.h"
#include "socketWrites.h"
#include "store/auctionDatabase.h"
#include "store/kit/VCursor.h"
#include "store/kit/VDiskThread.h"
#include "ui/main/mainWindow.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QTextStream>
#include <QTimer>
#include <QtEndian>
#include <chrono>
#include <cstdlib>
#include <optional>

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
    const QString steps[] = {
        QStringLiteral("Starting first login step."),   QStringLiteral("Starting second login step."),
        QStringLiteral("Starting first bidding step."), QStringLiteral("Setting last step timer."),
        QStringLiteral("Starting last bidding step."),  QStringLiteral("Completed bidding process.")};
    for (int n = 0; n < 3000; ++n)
        log.AddRow(
            QStringList{item(n / 6), QStringLiteral("Monday, March 4, 2024 10:15:00 AM"), steps[n % 6]});
}

qint64 wallNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// When each item's final bid was marked as one that may stand (bidMarks), on the wall clock; and
// when it was first marked so that a start reads it "3" or its outcome once the mark is on the
// disk (about to leave, let go, or its outcome).
QHash<QString, qint64> markedNs;
QHash<QString, qint64> readableNs;

void watchMarks()
{
    markedNs.clear();
    readableNs.clear();
    slowDisk::watchSyncs();
    bidMarks::watch([](const QString &item, char state) {
        if (state == 'R')
            markedNs.insert(item, wallNs());
        if (state != 'S' && !readableNs.contains(item))
            readableNs.insert(item, wallNs());
    });
}

// When what makes the next start read a bid "3" or its outcome was on the disk, in milliseconds
// after its last byte (negative: before it): the end of the first sync of the marks file that
// began after its mark was written, or of the log after its proof was (proofNs, 0 when not
// timed), whichever came first; none when neither came.
std::optional<double> onDiskAfter(qint64 lastByteNs, qint64 markNs, qint64 proofNs,
                                  const std::vector<slowDisk::Call> &syncs)
{
    qint64 first = 0;
    for (const slowDisk::Call &sync : syncs) {
        const bool mark = markNs > 0 && sync.file == slowDisk::File::marks && sync.startNs >= markNs;
        const bool proof = proofNs > 0 && sync.file == slowDisk::File::log && sync.startNs >= proofNs;
        if ((mark || proof) && (first == 0 || sync.endNs < first))
            first = sync.endNs;
    }
    return first == 0 ? std::nullopt : std::optional<double>(double(first - lastByteNs) / 1e6);
}

// Stops watching the marks and the syncs; what makes one snipe's bid readable as placed was on
// the disk this long after `lastByteNs`, added to `onDisk`, or counted as never.
void addOnDisk(const QString &item, qint64 lastByteNs, BenchStats &onDisk, int &never)
{
    bidMarks::watch({});
    const std::optional<double> after =
        onDiskAfter(lastByteNs, readableNs.value(item), 0, slowDisk::syncsWatched());
    if (after)
        onDisk.add(*after);
    else
        ++never;
}

struct Lateness {
    BenchStats wire;   // last byte handed to the kernel
    BenchStats check;  // from the last check of the last byte against its instant to its write's return
    BenchStats site;   // whole request read by the site
    BenchStats safe;   // from the last byte to the bid's mark, with one snipe at a time
    BenchStats onDisk; // from the last byte to its mark synced on the disk, one snipe at a time
    int neverOnDisk = 0;
    int early = 0;
    // Final bids the site did not get, or connections written at the moment that carried none.
    int unmatched = 0;
};

// The writes of final bids' last bytes, checked against their last instants: from the check to
// the write's return, in microseconds.
void addChecks(const std::vector<socketWrites::Write> &writes, Lateness &lateness)
{
    for (const socketWrites::Write &write : writes) {
        if (write.checkToWriteNs >= 0)
            lateness.check.add(double(write.checkToWriteNs) / 1e3);
    }
}

// Schedules `count` snipes due `aheadSeconds` from now, waits for their final bids and adds how
// late each left and reached the site, in milliseconds; false when some never arrived.
bool run(FakeSite &site, int count, int aheadSeconds, Lateness &lateness,
         const std::function<void()> &beforeMoment = {})
{
    app &a = getApp();
    site.clearRequests();
    const QString moment = QString::number(Date().TotalSeconds() + aheadSeconds) + ".0";
    const qint64 dueMs = snipeMoment::instantMs(moment);
    for (int n = 0; n < count; ++n)
        addPendingSnipe(site, *a.auctionDB, QString::number(300000000000LL + n), moment);
    a.loadSnipeBids();
    watchMarks();
    socketWrites::watch(site.port());
    const auto finals = [&] { return finalBids(site); };
    // Nothing of the benchmark's own runs near the moment.
    if (beforeMoment) {
        runUntil(dueMs - 300);
        beforeMoment();
    }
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
    addChecks(writes, lateness);
    if (count == 1 && lastBytes.size() == 1 && markedNs.size() == 1) {
        lateness.safe.add(double(markedNs.begin().value() - lastBytes.front().wallNs) / 1e6);
        // Its outcome's mark and sync come after the answer: wait for them too.
        waitFor([&] { return a.liveSnipeCount() == 0; }, 20000);
        addOnDisk(markedNs.begin().key(), lastBytes.front().wallNs, lateness.onDisk, lateness.neverOnDisk);
    }
    bidMarks::watch({});
    slowDisk::syncsWatched();
    const QList<FakeRequest> arrived = finals();
    lateness.unmatched += std::abs(count - int(lastBytes.size())) + (count - int(arrived.size()));
    for (const FakeRequest &request : arrived)
        lateness.site.add(double(request.wallTime.toMSecsSinceEpoch() - dueMs));
    // Let the replies be read and the slots freed before the next run.
    waitFor([&] { return a.liveSnipeCount() == 0; }, 20000);
    return all;
}

// What the process holds now: its threads (each access manager has a network thread of its
// own) and its resident memory.
QString threadsAndMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    QStringList found;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("Threads:") || line.startsWith("VmRSS:"))
            found << QString::fromLatin1(line.simplified());
    }
    return found.join(QStringLiteral(", "));
}

// One snipe whose road is held at its sign-in until shortly before its bid moment, and whose
// confirmation page comes `offsetMs` from that moment (negative: before it), 40 ms after its
// request, on the kept-alive connection that its final bid then rides: the final bid goes out
// but for its last byte as soon as the page is in, a few milliseconds before the moment or,
// from the moment on, at once and whole.
bool runConfirmedAt(FakeSite &site, int offsetMs, int serial, Lateness &lateness, BenchStats &pageAt)
{
    constexpr int answerMs = 40;
    app &a = getApp();
    site.clearRequests();
    const QString moment = QString::number(Date().TotalSeconds() + 4) + ".0";
    const qint64 dueMs = snipeMoment::instantMs(moment);
    const QString item = QString::number(310000000000LL + serial);
    addPendingSnipe(site, *a.auctionDB, item, moment);
    const QString gate = QStringLiteral("signed in %1").arg(serial);
    site.route("POST", "signin.ebay.com/ws/eBayISAPI.dll",
               FakeReply::page("<html>Welcome</html>").header("Set-Cookie", "n=N1; path=/").waitFor(gate));
    site.route("POST", "offer.ebay.com/ws/eBayISAPI.dll?MakeBid&fromPage=2047675&item=" + item + "&fb=2",
               FakeReply::page(confirmationPage()).header("Set-Cookie", "ebay=E1; path=/").delay(answerMs));
    a.loadSnipeBids();
    watchMarks();
    socketWrites::watch(site.port());
    QTimer open;
    open.setSingleShot(true);
    open.setTimerType(Qt::PreciseTimer);
    QObject::connect(&open, &QTimer::timeout, [&] { site.openGate(gate); });
    // The first bid step's request reaches the site a few milliseconds after the sign-in's answer.
    open.start(int(dueMs + offsetMs - answerMs - 8 - QDateTime::currentMSecsSinceEpoch()));
    runUntil(dueMs + 500);
    const bool arrived = waitFor([&] { return finalBids(site).size() == 1; }, 30'000);
    const std::vector<socketWrites::Write> writes = socketWrites::stop();
    addChecks(writes, lateness);
    routeSnipeSteps(site);
    const qint64 dueNs = dueMs * 1'000'000;
    for (const FakeRequest &request : site.requests()) {
        if (request.hostPath.contains("&item=" + item))
            pageAt.add(double(request.wallTime.toMSecsSinceEpoch() + answerMs - dueMs));
    }
    const auto lastBytes = socketWrites::lastPerConnection(writes, dueNs + qint64(offsetMs) * 1'000'000);
    // Only the connection that carried the final bid is written to from the page's arrival on.
    if (lastBytes.size() == 1)
        lateness.wire.add(double(lastBytes.front().wallNs - dueNs) / 1e6);
    else
        ++lateness.unmatched;
    waitFor([&] { return a.liveSnipeCount() == 0; }, 20000);
    if (lastBytes.size() == 1)
        addOnDisk(item, lastBytes.front().wallNs, lateness.onDisk, lateness.neverOnDisk);
    bidMarks::watch({});
    slowDisk::syncsWatched();
    for (const FakeRequest &request : finalBids(site)) {
        lateness.early += request.wallTime.toMSecsSinceEpoch() < dueMs ? 1 : 0;
        lateness.site.add(double(request.wallTime.toMSecsSinceEpoch() - dueMs));
    }
    waitFor([&] { return a.liveSnipeCount() == 0; }, 20000);
    return arrived;
}

struct Spaced {
    BenchStats wire;   // each final bid's last byte after its own moment
    BenchStats proof;  // from that byte to the write of its proof
    BenchStats safe;   // from that byte to its mark or its proof, whichever came first
    BenchStats onDisk; // from that byte to its mark or its proof synced on the disk
    int neverOnDisk = 0;
    int early = 0;
    int unmatched = 0;
};

// Schedules `count` snipes due `spacingMs` apart, on items from `firstItem` on, and measures
// each; `beforeBids` runs 6 s before the first bid, after every sign-in. Stored moments are whole
// seconds: a spacing of whole seconds is kept as it is, and snipes closer than a second are due a
// second apart on the program's clocks (wall and boot), moved on by the rest of the second halfway
// between two bids: the event loop meets a bid every `spacingMs`, as it would snipes due that close.
bool runSpaced(FakeSite &site, int count, int spacingMs, qint64 firstItem, Spaced &result,
               const std::function<void()> &beforeBids = {})
{
    app &a = getApp();
    site.clearRequests();
    const qint64 first = Date().TotalSeconds() + 40;
    const int secondsApart = std::max(1, spacingMs / 1000);
    QHash<QString, int> order;
    for (int n = 0; n < count; ++n) {
        const QString item = QString::number(firstItem + n);
        order.insert(item, n);
        addPendingSnipe(site, *a.auctionDB, item, QString::number(first + qint64(n) * secondsApart) + ".0");
    }
    const qint64 firstDueMs = snipeMoment::instantMs(QString::number(first) + ".0") - Clock::testOffset();
    QList<qint64> dueNs;
    for (int n = 0; n < count; ++n)
        dueNs << (firstDueMs + qint64(n) * spacingMs) * 1'000'000;
    QHash<qint64, qint64> writtenNs; // snipe log rows: rowid, when written
    a.auctionDB->WatchWrites([&](const char *table, qint64 rowid) {
        if (qstrcmp(table, "snipeLogData") == 0)
            writtenNs.insert(rowid, wallNs());
    });
    a.loadSnipeBids();
    watchMarks();
    socketWrites::watch(site.port());
    QList<QTimer *> jumps;
    for (int n = 0; n + 1 < count && spacingMs < 1000; ++n) {
        auto *jump = new QTimer;
        jump->setSingleShot(true);
        jump->setTimerType(Qt::PreciseTimer);
        QObject::connect(jump, &QTimer::timeout, [spacingMs] { Clock::passTime(1000 - spacingMs); });
        jump->start(int(dueNs[n] / 1'000'000 + spacingMs / 2 - QDateTime::currentMSecsSinceEpoch()));
        jumps << jump;
    }
    QTimer prepare;
    if (beforeBids) {
        prepare.setSingleShot(true);
        QObject::connect(&prepare, &QTimer::timeout, beforeBids);
        prepare.start(int(dueNs.first() / 1'000'000 - 6000 - QDateTime::currentMSecsSinceEpoch()));
    }
    runUntil(dueNs.last() / 1'000'000 + 500);
    const bool all = waitFor([&] { return finalBids(site).size() == count; }, 30'000);
    const auto lastBytes =
        socketWrites::lastPerConnection(socketWrites::stop(), dueNs.first() - 1'000'000'000);
    // Bids that never left, or connections written at a moment that carried none.
    result.unmatched += std::abs(count - int(lastBytes.size()));
    waitFor([&] { return a.liveSnipeCount() == 0; }, 20000);
    // The syncs the last records asked for, however slow the disk.
    waitFor([] { return false; }, int(2 * a.auctionDB->RecentSyncMs() + 500));
    a.auctionDB->WatchWrites({});
    bidMarks::watch({});
    const std::vector<slowDisk::Call> syncs = slowDisk::syncsWatched();
    qDeleteAll(jumps);
    Clock::clearTestOffset();
    // Bids leave in the order they are due, each well before the next: the n-th last byte is
    // bid n's. With bids missing, a last byte is the latest one's due before it.
    QList<qint64> leftNs(count, -1);
    for (size_t w = 0; w < lastBytes.size(); ++w) {
        int n = int(w);
        if (int(lastBytes.size()) != count) {
            n = count - 1;
            while (n > 0 && dueNs[n] > lastBytes[w].wallNs)
                --n;
        }
        if (n < count)
            leftNs[n] = lastBytes[w].wallNs;
    }
    for (int n = 0; n < count; ++n) {
        if (leftNs[n] < 0)
            continue;
        result.early += leftNs[n] < dueNs[n] ? 1 : 0;
        result.wire.add(double(leftNs[n] - dueNs[n]) / 1e6);
    }
    const Ref<VCursor> proofs = a.auctionDB->SqlSelect(
        "select rowid, currentSnipeID from snipeLogData where description = 'Starting last bidding step.'");
    int found = 0;
    for (bool row = proofs && proofs->RecordCount() > 0; row; row = proofs->NextRecord()) {
        const qint64 rowid = proofs->Field("rowid")->GetString().toLongLong();
        const auto n = order.find(proofs->Field("currentSnipeID")->GetString());
        if (n == order.end() || !writtenNs.contains(rowid) || leftNs[*n] < 0)
            continue;
        result.proof.add(double(writtenNs[rowid] - leftNs[*n]) / 1e6);
        const QString item = proofs->Field("currentSnipeID")->GetString();
        result.safe.add(
            double(std::min(writtenNs[rowid], markedNs.value(item, writtenNs[rowid])) - leftNs[*n]) / 1e6);
        if (const std::optional<double> after =
                onDiskAfter(leftNs[*n], readableNs.value(item), writtenNs[rowid], syncs))
            result.onDisk.add(*after);
        else
            ++result.neverOnDisk;
        ++found;
    }
    result.unmatched += count - found;
    return all;
}

// The write-ahead log beside the program's database.
QString logFile()
{
    const FolderItem database =
        SpecialFolder::Documents().Child(QStringLiteral("Corvane")).Child(QStringLiteral("auctions.vdb"));
    return database.NativePath() + QStringLiteral("-wal");
}

// The frames of the log as it stands: those after its header that carry the header's salts (a
// log started again writes over its beginning and leaves older frames behind).
int logFrames()
{
    QFile file(logFile());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(32);
    if (header.size() < 32)
        return 0;
    const qint64 pageSize = qFromBigEndian<quint32>(header.constData() + 8);
    int frames = 0;
    while (file.seek(32 + frames * (24 + pageSize))) {
        const QByteArray frame = file.read(24);
        if (frame.size() < 24 || frame.mid(8, 8) != header.mid(16, 8))
            break;
        ++frames;
    }
    return frames;
}

// Rows that fill a page each, in a table of the benchmark's own that the program never reads.
void addBallast(auctionDatabase &db, int rows)
{
    db.SqlExecute("create table if not exists ballast (filler text)");
    db.Transaction([&] {
        for (int n = 0; n < rows; ++n)
            db.SqlExecute("insert into ballast values (?)", {QString(3900, QChar(u'a' + n % 26))});
        return true;
    });
}

// A commit that leaves this many frames in the log asks for a checkpoint.
constexpr int checkpointFrames = 1000;

// Checkpoints the kit's thread has finished, whole or not, as the database tells of them; those
// logNearCheckpoint made; when the database last told of a sync or checkpoint.
int checkpointsDone = 0;
int checkpointsPreparing = 0;
qint64 lastDiskReportMs = 0;

// The log copied into the file, started again, then filled to a few frames short of the
// checkpoint: the records of the first bids cross it.
void logNearCheckpoint()
{
    const slowDisk::Unnoted preparing;
    auctionDatabase &db = *getApp().auctionDB;
    // A copy starts on a request made after a commit; the commit after a whole copy starts the
    // log again.
    for (int tries = 0; tries < 5 && logFrames() > 100; ++tries) {
        addBallast(db, 1);
        const int before = checkpointsDone;
        db.Flush();
        waitFor([&] { return checkpointsDone > before; }, 30'000);
        checkpointsPreparing += checkpointsDone - before;
        addBallast(db, 1);
    }
    const int target = checkpointFrames - 4;
    addBallast(db, std::max(0, target - 10 - logFrames()));
    while (logFrames() < target)
        addBallast(db, 1);
}

struct DiskTimes {
    BenchStats logSyncs[2]; // [0] on the event loop, [1] on another thread
    BenchStats checkpoints[2];
};

// A sync of the database file ends a checkpoint, which began with its thread's last sync of the
// log; every other sync of the log stands alone. SQLite syncs the file only when a checkpoint
// copied the log to its end: one that commits outran copies and syncs only the log here.
DiskTimes diskTimes(const std::vector<slowDisk::Call> &calls)
{
    DiskTimes times;
    QHash<int, const slowDisk::Call *> lastLogSync;
    const auto ms = [](qint64 ns) { return double(ns) / 1e6; };
    for (const slowDisk::Call &call : calls) {
        const int where = call.eventLoop ? 0 : 1;
        if (call.file == slowDisk::File::log) {
            if (const slowDisk::Call *alone = lastLogSync.value(call.thread))
                times.logSyncs[where].add(ms(alone->endNs - alone->startNs));
            lastLogSync.insert(call.thread, &call);
        } else if (call.file == slowDisk::File::database) {
            const slowDisk::Call *began = lastLogSync.take(call.thread);
            times.checkpoints[where].add(ms(call.endNs - (began ? began->startNs : call.startNs)));
        }
    }
    for (const slowDisk::Call *alone : std::as_const(lastLogSync))
        times.logSyncs[alone->eventLoop ? 0 : 1].add(ms(alone->endNs - alone->startNs));
    return times;
}

// How long each sync of the log and each checkpoint took, by thread; false when no sync came.
bool printDiskTimes(const std::vector<slowDisk::Call> &calls, const QString &what)
{
    const DiskTimes times = diskTimes(calls);
    for (const int where : {0, 1}) {
        const QString thread =
            where == 0 ? QStringLiteral("on the event loop") : QStringLiteral("on another thread");
        times.logSyncs[where].print(QStringLiteral("  %1: sync of the log %2").arg(what, thread),
                                    QStringLiteral("ms"));
        times.checkpoints[where].print(QStringLiteral("  %1: checkpoint %2").arg(what, thread),
                                       QStringLiteral("ms"));
    }
    return !calls.empty();
}

void printSpaced(const Spaced &spaced, const QString &what)
{
    spaced.wire.print(QStringLiteral("final bid's last byte written after its moment, ") + what,
                      QStringLiteral("ms"));
    spaced.proof.print(QStringLiteral("  its proof stored after its last byte, ") + what,
                       QStringLiteral("ms"));
    spaced.safe.print(QStringLiteral("  safe on record after its last byte (mark or proof), ") + what,
                      QStringLiteral("ms"));
    spaced.onDisk.print(QStringLiteral("  synced on the disk after its last byte (mark or proof), ") + what,
                        QStringLiteral("ms"));
    QTextStream(stdout) << "  never synced: " << spaced.neverOnDisk << "; early: " << spaced.early
                        << "; unmatched: " << spaced.unmatched << Qt::endl;
}

void print(const Lateness &lateness, const QString &what)
{
    lateness.wire.print(QStringLiteral("final bid's last byte written after its moment, ") + what,
                        QStringLiteral("ms"));
    lateness.site.print(QStringLiteral("  (read by the site after its moment, ") + what + u')',
                        QStringLiteral("ms"));
    // What a stop of the program or a sleep of the machine could still let out late.
    if (!lateness.check.samples.empty())
        lateness.check.print(
            QStringLiteral("  from the last check against its last instant to its write's return, ") + what,
            QStringLiteral("us"));
    // Timed for one snipe at a time: the writes of many at once are not told apart by item.
    if (!lateness.safe.samples.empty())
        lateness.safe.print(QStringLiteral("  safe on record after its last byte (its mark), ") + what,
                            QStringLiteral("ms"));
    if (!lateness.onDisk.samples.empty() || lateness.neverOnDisk > 0) {
        lateness.onDisk.print(QStringLiteral("  synced on the disk after its last byte (its mark), ") + what,
                              QStringLiteral("ms"));
        QTextStream(stdout) << "  never synced: " << lateness.neverOnDisk << Qt::endl;
    }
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
    corvane.auctionDB->WatchDisk([](const VDiskReport &report) {
        checkpointsDone += report.checkpoint ? 1 : 0;
        lastDiskReportMs = QDateTime::currentMSecsSinceEpoch();
        diskTrouble::told(report);
    });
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
    QString cost;
    ok = ok && run(site, 100, 15, hundred, [&] { cost = threadsAndMemory(); });
    print(hundred, QStringLiteral("100 snipes at one moment"));
    out << "  300 ms before their moment: " << cost << Qt::endl;
    // The computer's clock set back while the bids are held; the site's clock (the real one, on
    // which these figures are taken) runs on.
    Lateness setBack;
    ok = ok && run(site, 10, 6, setBack, [] { Clock::setTestNow(Clock::now().addSecs(-90)); });
    Clock::clearTestOffset();
    print(setBack,
          QStringLiteral("10 snipes, the computer's clock set back 90 s 300 ms before their moment"));
    int early = one.early + hundred.early + setBack.early;
    int unmatched = one.unmatched + hundred.unmatched + setBack.unmatched;
    out << "final bids written: " << hundred.wire.samples.size() << " of 100; early: " << early
        << "; unmatched: " << unmatched << Qt::endl;

    // The confirmation page just before the moment, and at it: the final bid's last byte, or all
    // of it, written right after the rest on a kept-alive connection.
    int serial = 0;
    for (const int offsetMs : {-50, -5, 0}) {
        Lateness confirmed;
        BenchStats pageAt;
        for (int n = 0; n < std::max(1, runs / 2) && ok; ++n)
            ok = runConfirmedAt(site, offsetMs, serial++, confirmed, pageAt);
        print(confirmed,
              QStringLiteral("1 snipe, its confirmation page %1 ms from its moment").arg(offsetMs));
        pageAt.print(QStringLiteral("  its confirmation page came after its moment"), QStringLiteral("ms"));
        early += confirmed.early;
        unmatched += confirmed.unmatched;
    }

    for (const int spacingMs : {1000, 100}) {
        Spaced spaced;
        ok = ok && runSpaced(site, 10, spacingMs, 400000000000LL + spacingMs * 100, spaced);
        printSpaced(spaced, QStringLiteral("10 snipes due %1 ms apart").arg(spacingMs));
        early += spaced.early;
        unmatched += spaced.unmatched;
    }
    // What the wait after each bid is worth: the same without it, work let loose on the loop as
    // soon as Qt reports a bid all on its connection.
    {
        afterFinalBids::setSettleMs(0);
        Spaced spaced;
        ok = ok && runSpaced(site, 10, 100, 450000000000LL, spaced);
        printSpaced(spaced, QStringLiteral("10 snipes due 100 ms apart, no wait after each bid"));
        afterFinalBids::setSettleMs(afterFinalBids::usualSettleMs);
    }

    // The slow disk, a log of 32 MB written in one transaction and one near its checkpoint.
    const int callsBefore = slowDisk::callsSeen();
    BenchStats syncedMb; // the log's size at each sync the database tells of
    corvane.auctionDB->WatchSyncs([&](const QString &, qint64 bytes) { syncedMb.add(double(bytes) / 1e6); });
    slowDisk::start(100, 300);
    {
        const slowDisk::Unnoted preparing;
        addBallast(*corvane.auctionDB, 8000);
    }
    for (const int spacingMs : {1000, 300}) {
        Spaced spaced;
        ok =
            ok && runSpaced(site, 10, spacingMs, 500000000000LL + spacingMs * 100, spaced, logNearCheckpoint);
        printSpaced(spaced, QStringLiteral("slow disk, 10 snipes due %1 ms apart").arg(spacingMs));
        early += spaced.early;
        unmatched += spaced.unmatched;
    }
    ok = printDiskTimes(slowDisk::stop(), QStringLiteral("slow disk")) && ok;
    corvane.auctionDB->WatchSyncs({});
    syncedMb.print(QStringLiteral("  slow disk: the log's size at each sync the database told of"),
                   QStringLiteral(" MB"));

    // A disk that takes two seconds for every sync (a USB stick, a network home folder), snipes
    // three seconds apart: a sync after each bid lasts until close to the next, and the records of
    // the first bids fill the log (made ready on a disk that is quick for that moment).
    slowDisk::start(2000, 2000);
    const int checkpointsBefore = checkpointsDone - checkpointsPreparing;
    {
        Spaced spaced;
        ok = ok && runSpaced(site, 10, 3000, 600000000000LL, spaced, [] {
                 const slowDisk::Unslowed preparing;
                 logNearCheckpoint();
             });
        printSpaced(spaced, QStringLiteral("2 s per sync, 10 snipes due 3 s apart"));
        early += spaced.early;
        unmatched += spaced.unmatched;
    }
    // The syncs and checkpoint the last bids asked for (one checkpoint takes two syncs) end before
    // the figures are taken.
    waitFor([] { return QDateTime::currentMSecsSinceEpoch() - lastDiskReportMs > 5000; }, 30'000);
    ok = printDiskTimes(slowDisk::stop(), QStringLiteral("2 s per sync")) && ok;
    out << "  2 s per sync: checkpoints the database told of, with the bids: "
        << checkpointsDone - checkpointsPreparing - checkpointsBefore << Qt::endl;
    // SQLite's calls must have reached the slow disk, or it measured nothing.
    if (slowDisk::callsSeen() == callsBefore) {
        out << "no fsync or fdatasync reached the slow disk" << Qt::endl;
        ok = false;
    }
    return ok && early == 0 && unmatched == 0 ? 0 : 1;
}
