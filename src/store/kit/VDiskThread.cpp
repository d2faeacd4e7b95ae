#include "store/kit/VDiskThread.h"

#include "store/kit/VConnection.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
QString systemText(int error)
{
    return QString::fromLocal8Bit(strerror(error));
}

// fsync or fdatasync of the file at `path`, opened for it; false, and why, when it failed.
bool syncFile(const QByteArray &path, int (*sync)(int), int flags, QString &failure, qint64 *bytes = nullptr)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0) {
        failure = systemText(errno);
        return false;
    }
    struct stat info {
    };
    if (bytes)
        *bytes = ::fstat(fd, &info) == 0 ? qint64(info.st_size) : -1;
    const bool synced = sync(fd) == 0;
    if (!synced)
        failure = systemText(errno);
    ::close(fd);
    return synced;
}

} // namespace

VDiskThread::VDiskThread(const QString &databaseFile)
    : databasePath(QFile::encodeName(databaseFile)), logPath(databasePath + "-wal"),
      folderPath(QFile::encodeName(QFileInfo(databaseFile).absolutePath())), worker([this] { run(); })
{
}

VDiskThread::~VDiskThread()
{
    finish(false);
}

void VDiskThread::sync(quint64 seen, bool copyWith)
{
    {
        const std::lock_guard<std::mutex> hold(lock);
        syncAsked = asked = true;
        copyHeldBack = copyHeldBack || !copyWith;
        mayStart = mayStart || seen == whole.load(std::memory_order_relaxed);
    }
    wake.notify_one();
}

void VDiskThread::checkpoint(quint64 seen)
{
    {
        const std::lock_guard<std::mutex> hold(lock);
        checkpointWanted = asked = true;
        mayStart = mayStart || seen == whole.load(std::memory_order_relaxed);
    }
    wake.notify_one();
}

void VDiskThread::checkpointLater(quint64 seen)
{
    const std::lock_guard<std::mutex> hold(lock);
    checkpointWanted = true;
    mayStart = mayStart || seen == whole.load(std::memory_order_relaxed);
}

void VDiskThread::damaged()
{
    const std::lock_guard<std::mutex> hold(lock);
    isDamaged = true;
}

void VDiskThread::watch(std::function<void(const VDiskReport &)> newWatcher)
{
    watcher = std::move(newWatcher);
}

void VDiskThread::tell(const VDiskReport &report)
{
    QMetaObject::invokeMethod(
        &home,
        [this, report] {
            if (watcher)
                watcher(report);
        },
        Qt::QueuedConnection);
}

void VDiskThread::syncWithLog(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const std::lock_guard<std::mutex> hold(lock);
    if (!alsoSynced.contains(name))
        alsoSynced << name;
    // Made anew, its name is found after a power cut only once the folder is synced again.
    folderSynced = false;
}

bool VDiskThread::syncHere()
{
    VDiskReport report;
    const bool done = syncLog(report);
    if (!done) {
        const std::lock_guard<std::mutex> hold(lock);
        checkpointWanted = true;
    }
    if (watcher)
        watcher(report);
    return done;
}

bool VDiskThread::syncLog(VDiskReport &report)
{
    const auto began = std::chrono::steady_clock::now();
    report.done = syncFile(logPath, ::fdatasync, 0, report.failure, &report.logBytes);
    // A log made since the folder was last synced is found after a power cut only once the
    // folder's entry for it is on the disk too.
    if (report.done && !folderSynced.exchange(true)) {
        report.done = syncFile(folderPath, ::fsync, O_DIRECTORY, report.failure);
        if (!report.done)
            folderSynced = false;
    }
    if (!report.done)
        qWarning().noquote() << "database: cannot sync" << QFile::decodeName(logPath)
                             << "to the disk:" << report.failure;
    // Whether or not the log reached the disk: what they hold may be all a later start has.
    if (!syncOthers(report.otherFile, report.otherFailure))
        qWarning().noquote() << "database: cannot sync" << report.otherFile
                             << "to the disk:" << report.otherFailure;
    report.tookMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began)
            .count();
    return report.done;
}

bool VDiskThread::syncOthers(QString &file, QString &failure)
{
    QList<QByteArray> others;
    {
        const std::lock_guard<std::mutex> hold(lock);
        others = alsoSynced;
    }
    for (const QByteArray &other : std::as_const(others)) {
        if (!syncFile(other, ::fdatasync, 0, failure)) {
            file = QFile::decodeName(other);
            return false;
        }
    }
    return true;
}

