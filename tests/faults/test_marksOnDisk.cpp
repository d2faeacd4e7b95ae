// The marks of the snipes beside the database, as the next start finds them: after a power cut,
// the profile as the disk holds it (each file as its last completed sync left it); after a kill
// of the program alone, as it was written. From the instant a final bid's last byte may leave,
// the disk holds what makes the next start read the bid "3" or its outcome, the first snipe of a
// run too; before its bid is about to leave, and after a kill, the start reads the snipe exactly.
// The file is kept while the program runs: one that cannot be written is told, one removed is
// made again, and places that hold no snipe are free.
#include "WindowDriver.h"
#include "diskSyncs.h"
#include "listCells.h"
#include "programTest.h"
#include "snipeFixture.h"

#include "core/app.h"
#include "platform/HTTPSocket.h"
#include "platform/ListBox.h"
#include "platform/Numbers.h"
#include "platform/PushButton.h"
#include "platform/TabPanel.h"
#include "sniping/bidMarks.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/interruptedSnipes.h"
#include "sniping/runningBidGroups.h"
#include "sniping/snipeMoment.h"
#include "sniping/winnerTimer.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <optional>

namespace
{

const QString item = QStringLiteral("170000000001");
const QString second = QStringLiteral("170000000002");
// Another boot of the computer than this one: the start after a power cut.
const QByteArray newBoot = "6c1e5d1a-0b7e-4f59-9c1d-000000000001";
const QString cannotKnow = QStringLiteral(
    "Bidding process interrupted: the computer stopped just as the final bid was about to leave. Corvane "
    "cannot know whether eBay received it.");

using profile = QHash<QString, QByteArray>;

QString databaseFile()
{
    return getApp().auctionDB->FilePath();
}

QString marksFile()
{
    return bidMarks::fileOf(databaseFile());
}

// The profile's files as they stand: what a kill of the program leaves.
profile asWritten()
{
    profile files;
    for (const char *suffix : {"", "-wal", "-marks"}) {
        QFile file(databaseFile() + QLatin1String(suffix));
        if (file.open(QIODevice::ReadOnly))
            files.insert(QFileInfo(file).fileName(), file.readAll());
    }
    return files;
}

// What the next start stores, on `files` put in place of the profile, after the program alone
// was killed or, with `powerCut`, after the computer itself stopped: the completed rows, the
// pending rows left (each of which that start would store as missed, "8", with its "(115)"), and
// the log.
struct started {
    QList<QStringList> completed;
    QList<QStringList> pending;
    QStringList log;
};

started startOn(const profile &files, bool powerCut)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("auctions.vdb"));
    for (const char *suffix : {"", "-wal", "-marks"}) {
        QFile file(copy + QLatin1String(suffix));
        const QString name = QStringLiteral("auctions.vdb") + QLatin1String(suffix);
        if (files.contains(name) && file.open(QIODevice::WriteOnly))
            file.write(files.value(name));
    }
    const auto next = makeRef<auctionDatabase>(0);
    if (!next->Open(copy))
        return {};
    app &a = getApp();
    const Ref<auctionDatabase> live = std::exchange(a.auctionDB, next);
    bidMarks::pretendBoot(powerCut ? newBoot : QByteArray());
    resolveInterruptedSnipes();
    bidMarks::pretendBoot({});
    a.auctionDB = live;
    started found{selectRows(*next, "select auctionID, result from completedSnipes order by auctionID"),
                  selectRows(*next, "select auctionID from pendingSnipes order by auctionID"),
                  {}};
    for (const QStringList &row : selectRows(*next, "select description from snipeLogData"))
        found.log << row.first();
    return found;
}

// A copy of the database as the user would take one: the file and its log, without the marks.
profile copyOfTheDatabase()
{
    profile files = asWritten();
    files.remove(QStringLiteral("auctions.vdb-marks"));
    return files;
}

// After a quit: `copy` put in place of the database at `file`, its log and index gone with it,
// the marks file left as the run left it.
bool putBack(const profile &copy, const QString &file)
{
    for (const char *suffix : {"", "-wal", "-shm"}) {
        if (QFile::exists(file + QLatin1String(suffix)) && !QFile::remove(file + QLatin1String(suffix)))
            return false;
    }
    for (auto each = copy.begin(); each != copy.end(); ++each) {
        QFile into(QFileInfo(file).dir().filePath(each.key()));
        if (!into.open(QIODevice::WriteOnly) || into.write(each.value()) != each.value().size())
            return false;
    }
    return true;
}

