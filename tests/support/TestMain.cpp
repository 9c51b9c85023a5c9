#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cstring>

#include "tests/support/ChildProcess.h"

// Test programs double as their own child processes: a test that needs a process
// to kill or to crash re-runs this binary with "--child NAME ...".
int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        return tervane::test::RunChild(argv[2], argc - 3, argv + 3);
    }
    spdlog::set_level(spdlog::level::warn);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
