#include "store/kit/VLogSync.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// fsync or fdatasync of the file at `path`, opened for it; false (and said) when it failed.
bool syncFile(const QByteArray &path, int (*sync)(int), int flags, qint64 *bytes = nullptr)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0) {
        qWarning().noquote() << "database: cannot open" << QFile::decodeName(path)
                             << "to sync it:" << strerror(errno);
        return false;
    }
    struct stat info {
    };
    if (bytes)
        *bytes = ::fstat(fd, &info) == 0 ? qint64(info.st_size) : -1;
    const bool synced = sync(fd) == 0;
    if (!synced)
        qWarning().noquote() << "database: cannot sync" << QFile::decodeName(path)
                             << "to the disk:" << strerror(errno);
    ::close(fd);
    return synced;
}
} // namespace

VLogSync::VLogSync(const QString &logFile) : logFile(logFile), worker([this] { run(); }) {}

VLogSync::~VLogSync()
{
    {
        const std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    wake.notify_one();
    worker.join();
}

void VLogSync::request()
{
    {
        const std::lock_guard<std::mutex> hold(lock);
        asked = true;
    }
    wake.notify_one();
}

void VLogSync::watch(std::function<void(const QString &, qint64)> newWatcher)
{
    watcher = std::move(newWatcher);
}

void VLogSync::run()
{
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        wake.wait(hold, [this] { return asked || stopping; });
        if (!asked)
            return;
        asked = false;
        hold.unlock();
        syncHere();
        hold.lock();
    }
}

void VLogSync::syncHere()
{
    qint64 bytes = 0;
    if (!syncFile(QFile::encodeName(logFile), ::fdatasync, 0, &bytes))
        return;
    // A log made since the folder was last synced is found after a power cut only once the
    // folder's entry for it is on the disk too.
    if (!folderSynced && syncFile(QFile::encodeName(QFileInfo(logFile).absolutePath()), ::fsync, O_DIRECTORY))
        folderSynced = true;
    QMetaObject::invokeMethod(
        &home,
        [this, bytes] {
            if (watcher)
                watcher(logFile, bytes);
        },
        Qt::QueuedConnection);
}