// A place of the marks file as the program writes it: the item's snipe at `endingTime`, in
// `state`, with the database said to hold that outcome when `stored`.
QByteArray placeOf(const QString &marked, const QString &endingTime, char state, bool stored)
{
    QByteArray place(128, '\0');
    place.replace(0, 4, "CVM1");
    place[4] = state;
    place[5] = stored ? 'D' : '\0';
    place.replace(8, marked.size(), marked.toLatin1());
    place.replace(32, endingTime.size(), endingTime.toLatin1());
    place.replace(56, endingTime.size(), endingTime.toLatin1());
    return place;
}

// The marks file written whole, each place as `placeAt` makes it, while the program has it closed.
bool writeMarks(const std::function<QByteArray(int)> &placeAt)
{
    bidMarks::close();
    QFile file(marksFile());
    bool written = file.open(QIODevice::WriteOnly);
    for (int at = 0; written && at < 1024; ++at)
        written = file.write(placeAt(at)) == 128;
    file.close();
    bidMarks::open();
    return written;
}

// Whether the marks file was synced since the last look; the syncs made meanwhile added to `seen`.
bool marksSynced(QList<diskSyncs::Sync> &seen)
{
    const QString file = QFileInfo(marksFile()).canonicalFilePath();
    const QList<diskSyncs::Sync> syncs = diskSyncs::taken();
    seen += syncs;
    return std::any_of(syncs.begin(), syncs.end(),
                       [&](const diskSyncs::Sync &sync) { return sync.file == file; });
}

// The state of the item's mark as written in the marks file; 0 when it has none.
char stateWritten(const QString &marked)
{
    for (const bidMarks::mark &each : bidMarks::left(databaseFile())) {
        if (each.item == marked)
            return each.state;
    }
    return 0;
}

// Whether the disk holds the marks file as it was written: a sync that began before the last mark
// was written (one of an earlier snipe's records, say) leaves it short of that mark.
bool marksOnTheDisk(const diskSyncs::diskImage &disk)
{
    QFile file(marksFile());
    return file.open(QIODevice::ReadOnly) && disk.files().value(QFileInfo(file).fileName()) == file.readAll();
}

} // namespace

class test_marksOnDisk : public snipeTest
{
    Q_OBJECT

    int groupsMade = 0;

  private:
    // Snipes of `items`, due a second apart from a minute on, their final bids answered "2",
    // stored on the disk as a profile is before its run; the live snipes.
    QList<Ref<biddingClass>> snipesOnTheDisk(const QStringList &items)
    {
        for (int n = 0; n < items.size(); ++n) {
            corvane->routeRoad(items[n], "1", "you're the high bidder");
            corvane->addPendingSnipe(items[n], snipeFixture::momentIn(60 + n));
        }
        if (!getApp().auctionDB->SyncHere())
            return {};
        getApp().loadSnipeBids();
        QList<Ref<biddingClass>> snipes;
        for (const QString &each : items)
            snipes << liveSnipeOf(getApp(), each);
        return snipes.contains(nullptr) ? QList<Ref<biddingClass>>() : snipes;
    }

    // Moves the clock on to `snipe`'s start, waits for its final bid to be ready, then on to
    // `beforeMs` before its moment, giving the kit's thread the time a real clock would to sync
    // what was asked for meanwhile: false unless the `disk` then holds the marks file as written,
    // its "about to leave" mark too once that is due, and the log synced with it.
    static bool readyUpTo(const Ref<biddingClass> &snipe, qint64 beforeMs, const diskSyncs::diskImage &disk)
    {
        const qint64 moment = snipe->bidInstantMs();
        snipeFixture::moveClockTo(moment - snipeMoment::signInLeadMs);
        if (!FakeSite::waitUntil([&] { return snipe->action == bidStep::finalReply; }))
            return false;
        snipeFixture::moveClockTo(moment - beforeMs);
        // Once the mark is written, the sync it asked for comes however busy the machine is; a
        // sync of an earlier snipe's records that began before it leaves the disk short of it.
        const bool markedAhead = beforeMs <= bidMarks::aboutToLeaveAheadMs();
        return FakeSite::waitUntil([&] {
            return (!markedAhead || stateWritten(snipe->currentSnipeID) == 'P') && marksOnTheDisk(disk);
        });
    }

  private slots:
    void init() { initOnStoppedClock(); }

    // Cut the instant the final bid's last byte may leave (its "let go" mark is written just
    // before): the first snipe of a run, whose records only its own syncs carry, and a later one,
    // after a power cut or a kill of the program alone. The "about to leave" mark and its sync
    // are what the disk holds by then; the next start reads the bid "3" and leaves no pending row
    // to be stored as missed.
    void lastByteFindsTheBidOnTheDisk_data()
    {
        QTest::addColumn<bool>("laterSnipe");
        QTest::addColumn<bool>("powerCut");
        QTest::newRow("first snipe of a run, power cut") << false << true;
        QTest::newRow("first snipe of a run, killed") << false << false;
        QTest::newRow("later snipe of a run, power cut") << true << true;
        QTest::newRow("later snipe of a run, killed") << true << false;
    }

