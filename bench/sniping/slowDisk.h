#pragma once
// A slow disk inside this process. While it is on, every fsync and fdatasync of the process
// first waits a time drawn from the range given to start() (from a fixed seed, so every run waits
// the same), then calls the C library's, and each call is noted: which file, on which thread, from
// when to when. Calls can also be noted with no wait (watchSyncs). The executable defines both
// functions and exports them, so SQLite's own calls (libsqlite3) reach them too. Link the file
// into the executable itself.
#include <QtGlobal>
#include <vector>

namespace slowDisk
{

enum class File { log, database, marks, folder, other };

struct Call {
    qint64 startNs = 0; // CLOCK_REALTIME when the call came in, before its wait
    qint64 endNs = 0;   // and when it returned
    int thread = 0;     // the kernel's thread id
    bool eventLoop = false;
    File file = File::other;
};

// Every sync waits minMs to maxMs from now on.
void start(int minMs, int maxMs);
// Stops waiting and noting; what was noted, in the order the calls came in.
std::vector<Call> stop();
// Every fsync and fdatasync seen since the program started, slow or not.
int callsSeen();

// From watchSyncs() on, every call that returned well is noted, slow or not, until syncsWatched()
// takes them (in the order they returned) and stops.
void watchSyncs();
std::vector<Call> syncsWatched();

// While one lives, calls still wait but are not noted: the benchmark's own preparation.
struct Unnoted {
    Unnoted();
    ~Unnoted();
    Unnoted(const Unnoted &) = delete;
    Unnoted &operator=(const Unnoted &) = delete;
};

// While one lives, calls neither wait nor are noted.
struct Unslowed {
    Unslowed();
    ~Unslowed();
    Unslowed(const Unslowed &) = delete;
    Unslowed &operator=(const Unslowed &) = delete;
    Unnoted unnoted;
    bool wasSlow;
};

} // namespace slowDisk
