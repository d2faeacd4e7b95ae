// The disk under the profile folder fills up, fails or is slow, or another program locks the
// database file, while snipes run: every bid still leaves, every outcome is stored as the site
// answered once the disk takes it again, the event loop never waits for a sync or a checkpoint,
// and the user is told once, with the database file and the reason, and at quit of what could not
// be stored.
//
// The Documents folder is a small filesystem of this program's own: before anything else runs,
// the program takes a mount namespace of its own and mounts a 16 MB tmpfs there. That needs
// root, as CI runs; without it the program fails at once rather than test nothing.
#include "WindowDriver.h"
#include "diskSyncs.h"
#include "programTest.h"
#include "refusedWrites.h"
#include "snipeFixture.h"

#include "core/app.h"
#include "core/editFieldClass.h"
#include "platform/PushButton.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidMarks.h"
#include "sniping/biddingClass.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/interruptedSnipes.h"
#include "sniping/lastStepSnipingTimerClass.h"
#include "sniping/snipeMoment.h"
#include "sniping/snipingTimerClass.h"
#include "store/auctionDatabase.h"
#include "ui/snipes/editSnipeWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sched.h>
#include <sqlite3.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace
{

std::string &documents()
{
    static std::string folder;
    return folder;
}

void unmountDocuments()
{
    umount2(documents().c_str(), MNT_DETACH);
}

// After the test home (constructor 101) and before any thread starts.
__attribute__((constructor(102))) void mountSmallDisk()
{
    const char *home = std::getenv("HOME");
    documents() = std::string(home ? home : "") + "/Documents";
    if (!home || unshare(CLONE_NEWNS) != 0 ||
        mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", documents().c_str(), "tmpfs", 0, "size=16m,mode=0700") != 0) {
        std::fprintf(stderr,
                     "test_diskFaults: cannot mount a small filesystem of its own (%s); run it as root\n",
                     std::strerror(errno));
        std::_Exit(1);
    }
    // Before the test home is removed.
    std::atexit(unmountDocuments);
}

// While one lives, the small filesystem is full: a file takes every block left. It is freed on
// every way out of a test.
class fullDisk
{
  public:
    fullDisk() : ballast(QString::fromStdString(documents()) + QStringLiteral("/ballast"))
    {
        if (!ballast.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(64 * 1024, 'x');
        while (ballast.write(block) == block.size() && ballast.flush()) {
        }
        // What a last block left over.
        while (ballast.write("x", 1) == 1 && ballast.flush()) {
        }
        ballast.close();
    }
    ~fullDisk() { free(); }
    void free() { ballast.remove(); }
    fullDisk(const fullDisk &) = delete;
    fullDisk &operator=(const fullDisk &) = delete;

  private:
    QFile ballast;
};

const QString lastStep = QStringLiteral("Starting last bidding step.");
const QString completed = QStringLiteral("Completed bidding process.");

QString databaseFile()
{
    return getApp().auctionDB->FilePath();
}

// The database at `from` with its log and marks, copied as they stand to `to`.
void copyFiles(const QString &from, const QString &to)
{
    for (const char *suffix : {"", "-wal", "-marks"})
        QFile::copy(from + QLatin1String(suffix), to + QLatin1String(suffix));
}

// What a start does before any snipe is loaded, on the database as it stands.
void startAgain()
{
    app &a = getApp();
    a.openFiles();
    if (!a.auctionDB)
        return;
    resolveInterruptedSnipes();
    a.loadBidGroups();
}

// The page of pendingSnipes' rows damaged in the database file, as a failing disk leaves it: the
// log copied into the file first, so that the page is read from there, and then a write of another
// connection's, after which the program's connection reads the file afresh.
bool damagePendingSnipes()
{
    sqlite3 *other = nullptr;
    const QByteArray file = QFile::encodeName(databaseFile());
    const auto close = qScopeGuard([&] { sqlite3_close(other); });
    if (sqlite3_open(file.constData(), &other) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(other, 5000);
    // A first read finds the file in WAL mode.
    if (sqlite3_exec(other, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_wal_checkpoint_v2(other, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        return false;
    const auto number = [&](const char *select) {
        sqlite3_stmt *statement = nullptr;
        qint64 found = 0;
        if (sqlite3_prepare_v2(other, select, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            found = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return found;
    };
    const qint64 page = number("select rootpage from sqlite_master where name = 'pendingSnipes'");
    const qint64 pageSize = number("pragma page_size");
    QFile damaged(databaseFile());
    if (page < 2 || pageSize < 512 || !damaged.open(QIODevice::ReadWrite) ||
        !damaged.seek((page - 1) * pageSize) || damaged.write(QByteArray(pageSize, '\xff')) != pageSize)
        return false;
    damaged.close();
    return sqlite3_exec(other, "pragma user_version = 7", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The alerts that name the database, or with `marks` its file of marks.
QStringList diskAlerts(const MessageRecorder &recorded, bool marks = false)
{
    const QString marksFile = bidMarks::fileOf(databaseFile());
    QStringList found;
    for (const QString &alert : recorded.alerts) {
        if (marks ? alert.contains(marksFile) : alert.contains(databaseFile()) && !alert.contains(marksFile))
            found << alert;
    }
    return found;
}

} // namespace

class test_diskFaults : public snipeTest
{
    Q_OBJECT

  private:
    QStringList items;

    // Snipes of `count` items due `apartSeconds` apart from a minute on.
    void addSnipes(int count, int apartSeconds)
    {
        items.clear();
        for (int n = 0; n < count; ++n) {
            items << QString::number(173000000000LL + n);
            corvane->routeRoad(items.last(), "1", "you're the high bidder");
            corvane->addPendingSnipe(items.last(), snipeFixture::momentIn(60 + n * apartSeconds));
        }
    }

    // Moves the clock on through the live snipe of `item`, to its start and then to its moment,
    // until its slot is free: true when its final bid reached the site once. Its outcome need not
    // be stored.
    bool bidOf(const QString &item)
    {
        const Ref<biddingClass> snipe = liveSnipeOf(getApp(), item);
        if (!snipe)
            return false;
        FakeSite::waitUntil(
            [&] {
                if (!getApp().anyLiveSnipe([&](const Ref<biddingClass> &live) { return live == snipe; }))
                    return true;
                const qint64 bidMoment = snipeMoment::instantMs(snipe->currentSnipeTime);
                if (snipe->snipeTimer && snipe->snipeTimer->Mode() == 1)
                    snipeFixture::moveClockTo(bidMoment - snipeMoment::signInLeadMs);
                else if (snipe->aliasFinalTimer && snipe->aliasFinalTimer->Mode() == 1)
                    snipeFixture::moveClockTo(bidMoment);
                return false;
            },
            15000);
        return !liveSnipeOf(getApp(), item) && corvane->finalBids(item).size() == 1;
    }

    // The alerts that tell a snipe's moment passed.
    QStringList passedAlerts() const
    {
        QStringList found;
        for (const QString &alert : std::as_const(corvane->messages().alerts)) {
            if (alert.startsWith("(115)"))
                found << alert;
        }
        return found;
    }

    // The steps logged for one item, in order.
    QStringList stepsOf(const QString &item) const
    {
        QStringList steps;
        for (const QStringList &row : corvane->rows(
                 QStringLiteral("select description from snipeLogData where currentSnipeID = ?"), {item}))
            steps << row.first();
        return steps;
    }

  private slots:
    void init() { initOnStoppedClock(); }

    // The disk is full before the snipes start, or fills after the first outcome was stored and
    // before the next snipe starts (they are 40 s apart): every bid leaves once, though its move
    // out of pendingSnipes waits; no item is taken up again from the pending row its move left;
    // the user is told once; and once space is freed every outcome is stored as the site
    // answered, with its log in order, at the next try a few seconds on, even when the computer's
    // clock was set back meanwhile.
    void fullDiskKeepsEveryOutcome_data()
    {
        QTest::addColumn<bool>("fullFromTheStart");
        QTest::addColumn<bool>("clockSetBack");
        QTest::newRow("full before the snipes start") << true << false;
        QTest::newRow("fills between snipes") << false << false;
        QTest::newRow("the clock set back an hour while kept") << true << true;
    }

    void fullDiskKeepsEveryOutcome()
    {
        QFETCH(bool, fullFromTheStart);
        QFETCH(bool, clockSetBack);
        const requestTimeouts timeouts(patient, patient);
        addSnipes(3, 40);
        std::optional<fullDisk> full;
        if (fullFromTheStart)
            full.emplace();
        getApp().loadSnipeBids();
        for (const QString &item : std::as_const(items)) {
            QVERIFY2(bidOf(item), qPrintable("the snipe of " + item +
                                             " did not end with its one bid, or another took it up"));
            if (!full) {
                snipeFixture::runFor(300);
                QCOMPARE(corvane->result(item), QString("2"));
                full.emplace();
            }
            snipeFixture::runFor(300);
            QCOMPARE(passedAlerts(), QStringList());
        }
        const QStringList told = diskAlerts(corvane->messages());
        QVERIFY2(told.size() == 1, qPrintable(corvane->messages().alerts.join(" | ")));
        QVERIFY2(told.first().contains(QString::fromLocal8Bit(strerror(ENOSPC))), qPrintable(told.first()));
        QCOMPARE(corvane->rows("select result from completedSnipes where auctionID = ?", {items.last()}),
                 QList<QStringList>());

        // Tried again every few seconds: stored once the disk takes it.
        full->free();
        if (clockSetBack)
            snipeFixture::stopClockAt(snipeMoment::nowMs() - 3'600'000);
        snipeFixture::moveClockTo(snipeMoment::nowMs() + 3000);
        snipeFixture::runFor(300);
        for (const QString &item : std::as_const(items)) {
            QCOMPARE(corvane->result(item), QString("2"));
            const QStringList steps = stepsOf(item);
            QCOMPARE(steps.count(lastStep), 1);
            QCOMPARE(steps.mid(steps.size() - 2), (QStringList{lastStep, completed}));
        }
        QVERIFY(corvane->rows("select auctionID from pendingSnipes").isEmpty());
        snipeFixture::runFor(300);
        QCOMPARE(diskAlerts(corvane->messages()).size(), 1);
    }

    // Another program holds the database file locked while a snipe bids: the bid leaves, the
    // user is told that the file is locked (not that the disk is full, nor the reason of an
    // earlier failure of a file that SQLite still keeps), and the outcome is stored once the lock
    // goes.
    void lockedFileIsToldAsLocked()
    {
        const requestTimeouts timeouts(patient, patient);
        QCOMPARE(getApp().auctionDB->SqlExecute("attach database ? as gone",
                                                {QFileInfo(databaseFile()).path() + "/no folder/gone.vdb"}),
                 qint64(-1));
        addSnipes(1, 2);
        getApp().loadSnipeBids();
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(databaseFile()).constData(), &other), SQLITE_OK);
        const auto unlock = qScopeGuard([&] { sqlite3_close(other); });
        QCOMPARE(sqlite3_exec(other, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
        QVERIFY(bidOf(items.first()));
        snipeFixture::runFor(300);
        const QStringList told = diskAlerts(corvane->messages());
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY))) &&
                     told.first().contains("another program holds it locked") &&
                     !told.first().contains("space") &&
                     !told.first().contains(QString::fromLocal8Bit(strerror(ENOENT))),
                 qPrintable(told.first()));

        sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
        snipeFixture::moveClockTo(snipeMoment::nowMs() + 3000);
        QVERIFY(FakeSite::waitUntil([&] { return corvane->result(items.first()) == "2"; }));
    }

    // The write that moves a started snipe out of pendingSnipes is given up, not kept for the
    // disk: another program's trigger aborts the deletes on the table, or a page of the table is
    // damaged. The snipe bids once; its pending row is armed no more, nor changed by Edit Snipe;
    // the user is told once, with the database and the reason. Its outcome is stored as the site
    // answered: by the snipe once the database takes the move again, else by the next start from
    // its mark (the damaged file replaced by a copy taken before the snipe started).
    void givenUpMoveNeverArmsTwice_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("newStart");
        QTest::newRow("deletes aborted, allowed again before the bid") << false << false;
        QTest::newRow("deletes aborted through the bid, then a new start") << false << true;
        QTest::newRow("a damaged page, then a new start on a copy") << true << true;
    }

    void givenUpMoveNeverArmsTwice()
    {
        QFETCH(bool, damaged);
        QFETCH(bool, newStart);
        const requestTimeouts timeouts(patient, patient);
        app &a = getApp();
        addSnipes(1, 0);
        const QString item = items.first();
        a.auctionDB->SqlExecute("insert into auctions (ID, title, endingTime) values (?, 'tracked', ?)",
                                {item, snipeFixture::momentIn(70)});
        a.loadSnipeBids();
        // Edit Snipe open on it, as the user left it before it started, 17.50 typed.
        QPointer<editSnipeWindow> edit;
        if (!damaged) {
            edit = newWindow<editSnipeWindow>();
            QVERIFY(edit);
            edit->setParams(item, "12.50", "10");
            edit->bidField->setText(QString());
            WindowDriver::type(edit->bidField, "17.50");
        }
        const Ref<biddingClass> snipe = liveSnipeOf(a, item);
        QVERIFY(snipe);
        const QString file = databaseFile();
        QTemporaryDir copy;
        QVERIFY(copy.isValid());
        copyFiles(file, copy.filePath("auctions.vdb"));
        const auto cleanUp = qScopeGuard([&] {
            if (edit)
                edit->Close();
            allowWrites(*a.auctionDB);
            a.auctionDB->SqlExecute("delete from auctions");
        });

        if (damaged)
            QVERIFY(damagePendingSnipes());
        else
            QVERIFY(refuseWrites(*a.auctionDB, "delete on pendingSnipes"));
        snipeFixture::moveClockTo(snipe->bidInstantMs() - snipeMoment::signInLeadMs);
        QVERIFY(FakeSite::waitUntil([&] { return snipe->action == bidStep::finalReply; }));
        if (!damaged) {
            QCOMPARE(corvane->rows("select auctionID, price from pendingSnipes"),
                     (QList<QStringList>{{item, "12.50"}}));
            a.loadSnipeBids();
            QCOMPARE(corvane->liveSnipes(), 1);
            QVERIFY(WindowDriver::click(edit->saveButton));
            QCOMPARE(edit->messageField->Text(),
                     QString("Error: This snipe has already started and can no longer be changed."));
            QCOMPARE(corvane->rows("select price from pendingSnipes"), QList<QStringList>{{"12.50"}});
            if (!newStart)
                allowWrites(*a.auctionDB);
        }
        QVERIFY(bidOf(item));
        snipeFixture::runFor(300);
        const QStringList told = diskAlerts(corvane->messages());
        QVERIFY2(told.size() == 1, qPrintable(corvane->messages().alerts.join(" | ")));
        const QString reason =
            QString::fromUtf8(sqlite3_errstr(damaged ? SQLITE_CORRUPT : SQLITE_CONSTRAINT));
        QVERIFY2(told.first().contains(reason), qPrintable(told.first()));

        if (newStart) {
            releaseAllAtQuit();
            a.closeDatabaseAtQuit();
            // The damaged file replaced by the copy; the marks as the run left them.
            if (damaged) {
                for (const char *suffix : {"", "-wal", "-shm"})
                    QFile::remove(file + QLatin1String(suffix));
                for (const char *suffix : {"", "-wal"})
                    QVERIFY(QFile::copy(copy.filePath("auctions.vdb") + QLatin1String(suffix),
                                        file + QLatin1String(suffix)));
            }
            startAgain();
            QVERIFY(a.auctionDB);
            a.loadSnipeBids();
            snipeFixture::runFor(300);
        }
        QCOMPARE(corvane->rows("select auctionID, result from completedSnipes"),
                 (QList<QStringList>{{item, "2"}}));
        QCOMPARE(corvane->rows("select auctionID from pendingSnipes"), QList<QStringList>());
        QCOMPARE(corvane->liveSnipes(), 0);
        QCOMPARE(corvane->finalBids(item).size(), 1);
        QCOMPARE(passedAlerts(), QStringList());
    }

    // Quitting while the disk is full lists the snipes whose outcomes are not stored; with space
    // freed before the quit, everything is stored then and nothing is said.
    void quitWhileFull_data()
    {
        QTest::addColumn<bool>("freedBeforeQuit");
        QTest::newRow("still full") << false;
        QTest::newRow("freed before the quit") << true;
    }

    void quitWhileFull()
    {
        QFETCH(bool, freedBeforeQuit);
        const requestTimeouts timeouts(patient, patient);
        addSnipes(2, 3);
        fullDisk full;
        getApp().loadSnipeBids();
        QVERIFY(bidOf(items.first()));
        // The second snipe is cut off at its sign-in.
        const Ref<biddingClass> second = liveSnipeOf(getApp(), items.last());
        QVERIFY(second);
        snipeFixture::moveClockTo(snipeMoment::instantMs(second->currentSnipeTime) -
                                  snipeMoment::signInLeadMs);
        QVERIFY(FakeSite::waitUntil([&] { return second->hasStarted(); }));
        if (freedBeforeQuit)
            full.free();

        corvane->messages().messages.clear();
        releaseAllAtQuit();
        app &a = getApp();
        a.closeDatabaseAtQuit();
        full.free();
        a.openFiles();
        QVERIFY(a.auctionDB);
        if (freedBeforeQuit) {
            QCOMPARE(corvane->messages().messages, QStringList());
            QCOMPARE(corvane->rows("select auctionID, result from completedSnipes order by auctionID"),
                     (QList<QStringList>{{items.first(), "2"}, {items.last(), "9"}}));
            return;
        }
        QCOMPARE(corvane->messages().messages.size(), 1);
        const QString said = corvane->messages().messages.first();
        QVERIFY2(said.contains(databaseFile()) && said.contains(QString::fromLocal8Bit(strerror(ENOSPC))),
                 qPrintable(said));
        QVERIFY2(said.contains("item " + items.first() + ", result 2"), qPrintable(said));
        QVERIFY2(said.contains("item " + items.last() + ", result 9"), qPrintable(said));
    }

    // The disk stays full through the end of the run, a quit or a kill, while the outcomes wait:
    // no placed bid is taken for a missed one at the next start, full or freed, and none is told
    // as passed.
    void fullThroughTheEnd_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("quit, started full, then freed") << false;
        QTest::newRow("killed, then freed") << true;
    }

    void fullThroughTheEnd()
    {
        QFETCH(bool, killed);
        const requestTimeouts timeouts(patient, patient);
        addSnipes(3, 3);
        fullDisk full;
        getApp().loadSnipeBids();
        for (const QString &item : std::as_const(items))
            QVERIFY2(bidOf(item), qPrintable(item));
        snipeFixture::runFor(300);
        QTemporaryDir leftByAKill;
        QVERIFY(leftByAKill.isValid());
        if (killed)
            copyFiles(databaseFile(), leftByAKill.filePath("auctions.vdb"));
        const QString file = databaseFile();
        releaseAllAtQuit();
        getApp().closeDatabaseAtQuit();
        if (!killed) {
            startAgain();
            QVERIFY(getApp().auctionDB);
            QCOMPARE(corvane->liveSnipes(), 0);
            releaseAllAtQuit();
            getApp().closeDatabaseAtQuit();
        }
        full.free();
        if (killed) {
            for (const char *suffix : {"", "-wal", "-shm", "-marks"})
                QFile::remove(file + QLatin1String(suffix));
            copyFiles(leftByAKill.filePath("auctions.vdb"), file);
        }
        startAgain();
        QVERIFY(getApp().auctionDB);
        for (const QString &item : std::as_const(items))
            QCOMPARE(corvane->result(item), QString("2"));
        QVERIFY(corvane->rows("select auctionID from pendingSnipes").isEmpty());
        for (const QString &alert : std::as_const(corvane->messages().alerts))
            QVERIFY2(!alert.startsWith("(115)"), qPrintable(alert));
    }

    // Syncs of the log and of the file take as long as the test holds them: the snipe bids and
    // its proof is stored meanwhile, a flush asked for waits on the kit's thread too, and the
    // event loop makes no sync of its own.
    void loopNeverWaitsForTheDisk()
    {
        const requestTimeouts timeouts(patient, patient);
        addSnipes(2, 3);
        const QString file = QFileInfo(databaseFile()).canonicalFilePath();
        diskSyncs::taken();
        diskSyncs::hold held(file + "-wal");
        getApp().loadSnipeBids();
        QVERIFY(bidOf(items.first()));
        QVERIFY(diskSyncs::waitForHeld());
        getApp().flushDatabase();
        QVERIFY(bidOf(items.last()));
        snipeFixture::runFor(300);
        for (const QString &item : std::as_const(items)) {
            QCOMPARE(corvane->result(item), QString("2"));
            QCOMPARE(stepsOf(item).count(lastStep), 1);
        }
        held.release();
        snipeFixture::runFor(300);
        const QList<diskSyncs::Sync> syncs = diskSyncs::taken();
        QVERIFY(!syncs.isEmpty());
        for (const diskSyncs::Sync &sync : syncs)
            QVERIFY2(!sync.mainThread, qPrintable(sync.file));
    }

    // Syncs of the log and of the file fail: the user is told once, with the file and the
    // reason, and again at quit, when the last copy of the log into the file fails too. The
    // marks beside it fail to sync as well: told once, on their own.
    void failedSyncIsSaid()
    {
        const requestTimeouts timeouts(patient, patient);
        addSnipes(2, 3);
        const diskSyncs::failing failing(QStringLiteral(""), EIO);
        getApp().loadSnipeBids();
        for (const QString &item : std::as_const(items))
            QVERIFY(bidOf(item));
        snipeFixture::runFor(300);
        QStringList told;
        QVERIFY(FakeSite::waitUntil([&] { return !(told = diskAlerts(corvane->messages())).isEmpty(); }));
        snipeFixture::runFor(300);
        told = diskAlerts(corvane->messages());
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QString::fromLocal8Bit(strerror(EIO))), qPrintable(told.first()));
        const QStringList marksTold = diskAlerts(corvane->messages(), true);
        QCOMPARE(marksTold.size(), 1);
        QVERIFY2(marksTold.first().contains(QString::fromLocal8Bit(strerror(EIO))),
                 qPrintable(marksTold.first()));

        corvane->messages().messages.clear();
        releaseAllAtQuit();
        app &a = getApp();
        const QString file = databaseFile();
        a.closeDatabaseAtQuit();
        QCOMPARE(corvane->messages().messages.size(), 1);
        const QString said = corvane->messages().messages.first();
        QVERIFY2(said.contains(file) && said.contains(QString::fromLocal8Bit(strerror(EIO))),
                 qPrintable(said));
        a.openFiles();
        QVERIFY(a.auctionDB);
        for (const QString &item : std::as_const(items))
            QCOMPARE(corvane->result(item), QString("2"));
    }
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    test_diskFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_diskFaults.moc"
