#include "store/kit/VConnection.h"

#include "store/kit/VDiskThread.h"

#include <QDebug>
#include <QFile>
#include <cstring>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
// The log's size in pages from which a commit asks for it to be copied into the file.
constexpr int fullLogPages = 1000;
} // namespace

VConnection::VConnection(sqlite3 *handle, int lockFile) : handle(handle), lockFile(lockFile)
{
    if (!handle)
        return;
    // Only the kit's thread copies the log into the file, with the syncs that takes: never a
    // commit, nor the close of this connection, which syncs nothing.
    sqlite3_wal_autocheckpoint(handle, 0);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The kit's thread reads the log's index now and then, and may hold it for the moment that
    // takes: a commit that meets it waits that moment rather than fail.
    sqlite3_busy_timeout(handle, 50);
}

VConnection::~VConnection()
{
    close();
}

bool VConnection::close()
{
    if (!handle)
        return true;
    for (sqlite3_stmt *statement : std::as_const(statements))
        sqlite3_finalize(statement);
    statements.clear();
    sqlite3_close(handle);
    handle = nullptr;
    QString last;
    const bool copied = !disk || disk->finish(!damaged, &last);
    disk.reset();
    // Released only now: the file is no one's while the last checkpoint runs.
    if (lockFile >= 0)
        ::close(std::exchange(lockFile, -1));
    if (!copied) {
        failure = SQLITE_IOERR;
        failureReason = last;
    }
    return copied;
}

void VConnection::noteResult(int result)
{
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE)
        return;
    failure = result;
    failureReason = reasonOf(handle, result);
    const int primary = result & 0xff;
    if (damaged || (primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB))
        return;
    damaged = true;
    // What the log holds already is not copied into the damaged file.
    if (disk)
        disk->damaged();
    qWarning().noquote() << "database: the file is damaged; nothing more is read from or written to it:"
                         << errorText();
}

QString VConnection::failureText() const
{
    return failureReason;
}

QString VConnection::reasonOf(sqlite3 *handle, int result)
{
    const int primary = result & 0xff;
    if (primary == SQLITE_FULL)
        return QString::fromLocal8Bit(strerror(ENOSPC));
    // SQLite keeps the system's last error until another failure of the file replaces it: it
    // says nothing about a lock or a lack of memory.
    const int system =
        handle && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) ? sqlite3_system_errno(handle) : 0;
    return system != 0 ? QString::fromLocal8Bit(strerror(system)) : QString::fromUtf8(sqlite3_errstr(result));
}

int VConnection::step(sqlite3_stmt *statement)
{
    // A statement outside a transaction begins one of its own.
    if (disk && sqlite3_get_autocommit(handle))
        seenAtBegin = disk->wholeCheckpoints();
    const int result = sqlite3_step(statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        noteResult(result);
    return result;
}

sqlite3_stmt *VConnection::prepare(const QString &sql, const QStringList &values, std::optional<qint64> rowid,
                                   bool quiet)
{
    if (!handle || damaged)
        return nullptr;
    // A statement of its own, or the start of a transaction: judged by its own failure alone.
    if (sqlite3_get_autocommit(handle)) {
        failure = 0;
        failureReason.clear();
    }
    sqlite3_stmt *statement = statements.value(sql);
    if (statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    } else {
        const QByteArray text = sql.toUtf8();
        const char *tail = nullptr;
        const int prepared = sqlite3_prepare_v3(handle, text.constData(), int(text.size()),
                                                SQLITE_PREPARE_PERSISTENT, &statement, &tail);
        noteResult(prepared);
        if (prepared != SQLITE_OK || !statement) {
            if (!quiet)
                qWarning().noquote() << "database:" << errorText() << "in" << sql;
            sqlite3_finalize(statement);
            return nullptr;
        }
        // One statement per call: trailing text would otherwise be dropped unseen.
        if (!QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";") {
            if (!quiet)
                qWarning().noquote() << "database: more than one statement in" << sql;
            sqlite3_finalize(statement);
            return nullptr;
        }
        statements.insert(sql, statement);
    }
    const int given = int(values.size()) + (rowid ? 1 : 0);
    if (sqlite3_bind_parameter_count(statement) != given) {
        if (!quiet)
            qWarning().noquote() << "database:" << given << "values for"
                                 << sqlite3_bind_parameter_count(statement) << "parameters in" << sql;
        return nullptr;
    }
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray value = values[i].toUtf8();
        sqlite3_bind_text(statement, i + 1, value.isNull() ? "" : value.constData(), int(value.size()),
                          SQLITE_TRANSIENT);
    }
    if (rowid)
        sqlite3_bind_int64(statement, given, *rowid);
    return statement;
}

