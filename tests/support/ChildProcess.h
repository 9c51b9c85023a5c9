#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tervane::test {

/// A body a test program can run as a child process: takes the extra arguments, returns the exit code.
using ChildBody = std::function<int(const std::vector<std::string>& args)>;

/// Registers a child body under a name; use from a static initialiser in a test file.
bool RegisterChild(const std::string& name, ChildBody body);

/// Runs the registered child of that name (called from the test main).
int RunChild(const std::string& name, int argc, char** argv);

/// Path of the running test program, for spawning it as a child.
std::string SelfExecutable();

}  // namespace tervane::test
