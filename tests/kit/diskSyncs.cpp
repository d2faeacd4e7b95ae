/*
 * Passes each sync on to the real call and notes it under one mutex, for a test to drain with
 * taken(). A test can also park the syncs of one file: hold(), start the work, waitForHeld(), then
 * release(). Both sides wait on the same condition variable, so each checks its own flag.
 */
#include "diskSyncs.h"

#include "interposedSyncs.h"

#include <QFile>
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
bool held = false;

} // namespace

int interposedSync(int fd, int (*real)(int))
{
    const std::string file = fileOfDescriptor(fd);
    std::unique_lock<std::mutex> hold(lock);
    if (holding && file == heldFile) {
        held = true;
        changed.notify_all();
        changed.wait(hold, [] { return !holding; });
    }
    // Unlocked during the real sync, so a slow one blocks neither other threads nor taken().
    hold.unlock();
    const int result = real(fd);
    hold.lock();
    // On Linux only the main thread's id equals the process id.
    noted.emplace_back(file, gettid() == getpid());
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

void hold(const QString &file)
{
    const std::lock_guard<std::mutex> hold(lock);
    heldFile = QFile::encodeName(file).toStdString();
    holding = true;
    held = false;
}

bool waitForHeld()
{
    std::unique_lock<std::mutex> hold(lock);
    // False if ten seconds pass with no sync parked.
    return changed.wait_for(hold, std::chrono::seconds(10), [] { return held; });
}

void release()
{
    {
        const std::lock_guard<std::mutex> hold(lock);
        holding = false;
    }
    changed.notify_all();
}

} // namespace diskSyncs
