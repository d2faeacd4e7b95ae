#include "socketCallOverrides.h"

#include "sendOnceBody.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <time.h>
#include <utility>

// A small write that follows one the peer has not acknowledged yet waits for that
// acknowledgement (Nagle's rule), which a peer may delay by 40 ms or more: a final bid's last
// byte, written just after the rest of its request, or a body written just after its headers,
// would leave that late. Qt's HTTP connections leave the rule on and give no way to turn it
// off, so the program's own connect() turns it off on every TCP socket before it connects. The
// executables export this symbol (src/CMakeLists.txt), so Qt's calls reach it before the C
// library's.
extern "C" __attribute__((visibility("default"))) int connect(int fd, const sockaddr *address,
                                                              socklen_t length)
{
    using connectFunction = int (*)(int, const sockaddr *, socklen_t);
    static const auto next = reinterpret_cast<connectFunction>(dlsym(RTLD_NEXT, "connect"));
    if (address && (address->sa_family == AF_INET || address->sa_family == AF_INET6)) {
        const int saved = errno;
        int type = 0;
        socklen_t size = sizeof type;
        const int on = 1;
        if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) == 0 && type == SOCK_STREAM)
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        errno = saved;
    }
    return next(fd, address, length);
}

namespace
{
// The guard of the held request whose last byte this network thread writes; none on every
// other thread. A plain pointer, read by every write() without any set-up of the thread; the
// guard is kept by guardHere, which lets go of it as the thread ends.
thread_local lastByteGuard *writesGuarded = nullptr;
struct guardHere {
    std::shared_ptr<lastByteGuard> kept;
    ~guardHere() { writesGuarded = nullptr; }
};
thread_local guardHere keptHere;

qint64 steadyNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Whether `fd` is a connection's socket: the network thread's other writes (its wake-ups) are
// none of the guard's business.
bool isConnection(int fd)
{
    const int saved = errno;
    int type = 0;
    socklen_t size = sizeof type;
    const bool stream = getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) == 0 && type == SOCK_STREAM;
    errno = saved;
    return stream;
}

std::atomic<socketCallOverrides::writeWatcher> watcher{nullptr};

// A final bid's last byte may leave only before its last instant. The check made on the event
// loop as the byte is handed to Qt is not enough: Qt's network thread writes it later, and the
// program stopped or the machine asleep in between would let it out after the auction's end.
// So the thread that writes it checks again here, just before the system call, and a write past
// that instant never happens: the connection is shut and Qt fails the request. Every write of
// that thread from the byte's hand-over to the request's end is checked, its wake-ups too: each
// costs a getsockopt() to tell a connection from the rest. Any other write costs a thread-local
// read, and on that thread two atomic reads more. `gapNs` is the time from the check to the
// call's return.
template <typename writeFunction> ssize_t checked(int fd, writeFunction write, qint64 &gapNs)
{
    lastByteGuard *guard = writesGuarded;
    if (!guard || !guard->watching() || !isConnection(fd))
        return write();
    const qint64 checkedNs = steadyNs();
    if (!guard->mayWrite()) {
        shutdown(fd, SHUT_RDWR);
        errno = ECONNRESET;
        return -1;
    }
    const ssize_t written = write();
    gapNs = steadyNs() - checkedNs;
    if (written > 0)
        guard->written();
    return written;
}

template <typename writeFunction> ssize_t guarded(int fd, writeFunction write)
{
    qint64 gapNs = -1;
    const ssize_t written = checked(fd, write, gapNs);
    if (const socketCallOverrides::writeWatcher watch = watcher.load(std::memory_order_acquire)) {
        const int saved = errno;
        watch(fd, written, gapNs);
        errno = saved;
    }
    return written;
}
} // namespace

// Qt writes to its TCP sockets with write() (and has send() too); exported like connect().
extern "C" __attribute__((visibility("default"))) ssize_t write(int fd, const void *buffer, size_t length)
{
    using writeFunction = ssize_t (*)(int, const void *, size_t);
    static const auto next = reinterpret_cast<writeFunction>(dlsym(RTLD_NEXT, "write"));
    return guarded(fd, [&] { return next(fd, buffer, length); });
}

extern "C" __attribute__((visibility("default"))) ssize_t send(int fd, const void *buffer, size_t length,
                                                               int flags)
{
    using sendFunction = ssize_t (*)(int, const void *, size_t, int);
    static const auto next = reinterpret_cast<sendFunction>(dlsym(RTLD_NEXT, "send"));
    return guarded(fd, [&] { return next(fd, buffer, length, flags); });
}

namespace socketCallOverrides
{

void watchWrites(writeWatcher watch)
{
    watcher.store(watch, std::memory_order_release);
}

void guardWritesHere(std::shared_ptr<lastByteGuard> guard)
{
    guard->writerWatches();
    writesGuarded = guard.get();
    keptHere.kept = std::move(guard);
}

} // namespace socketCallOverrides
