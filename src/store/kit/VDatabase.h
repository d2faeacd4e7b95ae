#pragma once
// One database file and the tables it holds.
//
// Every field is stored as TEXT NOT NULL DEFAULT ''; a field's maximum length is kept with the
// field object only and never cuts a value. Table and field names match without regard to case.
// Each write is committed when it is made, into the write-ahead log, so a crash of the program
// loses nothing that was reported as stored. No commit syncs anything to the disk or copies the
// log into the file: the kit's own thread does both (VDiskThread), when asked (Sync, Flush; a
// commit that leaves the log full adds a copy to the next request), so this thread never waits
// for the disk and chooses when the disk work starts; Close copies the
// log into the file one last time. An open database holds the file's lock: no other open of it
// succeeds meanwhile.
// Statements come from the program's own constants, and every value goes in bound to a "?".
//
// Create makes the file with mode 0600, and its folder with mode 0700 when it is missing. The
// file is built whole under a temporary name (its tables and the first rows given by `fill`)
// and only then renamed into place, so a run killed half-way never leaves a half-made file at
// the real name; a leftover of such a run is replaced on the next Create.
// Open accepts only a file of ours: an SQLite file that holds every table and field of this
// database and passes SQLite's quick check. Any other file, a damaged one too, is left exactly
// as it was, and Open fails with ErrorString(). A file found damaged later, while it is open,
// is not read from or written to any more: every select gives no cursor, every write fails
// and table walks find no row (IsDamaged).
#include "platform/ref.h"
#include "store/kit/VCursor.h"
#include "store/kit/VTable.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class VConnection;
struct VDiskReport;

class VDatabase
{
  public:
    // Storage kind 1: a database kept in a file.
    explicit VDatabase(int storageKind = 1);
    virtual ~VDatabase();
    VDatabase(const VDatabase &) = delete;
    VDatabase &operator=(const VDatabase &) = delete;

    QString Creator;

    // Tables are created in a new file in the order they were added.
    void AddTable(const Ref<VTable> &table);
    const std::vector<Ref<VTable>> &Tables() const { return tables; }

    // Mode, segment size and the last argument are accepted for the record; a file that
    // already exists is never overwritten. `fill` adds the rows a new file starts with; it runs
    // in the same transaction as the tables' creation, and false from it fails the create.
    bool Create(const QString &path, int mode = 1, int segmentSize = 32768, int last = 0,
                const std::function<bool()> &fill = {});
    // The name a file is built under before it is put in place.
    static QString buildingPath(const QString &path) { return path + "-building"; }
    bool Open(const QString &path);
    bool IsOpen() const;
    bool IsDamaged() const;
    // The file the database was opened from; empty while closed.
    QString FilePath() const { return openedPath; }
    // Closes, then waits for the kit's thread to end: for a sync that runs or was asked for, and
    // for the last copy of the log into the file, made once nothing else writes to it. False
    // when that copy failed (ErrorString says why): what the log holds stays beside the file
    // for the next open.
    bool Close();
    // Asks the kit's thread to copy the log into the file, and returns at once.
    void Flush();
    // Makes every write committed so far survive a power cut too, without moving the log into
    // the file: asks the kit's thread to sync the log and returns at once. A Sync asked while one
    // runs makes one more after it, however often it was asked.
    void Sync();
    // The same, ahead of a moment that matters: no copy of the log into the file starts with it,
    // not even one a full log asked for (it comes with the next request).
    void SyncAhead();
    // How long the kit's thread took for a sync of the log, with the files synced with it: the
    // longest of its last few; 0 before the first.
    qint64 RecentSyncMs() const;
    // Each later sync of the log also syncs the file at `path` (a small file of the program's own
    // beside the database, written meanwhile without a sync of its own).
    void SyncWithLog(const QString &path);
    // The same on this thread: true once the log is on the disk. Only for a moment when nothing
    // waits for this thread (a slow disk may take seconds).
    bool SyncHere();
    // Calls watcher(log file, its size when synced) on this thread after each sync of the log
    // that reached the disk, until set again (an empty function stops it); for tests and
    // benchmarks.
    void WatchSyncs(std::function<void(const QString &logFile, qint64 bytes)> watcher);
    // Calls watcher(report) on this thread after each sync and checkpoint of the kit's thread,
    // whether it reached the disk or not, until set again.
    void WatchDisk(std::function<void(const VDiskReport &)> watcher);
    // Right after a write failed (a statement of its own, or a transaction): whether it was
    // refused for a while, so that the same write may succeed later, and for what: the disk full
    // or failing, the file locked by another program, too little memory. `none` when it failed
    // for another reason (a damaged file, a wrong statement, work that gave up). Each statement
    // begun outside a transaction, and each transaction, is judged by its own failure alone.
    enum class Refusal { none, full, failing, locked, memory };
    Refusal LastRefusal() const;
    bool DiskRefusedLastWrite() const { return LastRefusal() != Refusal::none; }
    // Why the last write failed, as the system says it.
    QString LastFailure() const;
    // Calls watcher(table, rowid) right after each row a statement inserts, updates or deletes,
    // until set again (an empty function stops it): benchmarks time the program's writes by it.
    void WatchWrites(std::function<void(const char *table, qint64 rowid)> watcher);
    QString ErrorString() const { return error; }
    // After a failed Open or Create: another open of the file holds its lock (another copy of the
    // program has it open).
    bool OpenElsewhere() const { return openElsewhere; }

    // A cursor standing on the first selected row, or nullptr when the statement fails.
    // The cursor settings (location, lock type, direction) are accepted for the record.
    Ref<VCursor> SqlSelect(const QString &statement, const QStringList &values = {}, int cursorLocation = 2,
                           int lockType = 1, int direction = 1);
    Ref<VCursor> SqlSelect(const QString &statement, int cursorLocation, int lockType, int direction,
                           const QStringList &values = {});
    // The number of rows the statement changed, or -1 when it fails.
    qint64 SqlExecute(const QString &statement, const QStringList &values = {});
    // Runs `work` as one transaction: all its writes are stored, or none when it returns false
    // or a write fails at the end. Nests. False when nothing was stored.
    bool Transaction(const std::function<bool()> &work);
    // Whether a transaction is open: writes made now stand or fall with it.
    bool InTransaction() const;

    // Test seam: the next SqlSelect gives no cursor, as a failing select would.
    void failNextSelect() { selectFails = true; }

  protected:
    template <class T> Ref<T> CreateTable()
    {
        Ref<T> table = makeRef<T>();
        AddTable(table);
        return table;
    }

  private:
    bool start(const QString &path);
    void settle(const QString &path);
    void told(const VDiskReport &report);
    bool holdsEveryTable();
    bool makeIndexes();
    bool passesQuickCheck();
    bool build(const QString &path, const std::function<bool()> &fill);
    bool fail(const QString &reason); // closes what was opened
    bool alreadyOpen();

    std::vector<Ref<VTable>> tables;
    Ref<VConnection> connection;
    std::function<void(const QString &, qint64)> syncWatcher;
    std::function<void(const VDiskReport &)> diskWatcher;
    QList<qint64> syncTimes; // the last few, newest last
    QString openedPath;
    QString error;
    bool selectFails = false;
    bool openElsewhere = false;
};
