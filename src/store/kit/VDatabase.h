#pragma once
// One database file and the tables it holds.
//
// Every field is stored as TEXT NOT NULL DEFAULT ''; a field's maximum length is kept with the
// field object only and never cuts a value. Table and field names match without regard to case.
// Each write is committed when it is made (write-ahead log, synchronous=NORMAL), so a crash
// loses nothing that was reported as stored; Flush moves the log into the file. No commit syncs
// anything to the disk: Sync does (on a thread of the kit), SyncHere and Flush do, and with
// ScheduleCheckpoints no commit copies the log into the file either. An open database holds the
// file's lock: no other process reads or writes it meanwhile.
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
    // Waits for a sync that runs or was asked for.
    void Close();
    // Copies the log into the file (a checkpoint), on this thread, and starts the log again.
    void Flush();
    // Makes every write committed so far survive a power cut too, without moving the log into
    // the file: asks the kit's sync thread to sync the log and returns at once. A Sync asked
    // while one runs makes one more after it, however often it was asked.
    void Sync();
    // The same on this thread, returning once the log is on the disk: for a moment when nothing
    // waits for this thread (a slow disk may take a good part of a second).
    void SyncHere();
    // Calls watcher(log file, its size when synced) on this thread after each sync of the log
    // has finished, until set again (an empty function stops it). Holds for every later open.
    void WatchSyncs(std::function<void(const QString &logFile, qint64 bytes)> watcher);
    // With `ask` set, SQLite's automatic checkpoint is off: a commit that leaves a full log
    // (1000 pages or more) calls ask() once until the next Flush, and the caller runs Flush
    // when it suits. An empty function puts SQLite's automatic checkpoint back. Holds for every
    // later open.
    void ScheduleCheckpoints(std::function<void()> ask);
    // Calls watcher(table, rowid) right after each row a statement inserts, updates or deletes,
    // until set again (an empty function stops it): benchmarks time the program's writes by it.
    void WatchWrites(std::function<void(const char *table, qint64 rowid)> watcher);
    QString ErrorString() const { return error; }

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
    void settle();
    bool holdsEveryTable();
    bool makeIndexes();
    bool passesQuickCheck();
    bool build(const QString &path, const std::function<bool()> &fill);
    bool fail(const QString &reason); // closes what was opened
    bool alreadyOpen();

    std::vector<Ref<VTable>> tables;
    Ref<VConnection> connection;
    std::function<void(const QString &, qint64)> syncWatcher;
    std::function<void()> checkpointAsk;
    QString error;
    bool selectFails = false;
};
