#pragma once
// The database kit's own thread: it syncs the write-ahead log to the disk and copies the log into
// the database file (a checkpoint), so that the thread of the database never waits for the disk.
// A sync opens the log by its name; a checkpoint runs on a connection of this thread's own with
// synchronous=NORMAL, on which SQLite syncs the log before it copies it and the file after. One
// sync runs at a time; one asked for while another runs follows it, once however often it was
// asked, and covers every commit made before it was asked. The first sync also syncs the log's
// folder, where its name stands. The thread starts work only when asked (sync, checkpoint): the
// database's thread chooses the moments, away from the final bids but for a sync asked just ahead
// of one, which starts no checkpoint.
//
// A sync that fails may leave the kernel taking its pages for written: a later sync could
// "succeed" without them. So a failed sync is owed a checkpoint, which writes the same pages into
// the database file again, with syncs of its own.
//
// SQLite before 3.51.3 (Debian 12 has 3.40) can lose data when a checkpoint starts while another
// connection's commit starts the log again, just after a checkpoint copied it whole. Here that
// cannot happen: only the first commit that begins after such a checkpoint starts the log again,
// and every request carries how many whole checkpoints there had been when its commit began; a
// checkpoint starts only on a request whose count is the current one, made once that commit was
// over (older requests start none), and the last checkpoint runs when nothing else writes.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

struct sqlite3;

// What became of one sync of the log or one checkpoint.
struct VDiskReport {
    bool checkpoint = false; // else a sync of the log
    bool done = false;
    QString failure;     // why not, as the system says it
    qint64 logBytes = 0; // the log's size when it was synced
    qint64 tookMs = 0;   // how long a sync of the log took, with the files synced with it
    // A file synced with the log (syncWithLog) that failed, and why; the log's own sync is told
    // by `done` and `failure` above.
    QString otherFile;
    QString otherFailure;
};

class VDiskThread
{
  public:
    explicit VDiskThread(const QString &databaseFile);
    // Ends the thread once the work asked for is done, with no last checkpoint.
    ~VDiskThread();
    VDiskThread(const VDiskThread &) = delete;
    VDiskThread &operator=(const VDiskThread &) = delete;

    // Ask for a sync of the log or a checkpoint and return at once. `seen` is wholeCheckpoints()
    // as it stood when the latest commit began (see above). A sync asked with `copyWith` false
    // starts no checkpoint after it, not even one owed: the database's thread asks it just ahead
    // of a moment that matters, and a copy waits for the next request.
    void sync(quint64 seen, bool copyWith = true);
    void checkpoint(quint64 seen);
    // A checkpoint made with the next request, whatever it asks for.
    void checkpointLater(quint64 seen);
    quint64 wholeCheckpoints() const { return whole.load(std::memory_order_acquire); }
    // Each later sync of the log also syncs the file at `path` (told in the report's otherFile
    // when that fails), and the next one the folder that holds its name (it may be new).
    void syncWithLog(const QString &path);
    // Syncs the log on the calling thread and returns whether it reached the disk; told to the
    // watcher as the thread's syncs are.
    bool syncHere();
    // Calls watcher(report) on the thread that made this object after each sync and checkpoint;
    // what ends after this object is gone is told to no one.
    void watch(std::function<void(const VDiskReport &)> watcher);
    // The file was found damaged: nothing more is copied into it.
    void damaged();
    // Ends the thread once the work asked for is done; with lastCheckpoint, after one more
    // checkpoint, made when nothing else writes to the file any more: the database's own
    // connection is closed by then. False (and why in `failure`) when that checkpoint failed.
    bool finish(bool lastCheckpoint, QString *failure = nullptr);

  private:
    void run();
    bool openOwn(QString &failure);
    bool syncLog(VDiskReport &report);
    // The files synced with the log (syncWithLog); false, and which and why, at the first that
    // fails.
    bool syncOthers(QString &file, QString &failure);
    bool copyLog(VDiskReport &report, bool *copiedWhole);
    void tell(const VDiskReport &report);

    const QByteArray databasePath;
    const QByteArray logPath;
    const QByteArray folderPath;
    sqlite3 *own = nullptr; // this thread's connection, only for checkpoints
    std::atomic<quint64> whole{0};
    std::atomic<bool> folderSynced{false};

    std::mutex lock;
    std::condition_variable wake;
    // Under lock.
    bool asked = false; // a request came
    bool syncAsked = false;
    bool copyHeldBack = false;     // a sync asked ahead of a moment that matters copies nothing
    bool checkpointWanted = false; // asked for, or owed to a failed sync
    bool mayStart = false;         // a request of the current count came since the last checkpoint
    bool isDamaged = false;
    QList<QByteArray> alsoSynced;
    bool stopping = false;
    bool lastCheckpoint = false;
    bool lastDone = true;
    QString lastFailure;

    std::function<void(const VDiskReport &)> watcher;
    QObject home;       // on the thread of the database: reports are told there
    std::thread worker; // last: it starts once everything it uses stands
};
