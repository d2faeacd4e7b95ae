// The log's syncs and checkpoints: none inside a commit on the database's thread; Sync on the
// kit's thread, SyncHere on the caller's, and checkpoints when the caller runs Flush.
#include "diskSyncs.h"
#include "store/kit/VDatabase.h"
#include "store/kit/Valentina.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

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
};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The syncs of one thread.
QList<diskSyncs::Sync> onThread(const QList<diskSyncs::Sync> &syncs, bool mainThread)
{
    QList<diskSyncs::Sync> found;
    for (const diskSyncs::Sync &sync : syncs) {
        if (sync.mainThread == mainThread)
            found << sync;
    }
    return found;
}

using Told = QList<std::pair<QString, qint64>>;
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
        db.addPages(3);
        const qint64 size = QFileInfo(log).size();
        diskSyncs::taken();

        if (here) {
            db.SyncHere();
            // On the disk when it returns.
            QCOMPARE(diskSyncs::taken(), (QList<diskSyncs::Sync>{{log, true}, {folder(), true}}));
        }
        else {
            db.Sync();
            QTRY_COMPARE(told.size(), 1);
            // The main thread waited for neither sync.
            QCOMPARE(diskSyncs::taken(), (QList<diskSyncs::Sync>{{log, false}, {folder(), false}}));
        }
        // The log, then the folder that holds its name.
        QTRY_COMPARE(told, (Told{{log, size}}));

        // Closing waits for a sync asked before it; only the first sync syncs the folder,
        // whichever thread made it, and a sync that ends at the close is told to no one.
        db.addPages(1);
        db.Sync();
        db.Close();
        QCOMPARE(onThread(diskSyncs::taken(), false), (QList<diskSyncs::Sync>{{log, false}}));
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

        diskSyncs::hold(log);
        db.Sync();
        QVERIFY(diskSyncs::waitForHeld());
        // Written while the first sync may already have passed them.
        db.addPages(2);
        const qint64 size = QFileInfo(log).size();
        db.Sync();
        db.Sync();
        diskSyncs::release();
        QTRY_COMPARE(told.size(), 2);
        QVERIFY(told[0].second < size);
        QCOMPARE(told[1], std::pair(log, size));
        db.Close();
        QCOMPARE(onThread(diskSyncs::taken(), false),
                 (QList<diskSyncs::Sync>{{log, false}, {folder(), false}, {log, false}}));
    }

    void fullLogWaitsForFlush()
    {
        const QString path = newPath();
        pagesDatabase db;
        int asks = 0;
        // Set before the file exists: it holds for the file Create opens.
        db.ScheduleCheckpoints([&] { ++asks; });
        QVERIFY(db.Create(path));
        const QByteArray file = contentOf(path);
        diskSyncs::taken();

        db.addPages(1100);
        db.addPages(1);
        QCOMPARE(asks, 1);
        // Neither commit copied the log into the file, or synced anything.
        QCOMPARE(contentOf(path), file);
        QVERIFY(QFileInfo(path + "-wal").size() > 1000 * 4096);
        QCOMPARE(diskSyncs::taken(), QList<diskSyncs::Sync>{});

        db.Flush();
        QVERIFY(QFileInfo(path).size() > file.size() + 1000 * 4096);
        diskSyncs::taken();
        // The log starts again in the flush, not in the next commit, which syncs nothing.
        db.addPages(1);
        QCOMPARE(diskSyncs::taken(), QList<diskSyncs::Sync>{});
        db.addPages(1000);
        QCOMPARE(asks, 2);

        // With no one to ask, SQLite checkpoints the full log inside the next commit.
        db.ScheduleCheckpoints({});
        const QByteArray full = contentOf(path);
        db.addPages(1);
        QVERIFY(contentOf(path) != full);
        QCOMPARE(asks, 2);
    }
};

QTEST_GUILESS_MAIN(LogSyncTest)
#include "test_logSync.moc"