    void lastByteFindsTheBidOnTheDisk()
    {
        QFETCH(bool, laterSnipe);
        QFETCH(bool, powerCut);
        const requestTimeouts timeouts(patient, patient);
        const QString cut = laterSnipe ? second : item;
        const QList<Ref<biddingClass>> snipes =
            snipesOnTheDisk(laterSnipe ? QStringList{item, second} : QStringList{item});
        QVERIFY(!snipes.isEmpty());
        const diskSyncs::diskImage disk(QFileInfo(databaseFile()).path());
        if (laterSnipe)
            QCOMPARE(corvane->runSnipe(item), QString("2"));
        // Nothing after the last byte decides: the site never answers.
        corvane->setReply(snipeFixture::finalBid, cut, FakeReply::hang());
        std::optional<profile> left;
        bidMarks::watch([&](const QString &marked, char state) {
            if (marked == cut && state == 'R' && !left)
                left = powerCut ? disk.files() : asWritten();
        });
        const auto unwatch = qScopeGuard([] { bidMarks::watch({}); });
        QVERIFY(readyUpTo(snipes.last(), 100, disk));
        snipeFixture::moveClockTo(snipes.last()->bidInstantMs());
        QVERIFY(FakeSite::waitUntil([&] { return left.has_value(); }));

        const started next = startOn(*left, powerCut);
        QVERIFY2(next.completed.contains(QStringList{cut, "3"}), qPrintable(next.log.join(" | ")));
        QVERIFY(!next.pending.contains(QStringList{cut}));
    }

    // Cut before the bid is about to leave, or after it was marked so but before its moment: a
    // start after a kill of the program alone, or after a power cut not yet that close to the
    // moment, reads the snipe exactly (its bid never left: "9", its start synced, so no "8" and
    // no "(115)"); only after a power cut once it was about to leave does it read "may stand",
    // and says that it cannot know.
    void aboutToLeaveReadsExactlyUnlessTheComputerStopped_data()
    {
        QTest::addColumn<bool>("markedAhead");
        QTest::addColumn<bool>("powerCut");
        QTest::addColumn<QString>("read");
        QTest::newRow("power cut before it is about to leave") << false << true << "9";
        QTest::newRow("killed before it is about to leave") << false << false << "9";
        QTest::newRow("killed once it is about to leave") << true << false << "9";
        QTest::newRow("power cut once it is about to leave") << true << true << "3";
    }

    void aboutToLeaveReadsExactlyUnlessTheComputerStopped()
    {
        QFETCH(bool, markedAhead);
        QFETCH(bool, powerCut);
        QFETCH(QString, read);
        const requestTimeouts timeouts(patient, patient);
        const QList<Ref<biddingClass>> snipes = snipesOnTheDisk({item});
        QVERIFY(!snipes.isEmpty());
        const diskSyncs::diskImage disk(QFileInfo(databaseFile()).path());
        const qint64 ahead = bidMarks::aboutToLeaveAheadMs();
        QVERIFY(readyUpTo(snipes.first(), markedAhead ? ahead / 2 : ahead + 200, disk));
        // The snipe's timers due by this moment have run: a mark written too early is written now.
        snipeFixture::runFor(100);
        const started next = startOn(powerCut ? disk.files() : asWritten(), powerCut);
        QCOMPARE(next.completed, (QList<QStringList>{{item, read}}));
        QCOMPARE(next.pending, QList<QStringList>());
        QVERIFY2(next.log.contains(cannotKnow) == (read == "3"), qPrintable(next.log.join(" | ")));
        // Marked about to leave no earlier than that.
        QCOMPARE(stateWritten(item), markedAhead ? 'P' : 'S');
    }

