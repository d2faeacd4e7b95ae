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
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

class VConnection
{
  public:
    explicit VConnection(sqlite3 *handle);
    ~VConnection();
    VConnection(const VConnection &) = delete;
    VConnection &operator=(const VConnection &) = delete;

    bool isOpen() const { return handle != nullptr; }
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
    void checkpoint();
    // Syncs the write-ahead log to the disk: every commit so far then survives a power cut.
    void syncLog();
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
};
