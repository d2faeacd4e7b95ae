#pragma once
// The program's own connect(), write() and send(), which take the C library's place in every
// executable (src/CMakeLists.txt exports them): connect() turns Nagle's rule off on each TCP
// connection, write() and send() check a final bid's last byte against its last instant just
// before the system call. See socketCallOverrides.cpp for why.
#include <QtGlobal>
#include <memory>

class lastByteGuard;

namespace socketCallOverrides
{

// Benchmarks: `watch` runs after every write() and send() of the process with the descriptor,
// what the call returned and, for a write checked against a final bid's last instant, the
// nanoseconds from its check to the call's return (-1 for any other write); none while null.
using writeWatcher = void (*)(int fd, long written, qint64 checkToWriteNs);
void watchWrites(writeWatcher watch);

// On a network thread: its writes from now on are checked against `guard`.
void guardWritesHere(std::shared_ptr<lastByteGuard> guard);

} // namespace socketCallOverrides
