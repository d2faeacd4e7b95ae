#include "store/kit/VDatabase.h"

#include "store/kit/VConnection.h"
#include "store/kit/Valentina.h"

#include "store/kit/VDiskThread.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
// Creates the folder and any missing folders above it, each readable by the owner only.
bool makeFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    const QString parent = info.absolutePath();
    if (parent == info.absoluteFilePath() || !makeFolder(parent))
        return false;
    return QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool hasName(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

QStringList firstColumn(const Ref<VCursor> &cursor)
{
    QStringList values;
    for (bool row = cursor && cursor->FirstRecord(); row; row = cursor->NextRecord())
        values << cursor->Field("name")->GetString();
    return values;
}
} // namespace

VDatabase::VDatabase(int storageKind)
{
    Q_UNUSED(storageKind)
}

VDatabase::~VDatabase()
{
    Close();
}

void VDatabase::AddTable(const Ref<VTable> &table)
{
    tables.push_back(table);
}

bool VDatabase::IsOpen() const
{
    return connection && connection->isOpen();
}

bool VDatabase::IsDamaged() const
{
    return connection && connection->isDamaged();
}

bool VDatabase::fail(const QString &reason)
{
    error = reason;
    qWarning().noquote() << "database:" << reason;
    Close();
    return false;
}

bool VDatabase::alreadyOpen()
{
    error = "a database is already open";
    return false;
}

bool VDatabase::Create(const QString &path, int mode, int segmentSize, int last,
                       const std::function<bool()> &fill)
{
    Q_UNUSED(mode)
    Q_UNUSED(segmentSize)
    Q_UNUSED(last)
    if (IsOpen())
        return alreadyOpen();
    openElsewhere = false;
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        return fail(path + " already exists");
    if (!makeFolder(info.absolutePath()))
        return fail("cannot create the folder of " + path);
    const QString building = buildingPath(path);
    const auto removeBuilding = [&] {
        for (const char *suffix : {"", "-journal", "-wal", "-shm"})
            QFile::remove(building + suffix);
    };
    // Only a run of ours that was cut off leaves a file under this name.
    removeBuilding();
    const bool built = build(building, fill);
    Close();
    if (!built) {
        removeBuilding();
        return false;
    }
    // rename() never replaces a file that appeared at the real name meanwhile.
    if (!QFile::rename(building, path)) {
        removeBuilding();
        return fail("cannot put " + path + " in place");
    }
    return Open(path);
}

// The whole new file under its building name, committed and closed.
bool VDatabase::build(const QString &path, const std::function<bool()> &fill)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail("cannot create " + path + ": " + file.errorString());
    file.close();
    if (!start(path))
        return false;
    for (const Ref<VTable> &table : tables)
        table->bind(connection);
    const bool created = connection->transaction([&] {
        for (const Ref<VTable> &table : tables) {
            QStringList columns;
            for (const auto &field : table->Fields())
                columns << VConnection::quoted(field->Name()) + " TEXT NOT NULL DEFAULT ''";
            if (connection->execute("create table " + VConnection::quoted(table->Name()) + " (" +
                                    columns.join(", ") + ")") < 0)
                return false;
        }
        return !fill || fill();
    });
    if (!created)
        return fail("cannot create " + path + ": " + connection->errorText());
    return true;
}

bool VDatabase::Open(const QString &path)
{
    if (IsOpen())
        return alreadyOpen();
    openElsewhere = false;
    if (!QFileInfo(path).isFile())
        return fail(path + " is not a file");
    {
        // A file that is not SQLite is never handed to SQLite; an empty one holds no tables.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail("cannot read " + path + ": " + file.errorString());
        const QByteArray head = file.read(16);
        if (!head.isEmpty() && head != QByteArray("SQLite format 3\0", 16))
            return fail(path + " is not a database");
    }
    if (!start(path))
        return false;
    if (connection->isReadOnly())
        return fail(path + " cannot be written");
    if (!holdsEveryTable() || !passesQuickCheck())
        return false;
    // Only now is the file known to be ours and may be changed.
    settle(path);
    openedPath = path;
    if (!makeIndexes())
        return fail("cannot index " + path + ": " + connection->errorText());
    for (const Ref<VTable> &table : tables)
        table->bind(connection);
    return true;
}

