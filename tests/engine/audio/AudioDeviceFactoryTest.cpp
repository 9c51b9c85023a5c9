/*
 * Checks that device creation yields a silent device when headless is requested and when SDL
 * cannot open its driver, the latter in a child run that answers through its exit code.
 */
#include "engine/audio/AudioDevice.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// In a child process, so that the broken driver name cannot reach other tests' SDL start-up.
const bool RegisteredBrokenDriver =
    tervane::test::RegisterChild("audio-broken-driver", [](const std::vector<std::string>&) {
        // The last argument overwrites an existing value, so a driver set in the environment
        // cannot win.
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        const auto device = engine::CreateAudioDevice(false);
        return device && device->IsSilent() ? 0 : 1;
    });

TEST(AudioDeviceFactoryTest, HeadlessGivesTheSilentDevice) {
    EXPECT_TRUE(engine::CreateAudioDevice(true)->IsSilent());
}

TEST(AudioDeviceFactoryTest, FallsBackToSilentWhenNoDeviceOpens) {
    ASSERT_TRUE(RegisteredBrokenDriver);
    // The single quotes keep an executable path with spaces together as one shell word.
    std::string command(1, '\'');
    command.append(tervane::test::SelfExecutable()).append("' --child audio-broken-driver");
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