bool VDiskThread::openOwn(QString &failure)
{
    if (own)
        return true;
    int ready =
        sqlite3_open_v2(databasePath.constData(), &own, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Short of memory, SQLite gives no handle at all.
    if (ready == SQLITE_OK) {
        // This thread may wait: the database's own connection holds the log's index only a moment.
        sqlite3_busy_timeout(own, 1000);
        // Only the last checkpoint leaves the log copied and gone at close.
        sqlite3_db_config(own, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // A read makes the connection find the log, which a checkpoint needs.
        ready = sqlite3_exec(own, "pragma synchronous = normal; select count(*) from sqlite_master", nullptr,
                             nullptr, nullptr);
    }
    if (ready == SQLITE_OK)
        return true;
    failure = VConnection::reasonOf(own, ready);
    sqlite3_close(own);
    own = nullptr;
    return false;
}

bool VDiskThread::copyLog(VDiskReport &report, bool *copiedWhole)
{
    report.checkpoint = true;
    *copiedWhole = false;
    if (!openOwn(report.failure))
        return false;
    int logged = -1;
    int copied = -1;
    const int result = sqlite3_wal_checkpoint_v2(own, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    report.done = result == SQLITE_OK;
    // Busy for a moment: no failure of the disk, tried again on the next request.
    if ((result & 0xff) == SQLITE_BUSY)
        return false;
    if (!report.done) {
        report.failure = VConnection::reasonOf(own, result);
        qWarning().noquote() << "database: cannot copy the log into" << QFile::decodeName(databasePath) << ":"
                             << report.failure;
        return false;
    }
    *copiedWhole = logged >= 0 && logged == copied;
    return true;
}

void VDiskThread::run()
{
    // Opened while the database's own connection holds the file: a connection opened after
    // that closed would first have to read the whole log again.
    QString notOpened;
    openOwn(notOpened);
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        wake.wait(hold, [this] { return asked || stopping; });
        if (stopping)
            break;
        asked = false;
        if (std::exchange(syncAsked, false)) {
            hold.unlock();
            VDiskReport report;
            const bool synced = syncLog(report);
            tell(report);
            hold.lock();
            checkpointWanted = checkpointWanted || !synced;
        }
        if (std::exchange(copyHeldBack, false) || !checkpointWanted || !mayStart || isDamaged)
            continue;
        mayStart = false;
        hold.unlock();
        VDiskReport report;
        bool copiedWhole = false;
        copyLog(report, &copiedWhole);
        if (report.done || !report.failure.isEmpty())
            tell(report);
        hold.lock();
        if (copiedWhole) {
            // Requests made before this count was raised are stale from now on, even those
            // that came while it ran.
            checkpointWanted = false;
            mayStart = false;
            whole.fetch_add(1, std::memory_order_release);
        }
    }
    // What was asked before the end is done; the last checkpoint syncs the log itself.
    const bool copyLast = lastCheckpoint && !isDamaged;
    const bool syncLast = syncAsked && !copyLast;
    hold.unlock();
    if (syncLast) {
        VDiskReport report;
        syncLog(report);
        tell(report);
    }
    bool copiedWhole = false;
    VDiskReport report;
    const bool copied = copyLast && copyLog(report, &copiedWhole);
    // The files synced with the log hold what the database could not take: they last too.
    QString file;
    QString failure;
    if (!syncOthers(file, failure))
        qWarning().noquote() << "database: cannot sync" << file << "to the disk:" << failure;
    if (own) {
        // Copied whole, the log goes at close; else it stays for the next open to read.
        sqlite3_db_config(own, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, copied && copiedWhole ? 0 : 1, nullptr);
        sqlite3_close(own);
        own = nullptr;
    }
    hold.lock();
    lastDone = !copyLast || copied;
    lastFailure = report.failure;
}

bool VDiskThread::finish(bool last, QString *failure)
{
    if (!worker.joinable())
        return true;
    {
        const std::lock_guard<std::mutex> hold(lock);
        stopping = true;
        lastCheckpoint = last;
    }
    wake.notify_one();
    worker.join();
    if (failure)
        *failure = lastFailure;
    return lastDone;
}