// Opens the file as it is: nothing is written to it until the caller knows it is ours.
bool VDatabase::start(const QString &path)
{
    // One program uses the file at a time (two would bid twice): its lock is held from here
    // until the close, kept apart from SQLite's own locks, which the kit's thread shares.
    const int lockFile = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (lockFile < 0)
        return fail("cannot open " + path + ": " + QString::fromLocal8Bit(strerror(errno)));
    if (::flock(lockFile, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(lockFile);
        openElsewhere = error == EWOULDBLOCK;
        return fail(error == EWOULDBLOCK
                        ? path + " is open in another program"
                        : "cannot lock " + path + ": " + QString::fromLocal8Bit(strerror(error)));
    }
    sqlite3 *handle = nullptr;
    const int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    connection = std::make_shared<VConnection>(handle, lockFile);
    if (result != SQLITE_OK)
        return fail("cannot open " + path + ": " + connection->errorText());
    if (Valentina::CacheBytes() > 0)
        connection->execute("pragma cache_size = -" + QString::number(Valentina::CacheBytes() / 1024));
    Valentina::adopt(connection);
    return true;
}

// For a file known to be ours: commits through the write-ahead log, which the kit's thread syncs
// and copies into the file. A commit syncs nothing: SQLite would sync the log's header in the
// first commit after the log starts again, on this thread.
void VDatabase::settle(const QString &path)
{
    connection->execute("pragma journal_mode = wal");
    connection->execute("pragma synchronous = off");
    connection->useDiskThread(path);
    connection->watchDisk([this](const VDiskReport &report) { told(report); });
}

void VDatabase::told(const VDiskReport &report)
{
    if (!report.checkpoint) {
        syncTimes << report.tookMs;
        if (syncTimes.size() > 8)
            syncTimes.removeFirst();
    }
    if (report.done && !report.checkpoint && syncWatcher)
        syncWatcher(openedPath + "-wal", report.logBytes);
    if (diskWatcher)
        diskWatcher(report);
}

// Indexes are named after their table and fields; a file made before one was asked for gets it
// when it is opened.
bool VDatabase::makeIndexes()
{
    for (const Ref<VTable> &table : tables) {
        for (const QStringList &fields : table->Indexes()) {
            QStringList quoted;
            for (const QString &field : fields)
                quoted << VConnection::quoted(field);
            const QString name = VConnection::quoted(table->Name() + "_" + fields.join("_"));
            if (connection->execute("create index if not exists " + name + " on " +
                                    VConnection::quoted(table->Name()) + " (" + quoted.join(", ") + ")") < 0)
                return false;
        }
    }
    return true;
}

bool VDatabase::holdsEveryTable()
{
    const Ref<VCursor> names =
        VCursor::select(connection, "select name from sqlite_master where type = 'table'", {});
    if (!names)
        return fail("cannot read the database: " + connection->errorText());
    const QStringList stored = firstColumn(names);
    for (const Ref<VTable> &table : tables) {
        if (!hasName(stored, table->Name()))
            return fail("not a database of ours: no table " + table->Name());
        const QStringList columns = firstColumn(
            VCursor::select(connection, "select name from pragma_table_info(?)", {table->Name()}));
        for (const auto &field : table->Fields()) {
            if (!hasName(columns, field->Name()))
                return fail("not a database of ours: no field " + field->Name() + " in " + table->Name());
        }
    }
    return true;
}

// SQLite's quick check reads every page of the file and checks its structure, so a damaged
// file is found at open and not later, after more was written to it.
bool VDatabase::passesQuickCheck()
{
    sqlite3_stmt *check = connection->prepare("pragma quick_check");
    QStringList findings;
    int result = SQLITE_ERROR;
    while (check && (result = connection->step(check)) == SQLITE_ROW)
        findings << VConnection::columnText(check, 0);
    VConnection::finish(check);
    if (result != SQLITE_DONE)
        return fail("the database is damaged: " + connection->errorText());
    if (findings != QStringList{"ok"})
        return fail("the database is damaged: " + findings.mid(0, 3).join("; "));
    return true;
}

bool VDatabase::Close()
{
    bool copied = true;
    if (connection) {
        copied = connection->close();
        if (!copied)
            error = connection->failureText();
    }
    connection.reset();
    openedPath.clear();
    for (const Ref<VTable> &table : tables)
        table->bind(nullptr);
    return copied;
}

void VDatabase::Flush()
{
    if (IsOpen())
        connection->checkpoint();
}

void VDatabase::Sync()
{
    if (IsOpen())
        connection->syncLog();
}

void VDatabase::SyncAhead()
{
    if (IsOpen())
        connection->syncLog(false);
}

qint64 VDatabase::RecentSyncMs() const
{
    return syncTimes.isEmpty() ? 0 : *std::max_element(syncTimes.begin(), syncTimes.end());
}

void VDatabase::SyncWithLog(const QString &path)
{
    if (IsOpen())
        connection->syncWithLog(path);
}

bool VDatabase::SyncHere()
{
    return IsOpen() && connection->syncLogHere();
}

void VDatabase::WatchSyncs(std::function<void(const QString &logFile, qint64 bytes)> watcher)
{
    syncWatcher = std::move(watcher);
}

void VDatabase::WatchDisk(std::function<void(const VDiskReport &)> watcher)
{
    diskWatcher = std::move(watcher);
}

VDatabase::Refusal VDatabase::LastRefusal() const
{
    switch ((connection ? connection->failureCode() : 0) & 0xff) {
    case SQLITE_FULL:
        return Refusal::full;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return Refusal::failing;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Refusal::locked;
    case SQLITE_NOMEM:
        return Refusal::memory;
    default:
        return Refusal::none;
    }
}

QString VDatabase::LastFailure() const
{
    return connection ? connection->failureText() : error;
}

void VDatabase::WatchWrites(std::function<void(const char *table, qint64 rowid)> watcher)
{
    if (IsOpen())
        connection->watchWrites(std::move(watcher));
}

Ref<VCursor> VDatabase::SqlSelect(const QString &statement, const QStringList &values, int cursorLocation,
                                  int lockType, int direction)
{
    Q_UNUSED(cursorLocation)
    Q_UNUSED(lockType)
    Q_UNUSED(direction)
    if (!IsOpen())
        return nullptr;
    if (selectFails) {
        selectFails = false;
        return nullptr;
    }
    return VCursor::select(connection, statement, values);
}

Ref<VCursor> VDatabase::SqlSelect(const QString &statement, int cursorLocation, int lockType, int direction,
                                  const QStringList &values)
{
    return SqlSelect(statement, values, cursorLocation, lockType, direction);
}

qint64 VDatabase::SqlExecute(const QString &statement, const QStringList &values)
{
    return IsOpen() ? connection->execute(statement, values) : -1;
}

bool VDatabase::Transaction(const std::function<bool()> &work)
{
    return IsOpen() && connection->transaction(work);
}

bool VDatabase::InTransaction() const
{
    return IsOpen() && connection->inTransaction();
}
