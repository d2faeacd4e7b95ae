/*
 * Delays and records the disk syncs passed to interposedSync, which counts each call, sleeps first
 * while slow is set, runs the real sync, then may store a Call in notes, in watched or in both.
 * The switches are atomics, so a call that finds slow and watching off takes no lock; the mutex
 * guards the delay range, the generator and both lists.
 */
#include "slowDisk.h"

#include "interposedSyncs.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <time.h>

namespace
{

std::atomic<bool> slow{false};
std::atomic<bool> noting{false};
std::atomic<bool> watching{false};
std::vector<slowDisk::Call> watched;
std::atomic<int> seen{0};
std::mutex lock; // the generator and the notes
std::minstd_rand delays;
std::vector<slowDisk::Call> notes;
int shortestMs = 0;
int longestMs = 0;

qint64 wallNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The folder test comes first, so a directory is a folder whatever its name ends with.
slowDisk::File fileOf(int fd)
{
    struct stat info {
    };
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        return slowDisk::File::folder;
    const std::string name = fileOfDescriptor(fd);
    if (name.ends_with("-wal"))
        return slowDisk::File::log;
    if (name.ends_with(".vdb"))
        return slowDisk::File::database;
    if (name.ends_with("-marks"))
        return slowDisk::File::marks;
    return slowDisk::File::other;
}

} // namespace

int interposedSync(int fd, int (*real)(int))
{
    seen.fetch_add(1, std::memory_order_relaxed);
    // Read once, so a call that came in before start() and did not wait is never put in notes.
    const bool slowNow = slow.load(std::memory_order_acquire);
    if (!slowNow && !watching.load(std::memory_order_acquire))
        return real(fd);
    slowDisk::Call call;
    call.startNs = wallNs();
    if (slowNow) {
        int waitMs;
        {
            // Held for the draw only: syncs on several threads sleep side by side.
            const std::lock_guard<std::mutex> hold(lock);
            // Both ends count: 5 and 8 give a remainder of 0 to 3, so 5 to 8 ms.
            waitMs = shortestMs + int(delays() % unsigned(longestMs - shortestMs + 1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    }
    const int result = real(fd);
    call.endNs = wallNs();
    call.thread = int(gettid());
    // On Linux the main thread's id equals the process id.
    call.eventLoop = call.thread == int(getpid());
    call.file = fileOf(fd);
    const std::lock_guard<std::mutex> hold(lock);
    // Read again after the sync, so a call still running when stop() clears noting is dropped.
    if (slowNow && noting.load(std::memory_order_acquire))
        notes.push_back(call);
    if (result == 0 && watching.load(std::memory_order_acquire))
        watched.push_back(call);
    return result;
}

namespace slowDisk
{

void start(int minMs, int maxMs)
{
    const std::lock_guard<std::mutex> hold(lock);
    shortestMs = minMs;
    // Keeps the modulus of the draw at least 1: start(5, 3) waits 5 ms each time.
    longestMs = std::max(minMs, maxMs);
    delays.seed(20240304);
    notes.clear();
    noting.store(true);
    slow.store(true, std::memory_order_release);
}

std::vector<Call> stop()
{
    slow.store(false, std::memory_order_release);
    noting.store(false);
    const std::lock_guard<std::mutex> hold(lock);
    std::vector<Call> noted = std::exchange(notes, {});
    // Calls were added as they returned, which differs from arrival order when threads overlap.
    std::sort(noted.begin(), noted.end(), [](const Call &a, const Call &b) { return a.startNs < b.startNs; });
    return noted;
}

int callsSeen()
{
    return seen.load();
}

void watchSyncs()
{
    const std::lock_guard<std::mutex> hold(lock);
    watched.clear();
    watching.store(true, std::memory_order_release);
}

std::vector<Call> syncsWatched()
{
    const std::lock_guard<std::mutex> hold(lock);
    watching.store(false, std::memory_order_release);
    return std::exchange(watched, {});
}

Unnoted::Unnoted()
{
    noting.store(false);
}

Unnoted::~Unnoted()
{
    noting.store(slow.load());
}

Unslowed::Unslowed() : wasSlow(slow.exchange(false)) {}

Unslowed::~Unslowed()
{
    // The member unnoted is destroyed after this body, so it sees the restored slow when it sets
    // noting.
    slow.store(wasSlow);
}

} // namespace slowDisk
