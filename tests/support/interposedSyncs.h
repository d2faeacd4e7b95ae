#pragma once
// The program's own fsync and fdatasync, in front of the C library's: each call goes to
// interposedSync(fd, real), which the program defines, with the C library's function to call.
// Include this in one file of an executable that exports its symbols (ENABLE_EXPORTS), so that
// the calls of shared libraries (SQLite's) come here too.
#include <dlfcn.h>
#include <string>
#include <unistd.h>

int interposedSync(int fd, int (*real)(int));

extern "C" __attribute__((visibility("default"))) int fsync(int fd)
{
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return interposedSync(fd, real);
}

extern "C" __attribute__((visibility("default"))) int fdatasync(int fd)
{
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    return interposedSync(fd, real);
}

// The file an open descriptor stands for, as the kernel names it (links resolved).
inline std::string fileOfDescriptor(int fd)
{
    char path[4096];
    const ssize_t size = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
    return std::string(path, size > 0 ? size_t(size) : 0);
}