    // The "about to leave" mark is synced on the kit's thread, never on the loop that releases
    // the bids: with that sync held, the bid leaves at its moment all the same.
    void aboutToLeaveIsSyncedOffTheLoop()
    {
        const requestTimeouts timeouts(patient, patient);
        const QList<Ref<biddingClass>> snipes = snipesOnTheDisk({item});
        QVERIFY(!snipes.isEmpty());
        const Ref<biddingClass> &snipe = snipes.first();
        const QString marks = QFileInfo(marksFile()).canonicalFilePath();
        QList<diskSyncs::Sync> syncs;
        const auto marksSyncedNow = [&] { return marksSynced(syncs); };
        diskSyncs::taken();
        const qint64 moment = snipe->bidInstantMs();
        snipeFixture::moveClockTo(moment - snipeMoment::signInLeadMs);
        QVERIFY(FakeSite::waitUntil([&] { return snipe->action == bidStep::finalReply; }));
        // The start's sync of the file is done with: the next one is the one the mark asks for.
        QVERIFY(FakeSite::waitUntil(marksSyncedNow));
        diskSyncs::hold held(marks, 30000);
        snipeFixture::moveClockTo(moment - bidMarks::aboutToLeaveAheadMs() / 2);
        QVERIFY(FakeSite::waitUntil([&] { return stateWritten(item) == 'P'; }));
        QVERIFY(diskSyncs::waitForHeld());
        snipeFixture::moveClockTo(moment);
        QVERIFY(FakeSite::waitUntil([&] { return corvane->finalBids(item).size() == 1; }));
        held.release();
        QVERIFY(FakeSite::waitUntil(marksSyncedNow));
        QCOMPARE(corvane->waitForOutcome(item), QString("2"));
        marksSyncedNow();
        for (const diskSyncs::Sync &sync : std::as_const(syncs))
            QVERIFY2(!sync.mainThread, qPrintable(sync.file));
    }

    // An older copy of the database put back after a normal quit, the marks file left as it was:
    // one taken while the snipe was pending, or before it (or its bid group) was added, or one in
    // which its pending row's moment was 2 s later (Update Time or Edit Snipe moved it after the
    // copy). The start stores one row of the bid, with its outcome, its amount and its group from
    // its mark, whether it comes before the auction's end, after it or days later, also after
    // starts on the current database meanwhile, tells the user once, shows no "(115)" and
    // schedules nothing; a bid group whose auction was won stays closed and bids none of its
    // other auctions.
    void olderCopyKeepsThePlacedBid_data()
    {
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("copiedBeforeAdded");
        QTest::addColumn<int>("copyMovedBy");       // seconds, the copy's pending row against the mark
        QTest::addColumn<qint64>("startedAfterMs"); // the bid moment
        // A start on the current database this long after the bid moment, before the copy is put
        // back; 0 for none.
        QTest::addColumn<qint64>("currentStartedAfterMs");
        const qint64 hour = 3600 * 1000;
        const qint64 day = 24 * hour;
        QTest::newRow("started before the auction's end") << false << false << 0 << qint64(5000) << qint64(0);
        QTest::newRow("started after the auction's end") << false << false << 0 << qint64(35000) << qint64(0);
        QTest::newRow("started six days on") << false << false << 0 << 6 * day << qint64(0);
        QTest::newRow("copy from before the snipe was added")
            << false << true << 0 << qint64(35000) << qint64(0);
        QTest::newRow("copy's moment 2 s later") << false << false << 2 << qint64(35000) << qint64(0);
        QTest::newRow("won bid group") << true << false << 0 << qint64(60000) << qint64(0);
        QTest::newRow("won bid group, copy's moment 2 s later")
            << true << false << 2 << qint64(60000) << qint64(0);
        QTest::newRow("copy from before the bid group was made")
            << true << true << 0 << qint64(60000) << qint64(0);
        QTest::newRow("started on the current database an hour on, then on the copy")
            << false << false << 0 << hour + 60000 << hour;
        QTest::newRow("started on the current database six and a half days on, then on the copy")
            << false << false << 0 << 6 * day + 13 * hour << 6 * day + 12 * hour;
    }

