// The marks of the snipes beside the database, as the next start finds them: after a power cut,
// the profile as the disk holds it (each file as its last completed sync left it); after a kill
// of the program alone, as it was written. From the instant a final bid's last byte may leave,
// the disk holds what makes the next start read the bid "3" or its outcome, the first snipe of a
// run too; before its bid is about to leave, and after a kill, the start reads the snipe exactly.
// The file is kept while the program runs: one that cannot be written is told, one removed is
// made again, and places that hold no snipe are free.
#include "diskSyncs.h"
#include "programTest.h"
#include "snipeFixture.h"

#include "core/app.h"
#include "platform/HTTPSocket.h"
#include "sniping/bidMarks.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/interruptedSnipes.h"
#include "sniping/snipeMoment.h"
#include "store/auctionDatabase.h"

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

// Whether the kit's thread synced the marks file since the last look.
bool marksSynced()
{
    const QString file = QFileInfo(marksFile()).canonicalFilePath();
    const QList<diskSyncs::Sync> syncs = diskSyncs::taken();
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
    // what was asked for meanwhile: until the marks file was synced and the `disk` holds it as
    // written, or, when nothing asked for its sync, for a second.
    static bool readyUpTo(const Ref<biddingClass> &snipe, qint64 beforeMs, const diskSyncs::diskImage &disk)
    {
        const qint64 moment = snipe->bidInstantMs();
        snipeFixture::moveClockTo(moment - snipeMoment::signInLeadMs);
        if (!FakeSite::waitUntil([&] { return snipe->action == bidStep::finalReply; }))
            return false;
        diskSyncs::taken();
        snipeFixture::moveClockTo(moment - beforeMs);
        // Marked about to leave by then: once the mark is written, the sync it asked for comes
        // however busy the machine is. A sync of an earlier snipe's records does not count.
        const bool markedAhead = beforeMs <= bidMarks::aboutToLeaveAheadMs();
        bool synced = false;
        FakeSite::waitUntil(
            [&] {
                synced = synced || marksSynced();
                return (markedAhead ? stateWritten(snipe->currentSnipeID) == 'P' : synced) &&
                       marksOnTheDisk(disk);
            },
            markedAhead ? 5000 : 1000);
        return true;
    }

  private slots:
    void init() { initOnStoppedClock(); }

    // Cut the instant the final bid's last byte may leave (its "let go" mark is written just
    // before): the first snipe of a run, whose start synced nothing, and a later one, after a
    // power cut or a kill of the program alone. The next start reads the bid "3" and leaves no
    // pending row to be stored as missed.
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
        const started next = startOn(powerCut ? disk.files() : asWritten(), powerCut);
        QCOMPARE(next.completed, (QList<QStringList>{{item, read}}));
        QCOMPARE(next.pending, QList<QStringList>());
        QCOMPARE(next.log.contains(cannotKnow), read == "3");
        // Its bid never left.
        QVERIFY(corvane->finalBids(item).isEmpty());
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
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    test_marksOnDisk test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_marksOnDisk.moc"
