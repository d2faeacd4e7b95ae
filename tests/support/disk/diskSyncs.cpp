/*
 * Puts each sync of the program through three stages: it waits if a test holds its file, then
 * fails or reaches the real call, and is noted before it returns. The guard objects only set and
 * clear the state below, which one mutex protects. One condition variable serves both ways: a
 * waiting sync tells the test that it is held, and the test tells it to go on. There is one set of
 * each state, so a second guard of a kind overwrites the first.
 */
#include "diskSyncs.h"

#include "interposedSyncs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace
{

std::mutex lock;
std::condition_variable changed;
std::vector<std::pair<std::string, bool>> noted;
std::string heldFile;
bool holding = false;
int holdingMs = 0;
// Set when a sync starts to wait and cleared only by the next hold, so it stays true after a
// release.
bool held = false;
std::string failingSuffix;
int failingError = 0;
// The folder whose files are kept as the disk holds them, and those files by name.
std::string imagedFolder;
QHash<QString, QByteArray> images;

// The content of the file open at `fd`, read through it; empty for a folder or a file of
// another folder than the one imaged.
std::optional<QByteArray> imageOf(int fd, const std::string &file)
{
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (imagedFolder.empty() || !file.starts_with(imagedFolder + '/'))
            return std::nullopt;
    }
    struct stat info {
    };
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    QByteArray content(qsizetype(info.st_size), '\0');
    qsizetype got = 0;
    while (got < content.size()) {
        // pread leaves the descriptor's own offset alone, which the code that owns the file may
        // still be using.
        const ssize_t read = pread(fd, content.data() + got, size_t(content.size() - got), off_t(got));
        if (read <= 0)
            break;
        got += read;
    }
    // If the file shrank after fstat, the zeros never read over are cut off.
    content.truncate(got);
    return content;
}

} // namespace

int interposedSync(int fd, int (*real)(int))
{
    const std::string file = fileOfDescriptor(fd);
    std::unique_lock<std::mutex> hold(lock);
    if (holding && file == heldFile) {
        held = true;
        changed.notify_all();
        // The wait gives up the mutex, so release() and waitForHeld() can take it meanwhile.
        changed.wait_for(hold, std::chrono::milliseconds(holdingMs), [] { return !holding; });
    }
    // Read after the wait, so a failure set while the sync is held applies to it too.
    const bool fails = failingError != 0 && file.ends_with(failingSuffix);
    const int error = failingError;
    // imageOf() locks the same mutex, which is not recursive, and a slow sync must not block the
    // others.
    hold.unlock();
    // What the sync finds when it begins is on the disk once it returns well.
    const std::optional<QByteArray> image = fails ? std::nullopt : imageOf(fd, file);
    const int result = fails ? -1 : real(fd);
    hold.lock();
    if (image && result == 0)
        images.insert(QFileInfo(QFile::decodeName(file.c_str())).fileName(), *image);
    noted.emplace_back(file, gettid() == getpid());
    // No real sync ran to set errno.
    if (fails)
        errno = error;
    return result;
}

namespace diskSyncs
{

QList<Sync> taken()
{
    const std::lock_guard<std::mutex> hold(lock);
    QList<Sync> syncs;
    for (const auto &[file, mainThread] : std::exchange(noted, {}))
        syncs.append({QFile::decodeName(file.c_str()), mainThread});
    return syncs;
}

hold::hold(const QString &file, int longestMs)
{
    const std::lock_guard<std::mutex> guard(lock);
    heldFile = QFile::encodeName(file).toStdString();
    holdingMs = longestMs;
    holding = true;
    held = false;
}

hold::~hold()
{
    release();
}

void hold::release()
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        holding = false;
    }
    changed.notify_all();
}

bool waitForHeld(int timeoutMs)
{
    std::unique_lock<std::mutex> guard(lock);
    return changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [] { return held; });
}

failing::failing(const QString &suffix, int error)
{
    const std::lock_guard<std::mutex> guard(lock);
    failingSuffix = QFile::encodeName(suffix).toStdString();
    failingError = error;
}

failing::~failing()
{
    const std::lock_guard<std::mutex> guard(lock);
    failingError = 0;
}

diskImage::diskImage(const QString &folder)
{
    // Descriptors are named with links resolved, so a folder given through a link would match none
    // of them.
    const QString canonical = QDir(folder).canonicalPath();
    QHash<QString, QByteArray> now;
    for (const QFileInfo &each : QDir(canonical).entryInfoList(QDir::Files)) {
        QFile file(each.filePath());
        if (file.open(QIODevice::ReadOnly))
            now.insert(each.fileName(), file.readAll());
    }
    const std::lock_guard<std::mutex> guard(lock);
    imagedFolder = QFile::encodeName(canonical).toStdString();
    images = now;
}

diskImage::~diskImage()
{
    const std::lock_guard<std::mutex> guard(lock);
    imagedFolder.clear();
    images.clear();
}

QHash<QString, QByteArray> diskImage::files() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return images;
}

} // namespace diskSyncs
