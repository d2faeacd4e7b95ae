#pragma once
// The SQLite connection behind a database, shared by its tables and cursors so that none of them
// outlives the handle: after close every operation fails quietly. For a file known to be ours its
// commits go through the write-ahead log and never sync or checkpoint anything themselves: the
// kit's thread (VDiskThread) does both, on a connection of its own. A lock on the file (flock,
// which Linux keeps apart from SQLite's own locks) keeps any other open of it out meanwhile.
// Once SQLite reports the file damaged, the connection is damaged for good: no statement is
// prepared any more (so nothing more is read from or written to the file, and selects give no
// cursor), nothing is checkpointed and closing leaves the file as it is.
// Statements are prepared once and kept; every value goes in as a bound parameter.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;
class VDiskThread;
struct VDiskReport;

class VConnection
{
  public:
    // `lockFile` is the descriptor that holds the file's lock, closed with the connection.
    VConnection(sqlite3 *handle, int lockFile);
    ~VConnection();
    VConnection(const VConnection &) = delete;
    VConnection &operator=(const VConnection &) = delete;

    bool isOpen() const { return handle != nullptr; }
    // Closes, then waits for the kit's thread: for a sync that runs or was asked for, and its
    // last checkpoint, which copies the log into the file once nothing writes to it. False when
    // that checkpoint failed (failureText says why).
    bool close();

    // A ready statement with the values bound, and a rowid after them when given, or nullptr
    // (reported as a warning unless quiet). It stays usable until finish() or the next prepare
    // of the same text.
    sqlite3_stmt *prepare(const QString &sql, const QStringList &values = {},
                          std::optional<qint64> rowid = {}, bool quiet = false);
    static void finish(sqlite3_stmt *statement);

    // Runs a statement that returns no rows; the number of rows changed, or -1.
    qint64 execute(const QString &sql, const QStringList &values = {}, std::optional<qint64> rowid = {});
    // One step of a prepared statement, noting a damaged file.
    int step(sqlite3_stmt *statement);
    bool isDamaged() const { return damaged; }
    // SQLite's code for the failure of the last statement begun outside a transaction, or of
    // the last transaction (0 when it failed for no reason of SQLite's, or did not fail); and
    // why, as the system says it.
    int failureCode() const { return failure; }
    QString failureText() const;

    // Runs work inside one transaction: all of it is stored, or none. Work that returns false
    // is undone. Nests.
    bool transaction(const std::function<bool()> &work);
    bool inTransaction() const;

    // Grows with every row this connection changes: lets a table know its cached row is stale.
    qint64 changeCount() const;
    qint64 lastRowid() const;
    // For a file known to be ours: commits with no sync of their own, the log synced and copied
    // into the file by the kit's thread, which starts here.
    void useDiskThread(const QString &databaseFile);
    // Ask the kit's thread to copy the log into the file, or to sync the log (every commit made
    // before then survives a power cut too), and return at once. A commit that leaves a full log
    // adds a copy to the next request.
    void checkpoint();
    // With `copyWith` false, no copy starts after that sync (VDiskThread::sync).
    void syncLog(bool copyWith = true);
    // A file synced with each later sync of the log.
    void syncWithLog(const QString &path);
    // Syncs the log on this thread; true once it is on the disk.
    bool syncLogHere();
    // Calls watcher(report) on this thread after each sync and checkpoint of the kit's thread.
    void watchDisk(std::function<void(const VDiskReport &)> watcher);
    // Calls watcher(table, rowid) for each row a statement inserts, updates or deletes; an
    // empty function stops it.
    void watchWrites(std::function<void(const char *table, qint64 rowid)> watcher);
    bool isReadOnly() const;
    QString errorText() const;

    static QString columnText(sqlite3_stmt *statement, int column);
    // Why SQLite failed with `result` on `handle`: the system's reason for a failure of the file
    // itself, or SQLite's own.
    static QString reasonOf(sqlite3 *handle, int result);
    static QString quoted(const QString &name);

  private:
    void noteResult(int result);
    void noteCommit(int pages);

    sqlite3 *handle;
    int lockFile;
    bool damaged = false;
    int failure = 0;       // of the statement or transaction under way, or the last one
    QString failureReason; // and why, for the user
    QHash<QString, sqlite3_stmt *> statements;
    std::function<void(const char *table, qint64 rowid)> writeWatcher;
    std::function<void(const VDiskReport &)> diskWatcher;
    std::unique_ptr<VDiskThread> disk;
    // wholeCheckpoints() of the kit's thread when the transaction under way began, and when the
    // last one that wrote began.
    quint64 seenAtBegin = 0;
    quint64 seenByLastWrite = 0;
};