void VConnection::finish(sqlite3_stmt *statement)
{
    if (statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
}

qint64 VConnection::execute(const QString &sql, const QStringList &values, std::optional<qint64> rowid)
{
    sqlite3_stmt *statement = prepare(sql, values, rowid);
    if (!statement)
        return -1;
    int result;
    while ((result = step(statement)) == SQLITE_ROW) {
    }
    finish(statement);
    if (result != SQLITE_DONE) {
        qWarning().noquote() << "database:" << errorText() << "in" << sql;
        return -1;
    }
    return sqlite3_changes64(handle);
}

bool VConnection::transaction(const std::function<bool()> &work)
{
    // Inside a transaction already: a savepoint, so that the inner work still stands or
    // falls as one within the outer.
    const bool nested = handle && sqlite3_get_autocommit(handle) == 0;
    if (execute(nested ? "savepoint inner" : "begin immediate") < 0)
        return false;
    if (work() && execute(nested ? "release inner" : "commit") >= 0)
        return true;
    // What made it fail, not how the undoing went.
    const int failed = failure;
    const QString reason = failureReason;
    // A commit the disk refused may have undone the transaction already.
    if (inTransaction()) {
        if (nested) {
            execute("rollback to inner");
            execute("release inner");
        } else {
            execute("rollback");
        }
    }
    failure = failed;
    failureReason = reason;
    return false;
}

bool VConnection::inTransaction() const
{
    return handle && sqlite3_get_autocommit(handle) == 0;
}

qint64 VConnection::changeCount() const
{
    return handle ? sqlite3_total_changes64(handle) : 0;
}

qint64 VConnection::lastRowid() const
{
    return handle ? sqlite3_last_insert_rowid(handle) : 0;
}

void VConnection::useDiskThread(const QString &databaseFile)
{
    if (!handle || disk)
        return;
    disk = std::make_unique<VDiskThread>(databaseFile);
    disk->watch([this](const VDiskReport &report) {
        if (diskWatcher)
            diskWatcher(report);
    });
    sqlite3_wal_hook(
        handle,
        [](void *self, sqlite3 *, const char *, int pages) {
            static_cast<VConnection *>(self)->noteCommit(pages);
            return SQLITE_OK;
        },
        this);
}

void VConnection::noteCommit(int pages)
{
    seenByLastWrite = seenAtBegin;
    if (pages >= fullLogPages)
        disk->checkpointLater(seenByLastWrite);
}

void VConnection::checkpoint()
{
    if (disk && !damaged)
        disk->checkpoint(seenByLastWrite);
}

void VConnection::syncLog(bool copyWith)
{
    if (disk && !damaged)
        disk->sync(seenByLastWrite, copyWith);
}

void VConnection::syncWithLog(const QString &path)
{
    if (disk)
        disk->syncWithLog(path);
}

bool VConnection::syncLogHere()
{
    return disk && !damaged && disk->syncHere();
}

void VConnection::watchDisk(std::function<void(const VDiskReport &)> watcher)
{
    diskWatcher = std::move(watcher);
}

void VConnection::watchWrites(std::function<void(const char *table, qint64 rowid)> watcher)
{
    writeWatcher = std::move(watcher);
    if (!handle)
        return;
    if (!writeWatcher) {
        sqlite3_update_hook(handle, nullptr, nullptr);
        return;
    }
    sqlite3_update_hook(
        handle,
        [](void *self, int, const char *, const char *table, sqlite3_int64 rowid) {
            static_cast<VConnection *>(self)->writeWatcher(table, rowid);
        },
        this);
}

bool VConnection::isReadOnly() const
{
    return handle && sqlite3_db_readonly(handle, "main") == 1;
}

QString VConnection::errorText() const
{
    return handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("not open");
}

QString VConnection::columnText(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

QString VConnection::quoted(const QString &name)
{
    return '"' + QString(name).replace('"', "\"\"") + '"';
}