    void olderCopyKeepsThePlacedBid()
    {
        QFETCH(bool, group);
        QFETCH(bool, copiedBeforeAdded);
        QFETCH(int, copyMovedBy);
        QFETCH(qint64, startedAfterMs);
        QFETCH(qint64, currentStartedAfterMs);
        const requestTimeouts timeouts(patient, patient);
        std::optional<profile> copy;
        if (copiedBeforeAdded)
            copy = copyOfTheDatabase();
        corvane->routeRoad(item, "1", "you're the high bidder");
        app &a = getApp();
        if (group) {
            // Group 7: the auction of `item` ends first, that of `second` in an hour.
            corvane->site.route("GET", "www.ebay.com/itm//" + item,
                                FakeReply::page("<html>item page</html>"));
            auctionDatabase &db = *a.auctionDB;
            db.mBidGroups->SetBlank();
            db.mBidGroups->groupID->SetString("7");
            db.mBidGroups->price->SetString("20.00");
            db.mBidGroups->difference->SetString("10");
            db.mBidGroups->AddRecord();
            for (const auto &[auction, end] : {std::pair{item, 70}, std::pair{second, 3600}}) {
                db.mBidGroupItems->SetBlank();
                db.mBidGroupItems->auctionID->SetString(auction);
                db.mBidGroupItems->bidGroupID->SetString("7");
                db.mBidGroupItems->endingTime->SetString(snipeFixture::momentIn(end));
                db.mBidGroupItems->auctionStatus->SetString("O");
                db.mBidGroupItems->AddRecord();
            }
            a.loadBidGroups();
        } else {
            corvane->addPendingSnipe(item, snipeFixture::momentIn(60));
            a.loadSnipeBids();
        }
        const Ref<biddingClass> snipe = liveSnipeOf(a, item);
        QVERIFY(snipe);
        if (!copy) {
            const auto moveBy = [&](int seconds) {
                return a.auctionDB->SqlExecute(
                           "update pendingSnipes set endingTime = ? where auctionID = ?",
                           {snipeMoment::textAt(snipe->bidInstantMs() + seconds * 1000), item}) == 1;
            };
            QVERIFY(moveBy(copyMovedBy));
            copy = copyOfTheDatabase();
            QVERIFY(moveBy(0));
        }
        QCOMPARE(corvane->runSnipe(item), QString("2"));
        if (group) {
            const Ref<winnerTimer> check = snipe->checkForWinnerTimer;
            QVERIFY(check);
            check->Stop();
            check->Event_Action();
            QVERIFY(FakeSite::waitUntil(
                [&] { return corvane->rows("select winner from bidGroups") == QList<QStringList>{{item}}; }));
        }
        snipeFixture::runFor(300);
        const QString file = databaseFile();
        releaseAllAtQuit();
        a.closeDatabaseAtQuit();
        if (currentStartedAfterMs > 0) {
            snipeFixture::moveClockTo(snipe->bidInstantMs() + currentStartedAfterMs);
            a.openFiles();
            QVERIFY(a.auctionDB);
            resolveInterruptedSnipes();
            a.loadBidGroups();
            a.loadSnipeBids();
            releaseAllAtQuit();
            a.closeDatabaseAtQuit();
        }

        QVERIFY(putBack(*copy, file));
        snipeFixture::moveClockTo(snipe->bidInstantMs() + startedAfterMs);
        corvane->messages().alerts.clear();
        a.openFiles();
        QVERIFY(a.auctionDB);
        resolveInterruptedSnipes();
        a.loadBidGroups();
        a.loadSnipeBids();
        snipeFixture::runFor(300);
        // One row, of the bid as the site got it; no group is "0" or empty.
        QList<QStringList> stored =
            corvane->rows("select auctionID, bidGroupID, price, result from completedSnipes");
        for (QStringList &row : stored)
            row[1] = QString::number(Val(row[1]));
        QCOMPARE(stored, (QList<QStringList>{{item, group ? "7" : "0", group ? "20.00" : "12.50", "2"}}));
        QCOMPARE(corvane->rows("select auctionID from pendingSnipes"), QList<QStringList>());
        QCOMPARE(corvane->liveSnipes(), 0);
        const QStringList alerts = corvane->messages().alerts;
        QCOMPARE(alerts.size(), 1);
        QVERIFY2(alerts.first().contains(item + (group ? " (20.00, bid group 7)" : " (12.50)")),
                 qPrintable(alerts.first()));
        if (group)
            QCOMPARE(corvane->rows("select hasWinner, winner from bidGroups"),
                     copiedBeforeAdded ? QList<QStringList>() : (QList<QStringList>{{"Y", item}}));
        QCOMPARE(corvane->finalBids(item).size(), 1);
    }

    // The user deleted the item's completed snipe, or its auction with it on the Auctions tab: its
    // mark goes with it, so the next start does not take the database for an older copy and bring
    // the row back.
    void deletedCompletedSnipeStaysDeleted_data()
    {
        QTest::addColumn<bool>("auctionDeleted");
        QTest::newRow("its completed row deleted") << false;
        QTest::newRow("its auction deleted") << true;
    }

