#include "framework/setting/SettingStore.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

int RunTervane(const std::string& arguments) {
    const std::string command = std::string("LANG=en_US.UTF-8 LC_ALL= ") + TERVANE_BINARY + " " + arguments +
                                " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Program, HeadlessTenFramesOnAnEmptyDataDirectoryLeavesTheFirstStartStore) {
    tervane::test::TempDirectory data;
    ASSERT_EQ(RunTervane("--headless --data-dir " + data.Path().string() + " --max-frames 10"), 0);
    framework::SettingStore store(data.Path());
    ASSERT_TRUE(store.Load().Ok);
    EXPECT_EQ(store.GetAllSettingNames(),
              (std::vector<std::string>{"Setting.GameCoin", "Setting.GameLevel", "Setting.MusicMuted",
                                        "Setting.MusicVolume", "Setting.SoundMuted", "Setting.SoundVolume",
                                        "Setting.UISoundMuted", "Setting.UISoundVolume", "Setting.Vibration"}));
    EXPECT_FLOAT_EQ(store.GetFloat("Setting.MusicVolume"), 0.3f);
    EXPECT_TRUE(store.GetBool("Setting.Vibration"));
}

TEST(Program, BadFlagsExitWithTwo) {
    EXPECT_EQ(RunTervane("--headless --max-frames nope"), 2);
    EXPECT_EQ(RunTervane("--headless --lang Klingon --max-frames 1"), 2);
    EXPECT_EQ(RunTervane("--help"), 0);
}

}  // namespace
