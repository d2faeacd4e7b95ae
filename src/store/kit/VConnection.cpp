#include "store/kit/VConnection.h"

#include "store/kit/VLogSync.h"

#include <QDebug>
#include <QFile>
#include <sqlite3.h>

namespace
{
// The log's size in pages at which SQLite checkpoints it by itself.
constexpr int fullLogPages = 1000;
} // namespace

VConnection::VConnection(sqlite3 *handle) : handle(handle) {}

VConnection::~VConnection()
{
    close();
}

void VConnection::close()
{
    if (!handle)
        return;
    logSync.reset();
    for (sqlite3_stmt *statement : std::as_const(statements))
        sqlite3_finalize(statement);
    statements.clear();
    sqlite3_close(handle);
    handle = nullptr;
}

void VConnection::noteResult(int result)
{
    const int primary = result & 0xff;
    if (damaged || (primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB))
        return;
    damaged = true;
    // What the log holds already is not folded into the damaged file.
    setCheckpointOnClose(false);
    qWarning().noquote() << "database: the file is damaged; nothing more is read from or written to it:"
                         << errorText();
}

int VConnection::step(sqlite3_stmt *statement)
{
    const int result = sqlite3_step(statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        noteResult(result);
    // Asked only now that SQLite is done with the commit: ask may do anything.
    if (std::exchange(checkpointWanted, false) && checkpointAsk)
        checkpointAsk();
    return result;
}

sqlite3_stmt *VConnection::prepare(const QString &sql, const QStringList &values, std::optional<qint64> rowid,
                                   bool quiet)
{
    if (!handle || damaged)
        return nullptr;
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
    if (nested) {
        execute("rollback to inner");
        execute("release inner");
    } else {
        execute("rollback");
    }
    return false;
}

qint64 VConnection::changeCount() const
{
    return handle ? sqlite3_total_changes64(handle) : 0;
}

qint64 VConnection::lastRowid() const
{
    return handle ? sqlite3_last_insert_rowid(handle) : 0;
}

void VConnection::checkpoint()
{
    if (!handle || damaged)
        return;
    checkpointAsked = false;
    int logged = 0;
    int copied = 0;
    sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    if (logged > 0 && copied == logged)
        startLog();
}

void VConnection::startLog()
{
    // The first commit into a log copied whole (or new) writes the log's header from the start
    // and syncs it. Rewriting the version number, as it stands, is such a commit.
    sqlite3_stmt *read = prepare("pragma user_version");
    const QString version = read && step(read) == SQLITE_ROW ? columnText(read, 0) : QString();
    finish(read);
    if (!version.isEmpty())
        execute("pragma user_version = " + version);
}

VLogSync *VConnection::logSyncer()
{
    if (!handle || damaged)
        return nullptr;
    // With synchronous=NORMAL a commit reaches the log but not the disk.
    if (!logSync) {
        logSync = std::make_unique<VLogSync>(
            QFile::decodeName(sqlite3_filename_wal(sqlite3_db_filename(handle, "main"))));
        logSync->watch(syncWatcher);
    }
    return logSync.get();
}

void VConnection::syncLog()
{
    if (VLogSync *syncer = logSyncer())
        syncer->request();
}

void VConnection::syncLogHere()
{
    if (VLogSync *syncer = logSyncer())
        syncer->syncHere();
}

void VConnection::watchSyncs(std::function<void(const QString &logFile, qint64 bytes)> watcher)
{
    syncWatcher = std::move(watcher);
    if (logSync)
        logSync->watch(syncWatcher);
}

void VConnection::scheduleCheckpoints(std::function<void()> ask)
{
    checkpointAsk = std::move(ask);
    checkpointWanted = false;
    if (!handle)
        return;
    if (!checkpointAsk) {
        sqlite3_wal_autocheckpoint(handle, fullLogPages);
        return;
    }
    // In place of SQLite's own hook, which checkpoints inside the commit.
    sqlite3_wal_hook(
        handle,
        [](void *self, sqlite3 *, const char *, int pages) {
            auto &connection = *static_cast<VConnection *>(self);
            if (pages >= fullLogPages && !connection.checkpointAsked)
                connection.checkpointAsked = connection.checkpointWanted = true;
            return SQLITE_OK;
        },
        this);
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

void VConnection::setCheckpointOnClose(bool on)
{
    if (handle)
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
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