    void deletedCompletedSnipeStaysDeleted()
    {
        QFETCH(bool, auctionDeleted);
        const requestTimeouts timeouts(patient, patient);
        corvane->routeRoad(item, "1", "you're the high bidder");
        corvane->addPendingSnipe(item, snipeFixture::momentIn(60));
        app &a = getApp();
        a.auctionDB->SqlExecute("insert into auctions (ID, title) values (?, 'tracked')", {item});
        const auto untrack = qScopeGuard([&] { a.auctionDB->SqlExecute("delete from auctions"); });
        a.loadSnipeBids();
        QCOMPARE(corvane->runSnipe(item), QString("2"));
        snipeFixture::runFor(300);
        mainWindow *shown = a.mainWindowIfOpen();
        QVERIFY(shown);
        ListBox *list = auctionDeleted ? shown->auctionsBox : shown->completedSnipesBox;
        shown->TabPanel1->setValue(auctionDeleted ? 0 : 1);
        if (auctionDeleted)
            shown->showTable();
        else
            shown->loadCompletedSnipes();
        const int row = rowOf(list, item);
        QVERIFY(row >= 0 && WindowDriver::clickRow(list, row));
        QVERIFY(WindowDriver::click(auctionDeleted ? shown->deleteButton : shown->deleteClosedSnipesButton));
        QCOMPARE(corvane->rows("select auctionID from completedSnipes"), QList<QStringList>());

        releaseAllAtQuit();
        a.closeDatabaseAtQuit();
        a.openFiles();
        QVERIFY(a.auctionDB);
        resolveInterruptedSnipes();
        QCOMPARE(corvane->rows("select auctionID from completedSnipes"), QList<QStringList>());
    }

    // Every place taken: a snipe that starts takes the place of the oldest outcome the database
    // holds, never that of one it lacks, however old, and every other mark stays.
    void fullFileGivesTheOldestStoredPlace()
    {
        const requestTimeouts timeouts(patient, patient);
        const auto itemAt = [](int at) { return QString::number(160000000000LL + at); };
        // The oldest outcome stored is at place 700; an older one the database lacks at 300.
        const auto placeAt = [&](int at) {
            const int daysAgo = at == 700 ? 5 : at == 300 ? 6 : 1;
            return placeOf(itemAt(at), snipeFixture::momentIn(-daysAgo * 86400 - at), '2', at != 300);
        };
        QVERIFY(writeMarks(placeAt));
        const auto putBack = qScopeGuard([] { writeMarks([](int) { return QByteArray(128, '\0'); }); });
        corvane->routeRoad(item, "1", "you're the high bidder");
        corvane->addPendingSnipe(item, snipeFixture::momentIn(60));
        getApp().loadSnipeBids();
        QCOMPARE(corvane->runSnipe(item), QString("2"));

        QStringList held(1024);
        for (const bidMarks::mark &each : bidMarks::left(databaseFile()))
            held[each.slot] = each.item;
        for (int at = 0; at < 1024; ++at)
            QCOMPARE(held[at], at == 700 ? item : itemAt(at));
    }

    // A marks file that cannot be opened (a folder in its place): every snipe still bids, and the
    // user is told once, with the file and the reason, never as the database's trouble.
    void marksFileThatCannotBeWrittenIsTold()
    {
        const requestTimeouts timeouts(patient, patient);
        bidMarks::close();
        QVERIFY(QFile::remove(marksFile()));
        QVERIFY(QDir().mkdir(marksFile()));
        const auto putBack = qScopeGuard([] {
            QDir().rmdir(marksFile());
            bidMarks::open();
        });
        for (const QString &each : {item, second}) {
            corvane->routeRoad(each, "1", "you're the high bidder");
            corvane->addPendingSnipe(each, snipeFixture::momentIn(60));
            getApp().loadSnipeBids();
            QCOMPARE(corvane->runSnipe(each), QString("2"));
        }
        snipeFixture::runFor(300);
        const QStringList alerts = corvane->messages().alerts;
        QCOMPARE(alerts.size(), 1);
        QVERIFY2(alerts.first().contains(marksFile()) &&
                     alerts.first().contains(QString::fromLocal8Bit(strerror(EISDIR))) &&
                     !alerts.first().contains("its database"),
                 qPrintable(alerts.first()));
    }

