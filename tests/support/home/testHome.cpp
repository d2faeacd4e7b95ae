// Every test program runs in a home of its own: before main, and before any other start-up
// code, the home, configuration, data, cache and state folders point at a fresh temporary
// folder, removed again at exit. So no test reads, changes or deletes the user's database or
// cipher key, whether ctest or a person starts it.
#include "testHome.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

std::string &homeFolder()
{
    static std::string folder;
    return folder;
}

[[noreturn]] void refuse(const char *what)
{
    std::fprintf(stderr, "test home: %s; refusing to run in the real home\n", what);
    std::_Exit(1);
}

void removeHome()
{
    std::error_code ignored;
    std::filesystem::remove_all(homeFolder(), ignored);
}

// Priority 101 runs ahead of every ordinary static initialiser of the program.
__attribute__((constructor(101))) void makeTestHome()
{
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvane-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        refuse("no temporary folder");
    homeFolder() = pattern;
    const std::pair<const char *, const char *> folders[] = {
        {"HOME", ""},
        {"XDG_CONFIG_HOME", "/.config"},
        {"XDG_DATA_HOME", "/.local/share"},
        {"XDG_STATE_HOME", "/.local/state"},
        {"XDG_CACHE_HOME", "/.cache"},
    };
    for (const auto &[variable, below] : folders) {
        const std::string path = pattern + below;
        std::error_code error;
        std::filesystem::create_directories(path, error);
        if (error || setenv(variable, path.c_str(), 1) != 0)
            refuse(variable);
    }
    // The Documents folder is the home's own; a user-dirs setting inherited from outside must not move it.
    unsetenv("XDG_DOCUMENTS_DIR");
    std::error_code error;
    std::filesystem::create_directory(pattern + "/Documents", error);
    std::atexit(removeHome);
}

} // namespace

QString testHome()
{
    return QString::fromStdString(homeFolder());
}
