// The log's syncs and checkpoints: none inside a commit, none on the database's thread but the
// one SyncHere asks for; the kit's thread syncs the log, copies a full log into the file with the
// next request, owes a copy to a sync that failed, starts no copy on a request older than the last
// whole one, and at close copies the log once.
#include "diskSyncs.h"
#include "store/kit/VDatabase.h"
#include "store/kit/VDiskThread.h"
#include "store/kit/Valentina.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <sqlite3.h>

namespace
{
class pagesTable : public VTable
{
  public:
    pagesTable() : VTable("pages") { text = AddField(new VString("text", 10)); }
    VString *text;
};

class pagesDatabase : public VDatabase
{
  public:
    pagesDatabase() { pages = CreateTable<pagesTable>(); }
    Ref<pagesTable> pages;

    // Commits `count` rows of a page each, in one transaction.
    void addPages(int count)
    {
        Transaction([&] {
            for (int n = 0; n < count; ++n)
                SqlExecute("insert into pages (text) values (?)", {QString(3900, QChar(u'a' + n % 26))});
            return true;
        });
    }
    qint64 rows()
    {
        return SqlSelect("select count(*) as n from pages")->Field("n")->GetString().toLongLong();
    }
};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The syncs of one thread, or of one file.
QList<diskSyncs::Sync> onThread(const QList<diskSyncs::Sync> &syncs, bool mainThread)
{
    QList<diskSyncs::Sync> found;
    for (const diskSyncs::Sync &sync : syncs) {
        if (sync.mainThread == mainThread)
            found << sync;
    }
    return found;
}

qsizetype syncsOf(const QList<diskSyncs::Sync> &syncs, const QString &file)
{
    return std::count_if(syncs.begin(), syncs.end(),
                         [&](const diskSyncs::Sync &sync) { return sync.file == file; });
}

using Told = QList<std::pair<QString, qint64>>;

// The kit thread's reports, as they come.
struct reports {
    QList<VDiskReport> all;
    explicit reports(VDatabase &db)
    {
        db.WatchDisk([this](const VDiskReport &report) { all << report; });
    }
    qsizetype checkpoints() const
    {
        return std::count_if(all.begin(), all.end(), [](const VDiskReport &r) { return r.checkpoint; });
    }
};
} // namespace

namespace QTest
{
template <> char *toString(const diskSyncs::Sync &sync)
{
    return qstrdup(qPrintable(sync.file + (sync.mainThread ? " (main thread)" : " (other thread)")));
}
} // namespace QTest

class LogSyncTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    int files = 0;

    // The folder as the kernel names it, links resolved.
    QString folder() const { return QDir(dir.path()).canonicalPath(); }
    QString newPath() { return folder() + QString("/db%1.vdb").arg(++files); }

  private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        Valentina::Init(7340032);
    }

    void syncStoresEarlierCommits_data()
    {
        QTest::addColumn<bool>("here");
        QTest::newRow("on the kit's thread") << false;
        QTest::newRow("on the caller's") << true;
    }

    void syncStoresEarlierCommits()
    {
        QFETCH(bool, here);
        const QString path = newPath();
        const QString log = path + "-wal";
        pagesDatabase db;
        Told told;
        db.WatchSyncs([&](const QString &file, qint64 bytes) { told.append({file, bytes}); });
        QVERIFY(db.Create(path));
        diskSyncs::taken();
        db.addPages(3);
        const qint64 size = QFileInfo(log).size();
        // A commit syncs nothing, on any thread.
        QTest::qWait(50);
        QCOMPARE(diskSyncs::taken(), QList<diskSyncs::Sync>{});

        if (here) {
            QVERIFY(db.SyncHere());
            // On the disk when it returns.
            QCOMPARE(diskSyncs::taken(), (QList<diskSyncs::Sync>{{log, true}, {folder(), true}}));
        } else {
            db.Sync();
            QTRY_COMPARE(told.size(), 1);
            // The main thread waited for neither sync.
            QCOMPARE(diskSyncs::taken(), (QList<diskSyncs::Sync>{{log, false}, {folder(), false}}));
        }
        // The log, then the folder that holds its name.
        QTRY_COMPARE(told, (Told{{log, size}}));

        // Closing waits for a sync asked before it and copies the log into the file once, on the
        // kit's thread; only the first sync syncs the folder, whichever thread made it, and a
        // sync that ends at the close is told to no one.
        db.addPages(1);
        db.Sync();
        QVERIFY(db.Close());
        const QList<diskSyncs::Sync> closing = diskSyncs::taken();
        QCOMPARE(onThread(closing, true), QList<diskSyncs::Sync>{});
        QCOMPARE(syncsOf(closing, path), 1);
        QVERIFY(syncsOf(closing, log) <= 2);
        QVERIFY(!QFileInfo::exists(log));
        QCoreApplication::processEvents();
        QCOMPARE(told.size(), 1);
    }

    void syncAskedDuringOneRunsOnceMoreAfterIt()
    {
        const QString path = newPath();
        const QString log = path + "-wal";
        pagesDatabase db;
        QVERIFY(db.Create(path));
        Told told;
        db.WatchSyncs([&](const QString &file, qint64 bytes) { told.append({file, bytes}); });
        db.addPages(1);
        diskSyncs::taken();

        diskSyncs::hold held(log);
        db.Sync();
        QVERIFY(diskSyncs::waitForHeld());
        // Written while the first sync may already have passed them.
        db.addPages(2);
        const qint64 size = QFileInfo(log).size();
        db.Sync();
        db.Sync();
        held.release();
        QTRY_COMPARE(told.size(), 2);
        QVERIFY(told[0].second < size);
        QCOMPARE(told[1], std::pair(log, size));
        QCOMPARE(onThread(diskSyncs::taken(), false),
                 (QList<diskSyncs::Sync>{{log, false}, {folder(), false}, {log, false}}));
    }

    // A commit that leaves a full log has the kit's thread copy it into the file with the next
    // request, whatever that asks for, but for a sync asked ahead of a bid; neither the commit nor
    // this thread syncs anything.
    void fullLogCopiedWithTheNextRequest()
    {
        const QString path = newPath();
        pagesDatabase db;
        QVERIFY(db.Create(path));
        const reports told(db);
        const QByteArray file = contentOf(path);
        diskSyncs::taken();

        db.addPages(900);
        db.Sync();
        QTRY_COMPARE(told.all.size(), 1);
        db.addPages(200);
        QTest::qWait(50);
        QCOMPARE(told.all.size(), 1);
        QCOMPARE(contentOf(path), file);
        db.SyncAhead();
        QTRY_COMPARE(told.all.size(), 2);
        QTest::qWait(50);
        QCOMPARE(told.checkpoints(), 0);
        QCOMPARE(contentOf(path), file);
        db.Sync();
        QTRY_COMPARE(told.checkpoints(), 1);
        QVERIFY(told.all.last().done);
        QVERIFY(QFileInfo(path).size() > file.size() + 1000 * 4096);
        const QList<diskSyncs::Sync> syncs = diskSyncs::taken();
        QCOMPARE(onThread(syncs, true), QList<diskSyncs::Sync>{});
        QCOMPARE(syncsOf(syncs, path), 1);
    }

    // SQLite 3.40 can lose data when a checkpoint starts while a commit starts the log again
    // after a whole copy: a copy starts only on a request made by a commit that began after the
    // last whole copy.
    void noCopyStartsOnAStaleRequest()
    {
        const QString path = newPath();
        pagesDatabase db;
        QVERIFY(db.Create(path));
        const reports told(db);
        db.addPages(1);
        db.Flush();
        QTRY_COMPARE(told.checkpoints(), 1);

        // Nothing committed since the whole copy: a flush starts none.
        db.Flush();
        db.addPages(1);
        // This commit began after it: its flush starts one.
        db.Flush();
        QTRY_COMPARE(told.checkpoints(), 2);

        // A commit that began while a copy ran asks for none.
        diskSyncs::hold held(path);
        db.addPages(1);
        db.Flush();
        QVERIFY(diskSyncs::waitForHeld());
        db.addPages(1);
        held.release();
        QTRY_COMPARE(told.checkpoints(), 3);
        diskSyncs::hold again(path);
        db.Flush();
        db.Sync();
        QVERIFY(!diskSyncs::waitForHeld(500));
        again.release();
        QCOMPARE(told.checkpoints(), 3);
        db.addPages(1);
        db.Flush();
        QTRY_COMPARE(told.checkpoints(), 4);
        QCOMPARE(db.rows(), qint64(5));
    }

    // A sync that fails is told with its reason, and owes a copy of the log into the file, which
    // writes the same pages again with syncs of its own.
    void failedSyncIsToldAndOwesACopy()
    {
        const QString path = newPath();
        pagesDatabase db;
        QVERIFY(db.Create(path));
        const reports told(db);
        const QByteArray file = contentOf(path);
        db.addPages(2);
        {
            // The copy owed starts at once, and fails as well.
            const diskSyncs::failing failing("-wal", EIO);
            db.Sync();
            QTRY_COMPARE(told.all.size(), 2);
        }
        QVERIFY(!told.all[0].checkpoint && !told.all[0].done);
        QCOMPARE(told.all[0].failure, QString::fromLocal8Bit(strerror(EIO)));
        QVERIFY(told.all[1].checkpoint && !told.all[1].done);
        QCOMPARE(contentOf(path), file);
        // Still owed: the next request starts it.
        db.addPages(1);
        db.Sync();
        QTRY_COMPARE(told.all.size(), 4);
        QVERIFY(told.all[3].checkpoint && told.all[3].done);
        QVERIFY(contentOf(path).size() > file.size());
    }

    // The kit's thread finds no memory for its own connection: its copy fails and says why.
    void threadWithoutMemoryFailsItsCopy()
    {
        const QString path = newPath();
        {
            pagesDatabase db;
            QVERIFY(db.Create(path));
        }
        sqlite3_hard_heap_limit64(1);
        VDiskThread thread(path);
        QString failure;
        const bool copied = thread.finish(true, &failure);
        sqlite3_hard_heap_limit64(0);
        QVERIFY(!copied);
        QCOMPARE(failure, QString::fromUtf8(sqlite3_errstr(SQLITE_NOMEM)));
    }

    // The copy at close fails: Close says why, and the log stays beside the file for the next
    // open, which reads everything from it.
    void failedCopyAtCloseLeavesTheLog()
    {
        const QString path = newPath();
        {
            pagesDatabase db;
            QVERIFY(db.Create(path));
            db.addPages(3);
            const diskSyncs::failing failing(".vdb", EIO);
            QVERIFY(!db.Close());
            QCOMPARE(db.ErrorString(), QString::fromLocal8Bit(strerror(EIO)));
        }
        QVERIFY(QFileInfo(path + "-wal").size() > 3 * 4096);
        pagesDatabase reopened;
        QVERIFY(reopened.Open(path));
        QCOMPARE(reopened.rows(), qint64(3));
    }
};

QTEST_GUILESS_MAIN(LogSyncTest)
#include "test_logSync.moc"