    // The marks file removed while a snipe runs: made again with the marks it held, before the
    // bid is about to leave, so that a power cut or a kill at its last byte still finds the bid;
    // no sync is told to the user as the database's failure.
    void removedMarksFileIsMadeAgain()
    {
        const requestTimeouts timeouts(patient, patient);
        const QList<Ref<biddingClass>> snipes = snipesOnTheDisk({item});
        QVERIFY(!snipes.isEmpty());
        const diskSyncs::diskImage disk(QFileInfo(databaseFile()).path());
        corvane->setReply(snipeFixture::finalBid, item, FakeReply::hang());
        std::optional<profile> onDisk;
        std::optional<profile> written;
        bidMarks::watch([&](const QString &marked, char state) {
            if (marked == item && state == 'R' && !written) {
                onDisk = disk.files();
                written = asWritten();
            }
        });
        const auto unwatch = qScopeGuard([] {
            bidMarks::watch({});
            // Whatever became of it, the next test has its file.
            bidMarks::close();
            bidMarks::open();
        });
        const qint64 moment = snipes.first()->bidInstantMs();
        snipeFixture::moveClockTo(moment - snipeMoment::signInLeadMs);
        QVERIFY(FakeSite::waitUntil([&] { return snipes.first()->action == bidStep::finalReply; }));
        QVERIFY(QFile::remove(marksFile()));
        // A sync meanwhile finds no file.
        getApp().auctionDB->Sync();
        snipeFixture::runFor(100);
        QVERIFY(readyUpTo(snipes.first(), 100, disk));
        snipeFixture::moveClockTo(moment);
        QVERIFY(FakeSite::waitUntil([&] { return written.has_value(); }));

        QVERIFY(QFileInfo(marksFile()).isFile());
        QVERIFY(startOn(*written, false).completed.contains(QStringList{item, "3"}));
        QVERIFY(startOn(*onDisk, true).completed.contains(QStringList{item, "3"}));
        snipeFixture::runFor(300);
        for (const QString &alert : std::as_const(corvane->messages().alerts))
            QVERIFY2(!alert.contains("its database"), qPrintable(alert));
    }

    // Places tagged as marks but holding no snipe (a file damaged or cut short) are free: a
    // snipe that starts is marked all the same.
    void placesWithoutASnipeAreFree()
    {
        const auto tagEveryPlace = [](const QByteArray &tag) {
            bidMarks::close();
            QFile file(marksFile());
            if (file.open(QIODevice::ReadWrite)) {
                for (qint64 at = 0; at < file.size(); at += 128) {
                    file.seek(at);
                    file.write(tag);
                }
            }
            bidMarks::open();
        };
        QCOMPARE(QFileInfo(marksFile()).size(), qint64(1024 * 128));
        tagEveryPlace("CVM1S");
        const auto putBack = qScopeGuard([&] { tagEveryPlace(QByteArray(5, '\0')); });
        QStringList marked;
        bidMarks::watch([&](const QString &which, char state) { marked << which + state; });
        const auto unwatch = qScopeGuard([] { bidMarks::watch({}); });
        corvane->routeRoad(item, "1", "you're the high bidder");
        corvane->addPendingSnipe(item, snipeFixture::momentIn(60));
        getApp().loadSnipeBids();
        QCOMPARE(corvane->runSnipe(item), QString("2"));
        QVERIFY2(marked.contains(item + 'S') && marked.contains(item + 'R'), qPrintable(marked.join(' ')));
    }

