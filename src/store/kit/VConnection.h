#pragma once
// The one SQLite connection behind a database, shared by its tables and cursors so that
// none of them outlives the handle: after close every operation fails quietly.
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
class VLogSync;

class VConnection
{
  public:
    explicit VConnection(sqlite3 *handle);
    ~VConnection();
    VConnection(const VConnection &) = delete;
    VConnection &operator=(const VConnection &) = delete;

    bool isOpen() const { return handle != nullptr; }
    // Waits for a sync of the log that is running or asked for, then closes.
    void close();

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

    // Runs work inside one transaction: all of it is stored, or none. Work that returns false
    // is undone. Nests.
    bool transaction(const std::function<bool()> &work);

    // Grows with every row this connection changes: lets a table know its cached row is stale.
    qint64 changeCount() const;
    qint64 lastRowid() const;
    // Copies the log into the file; a log copied whole is started again here (see startLog).
    void checkpoint();
    // Makes the commit that starts a fresh log, and syncs its header, now: else the next commit
    // would, whatever it is.
    void startLog();
    // Asks a thread of the kit to sync the write-ahead log to the disk, and returns at once:
    // every commit made before the call then survives a power cut too.
    void syncLog();
    // Syncs the write-ahead log on this thread and returns once it is on the disk.
    void syncLogHere();
    // Calls watcher(log file, its size) on this thread after each sync of the log.
    void watchSyncs(std::function<void(const QString &logFile, qint64 bytes)> watcher);
    // With `ask` set, SQLite never checkpoints by itself: a commit that leaves a full log calls
    // ask(), once until the next checkpoint(), after the statement. Empty: SQLite's own again.
    void scheduleCheckpoints(std::function<void()> ask);
    void setCheckpointOnClose(bool on);
    // Calls watcher(table, rowid) for each row a statement inserts, updates or deletes; an
    // empty function stops it.
    void watchWrites(std::function<void(const char *table, qint64 rowid)> watcher);
    bool isReadOnly() const;
    QString errorText() const;

    static QString columnText(sqlite3_stmt *statement, int column);
    static QString quoted(const QString &name);

  private:
    void noteResult(int result);

    sqlite3 *handle;
    bool damaged = false;
    QHash<QString, sqlite3_stmt *> statements;
    std::function<void(const char *table, qint64 rowid)> writeWatcher;
    std::function<void(const QString &, qint64)> syncWatcher;
    std::unique_ptr<VLogSync> logSync; // made at the first sync
    VLogSync *logSyncer();
    std::function<void()> checkpointAsk;
    bool checkpointAsked = false;  // since the last checkpoint
    bool checkpointWanted = false; // by a commit of the statement being stepped
};
