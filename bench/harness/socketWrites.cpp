/*
 * Records when bytes leave on connections to one watched port. Calls to sendmsg land here
 * directly, while write and send arrive through the callback handed to socketCallOverrides; both
 * end in note(), which stores matching calls in a fixed array. watch() resets that array for a
 * port, stop() closes it and returns the calls in time order, and lastPerConnection() then narrows
 * such a list.
 */
#include "socketWrites.h"

#include "platform/socketCallOverrides.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>

namespace
{

constexpr int capacity = 1 << 16;

struct Slot {
    std::atomic<bool> filled{false};
    socketWrites::Write write;
};

std::atomic<int> watchedPort{0};
std::atomic<int> used{0};
Slot noted[capacity];

quint16 peerPort(int fd)
{
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &size) != 0)
        return 0;
    if (peer.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in &>(peer).sin_port);
    if (peer.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(peer).sin6_port);
    return 0;
}

void note(int fd, long written, qint64 checkToWriteNs)
{
    const int port = watchedPort.load(std::memory_order_acquire);
    if (port == 0 || written <= 0)
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // getpeername fails and sets errno on a descriptor that is no connected socket, so errno is
    // put back: the program must see the value its own write left.
    const int saved = errno;
    const bool watched = peerPort(fd) == port;
    errno = saved;
    if (!watched)
        return;
    // Threads writing at once get different indexes and so different slots. Past 65,536 calls the
    // counter still grows but nothing is stored, which is why its readers clamp it to capacity.
    const int index = used.fetch_add(1, std::memory_order_relaxed);
    if (index >= capacity)
        return;
    noted[index].write = {qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec, fd, qint64(written), checkToWriteNs};
    noted[index].filled.store(true, std::memory_order_release);
}

template <class Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

// The program's write() and send() (socketCallOverrides.cpp) tell of each call; its sendmsg()
// reaches this one before the C library's.
extern "C" __attribute__((visibility("default"))) ssize_t sendmsg(int fd, const msghdr *message, int flags)
{
    static const auto real = next<ssize_t (*)(int, const msghdr *, int)>("sendmsg");
    const ssize_t written = real(fd, message, flags);
    note(fd, written, -1);
    return written;
}

namespace socketWrites
{

void watch(quint16 port)
{
    // Zero comes first so that calls starting now take no slot while the flags and the counter are
    // reset.
    watchedPort.store(0, std::memory_order_release);
    const int count = std::min(used.load(), capacity);
    for (int index = 0; index < count; ++index)
        noted[index].filled.store(false, std::memory_order_relaxed);
    used.store(0);
    watchedPort.store(port, std::memory_order_release);
    socketCallOverrides::watchWrites(&note);
}

std::vector<Write> stop()
{
    watchedPort.store(0, std::memory_order_release);
    std::vector<Write> writes;
    const int count = std::min(used.load(), capacity);
    for (int index = 0; index < count; ++index) {
        // A call that took its slot just before the stop finishes filling it in a moment.
        while (!noted[index].filled.load(std::memory_order_acquire)) {
        }
        writes.push_back(noted[index].write);
    }
    std::sort(writes.begin(), writes.end(), [](const Write &a, const Write &b) { return a.wallNs < b.wallNs; });
    return writes;
}

std::vector<Write> lastPerConnection(const std::vector<Write> &writes, qint64 fromNs)
{
    // Writes must come in time order, as stop() gives them, since a later one replaces an earlier
    // one on the same descriptor. With fromNs 150, writes at 100 and 250 on descriptor 7 and at
    // 180 on 9 give 9 at 180, then 7 at 250.
    std::map<int, Write> last;
    for (const Write &write : writes) {
        if (write.wallNs >= fromNs)
            last[write.fd] = write;
    }
    std::vector<Write> found;
    for (const auto &[fd, write] : last)
        found.push_back(write);
    std::sort(found.begin(), found.end(), [](const Write &a, const Write &b) { return a.wallNs < b.wallNs; });
    return found;
}

} // namespace socketWrites