    // A bid group's final bid placed ("2" won; "3", its answer never came, lost), then the program
    // stopped before the winner check: quit, killed, or quit and a copy of the database from before
    // the bid put back (from before the group's snipe was made, too: then only its mark tells the
    // group's bid). The next start runs the check (at its time, 20 s after the auction's end,
    // or at once once that is past) and holds the group's next auction until then: a won group bids
    // none of its other auctions, a lost one moves on, and its entry says so for later starts. The next
    // auction's moment passing while it is held ends it "8", told.
    void groupMovesOnOnlyOnceItsPlacedBidIsKnownLost_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<bool>("won");
        QTest::addColumn<int>("startedAfter");  // seconds after the bid moment
        QTest::addColumn<int>("nextEndsAfter"); // seconds after the first auction's end
        QTest::newRow("quit, won") << "quit" << true << 6 << 3600;
        QTest::newRow("quit, lost") << "quit" << false << 6 << 3600;
        QTest::newRow("killed, won") << "kill" << true << 6 << 3600;
        QTest::newRow("killed, lost") << "kill" << false << 6 << 3600;
        QTest::newRow("older copy put back, won") << "copy" << true << 60 << 3600;
        QTest::newRow("older copy put back, lost") << "copy" << false << 60 << 3600;
        QTest::newRow("copy from before the snipe was made, won") << "earlier copy" << true << 60 << 3600;
        QTest::newRow("quit, lost, the next moment passes meanwhile") << "quit" << false << 6 << 15;
    }

    void groupMovesOnOnlyOnceItsPlacedBidIsKnownLost()
    {
        QFETCH(QString, stop);
        QFETCH(bool, won);
        QFETCH(int, startedAfter);
        QFETCH(int, nextEndsAfter);
        const requestTimeouts timeouts(patient, patient);
        // A group of its own in each row: what a run knows of a group's checks ends with the row.
        const QString group = QString::number(++groupsMade + 20);
        app &a = getApp();
        auctionDatabase &db = *a.auctionDB;
        db.SqlExecute(
            "insert into bidGroups (ID, price, difference, hasWinner) values (?, '12.50', '10', '')",
            {group});
        for (const auto &[auction, end] : {std::pair{item, 70}, std::pair{second, 70 + nextEndsAfter}})
            db.SqlExecute(
                "insert into BidGroupItems (bidGroupID, auctionID, auctionStatus, endingTime) values "
                "(?, ?, 'O', ?)",
                {group, auction, snipeFixture::momentIn(end)});
        corvane->routeRoad(item, "1", "you're the high bidder");
        corvane->routeRoad(second, "1", "you're the high bidder");
        if (!won)
            corvane->setReply(snipeFixture::finalBid, item, FakeReply::hang());
        const QString itemPage = "https://www.ebay.com/itm//" + item;
        corvane->site.route("GET", "www.ebay.com/itm//" + item, FakeReply::page("<html>item page</html>"));
        const auto checks = [&] {
            const QList<FakeRequest> sent = corvane->site.requests();
            return std::count_if(sent.begin(), sent.end(),
                                 [&](const FakeRequest &r) { return r.url == itemPage; });
        };
        const profile earlierCopy = copyOfTheDatabase();
        a.loadBidGroups();
        const Ref<biddingClass> snipe = liveSnipeOf(a, item);
        QVERIFY(snipe);
        const qint64 bidMoment = snipe->bidInstantMs();
        const profile copy = copyOfTheDatabase();
        if (won) {
            QCOMPARE(corvane->runSnipe(item), QString("2"));
        } else {
            snipeFixture::moveClockTo(bidMoment - snipeMoment::signInLeadMs);
            QVERIFY(FakeSite::waitUntil([&] { return snipe->action == bidStep::finalReply; }));
            snipeFixture::moveClockTo(bidMoment);
            QVERIFY(FakeSite::waitUntil([&] { return corvane->finalBids(item).size() == 1; }));
        }
        const profile killedAt = asWritten();
        // The run ends: its winner check, armed for 20 s after the end, with it.
        const auto quit = [&] {
            if (snipe->checkForWinnerTimer)
                snipe->checkForWinnerTimer->Stop();
            runningBidGroups::winnerCheckDone(group);
            releaseAllAtQuit();
            a.closeDatabaseAtQuit();
        };
        const auto start = [&] {
            a.openFiles();
            resolveInterruptedSnipes();
            a.loadBidGroups();
        };
        const QString file = databaseFile();
        quit();
        if (stop != "quit")
            QVERIFY(putBack(stop == "kill" ? killedAt : stop == "copy" ? copy : earlierCopy, file));
        snipeFixture::moveClockTo(bidMoment + startedAfter * 1000);
        corvane->messages().alerts.clear();
        start();
        QVERIFY(a.auctionDB);
        QCOMPARE(corvane->result(item), won ? QString("2") : QString("3"));
        const qint64 due = bidMoment + 10000 + 20000;
        if (snipeMoment::nowMs() < due) {
            // Held: no snipe of the group is armed before the check has decided.
            snipeFixture::runFor(100);
            QCOMPARE(checks(), 0);
            QCOMPARE(corvane->liveSnipes(), 0);
            snipeFixture::moveClockTo(due);
        }
        QVERIFY(FakeSite::waitUntil([&] { return checks() == 1; }));
        if (won) {
            QVERIFY(FakeSite::waitUntil([&] {
                return corvane->rows("select hasWinner, winner from bidGroups where ID = ?", {group}) ==
                       QList<QStringList>{{"Y", item}};
            }));
            QCOMPARE(corvane->rows("select auctionID from pendingSnipes"), QList<QStringList>());
            QCOMPARE(corvane->liveSnipes(), 0);
        } else if (nextEndsAfter < 20) {
            QVERIFY(FakeSite::waitUntil([&] { return corvane->result(second) == "8"; }));
            QVERIFY2(corvane->messages().alerts.contains("(115) Error - The selected time has already passed "
                                                         "for auction " +
                                                         second + "."),
                     qPrintable(corvane->messages().alerts.join(" | ")));
        } else {
            QVERIFY(FakeSite::waitUntil([&] { return liveSnipeOf(a, second) != nullptr; }));
            QCOMPARE(corvane->rows("select auctionID from pendingSnipes"), QList<QStringList>{{second}});
            // Known lost, as a later start reads it: that start asks no more.
            QCOMPARE(corvane->rows("select auctionStatus from BidGroupItems where auctionID = ?", {item}),
                     QList<QStringList>{{"L"}});
        }
        QCOMPARE(corvane->finalBids(second).size(), 0);
    }
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    test_marksOnDisk test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_marksOnDisk.moc"
