#pragma once
// When the program hands bytes to the kernel on its connections to one port (the fake site):
// every write, send and sendmsg of the process is looked at while watching, so a request's
// last byte is timed as it leaves the program, not when the site's thread gets round to
// reading it. Link the bench_socketwrites object library to use it.
#include <QtGlobal>
#include <vector>

namespace socketWrites
{

struct Write {
    qint64 wallNs = 0; // CLOCK_REALTIME right after the call returned
    int fd = -1;
    qint64 bytes = 0;
    // For the write of a final bid's last byte, from the program's last check of it to the
    // call's return; -1 for the others.
    qint64 checkToWriteNs = -1;
};

// Starts noting writes on TCP connections whose peer port is `port`, forgetting earlier ones.
void watch(quint16 port);
// Stops noting and returns what was noted, in the order the calls returned.
std::vector<Write> stop();

// Of `writes`, the last write on each connection at or after `fromNs`: on a connection that
// carried a request, when its last byte was handed to the kernel.
std::vector<Write> lastPerConnection(const std::vector<Write> &writes, qint64 fromNs);

} // namespace socketWrites
