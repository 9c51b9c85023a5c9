/*
 * Keeps named child bodies in one map, filled during static initialisation and searched when the
 * test program runs as a child.
 */
#include "tests/support/ChildProcess.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <map>

namespace tervane::test {
namespace {
// The function-local map is built on first use, so static initialisers in other files can register
// in whatever order they run.
std::map<std::string, ChildBody>& Registry() {
    static std::map<std::string, ChildBody> registry;
    return registry;
}
}  // namespace

bool RegisterChild(const std::string& name, ChildBody body) {
    Registry()[name] = std::move(body);
    return true;
}

int RunChild(const std::string& name, int argc, char** argv) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        std::fprintf(stderr, "unknown child body '%s'\n", name.c_str());
        return 99;
    }
    std::vector<std::string> args(argv, argv + argc);
    return it->second(args);
}

std::string SelfExecutable() {
    char buffer[PATH_MAX];
    // readlink writes no terminating null, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) {
        return {};
    }
    return std::string(buffer, static_cast<size_t>(length));
}

}  // namespace tervane::test
