#include "diskSyncs.h"

#include "interposedSyncs.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace
{

std::mutex lock;
std::condition_variable changed;
std::vector<std::pair<std::string, bool>> noted;
std::string heldFile;
bool holding = false;
int holdingMs = 0;
bool held = false;
std::string failingSuffix;
int failingError = 0;

} // namespace

int interposedSync(int fd, int (*real)(int))
{
    const std::string file = fileOfDescriptor(fd);
    std::unique_lock<std::mutex> hold(lock);
    if (holding && file == heldFile) {
        held = true;
        changed.notify_all();
        changed.wait_for(hold, std::chrono::milliseconds(holdingMs), [] { return !holding; });
    }
    const bool fails = failingError != 0 && file.ends_with(failingSuffix);
    const int error = failingError;
    hold.unlock();
    const int result = fails ? -1 : real(fd);
    hold.lock();
    noted.emplace_back(file, gettid() == getpid());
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

} // namespace diskSyncs
