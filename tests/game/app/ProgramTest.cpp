/*
 * Runs the built game as a child process through the shell and judges it from outside: by its exit
 * code, by what it prints and by the files it leaves behind. The settings store, the JSON report
 * and the analytics log are read only after the run, because std::system blocks until the process
 * has ended. The directories are temporary and made afresh, so whatever is read back comes from
 * the run under test. Tests that go on to read files assert the exit code first, so a failed run
 * stops there and isn't reported as wrong contents.
 */
#include "framework/setting/SettingStore.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace {

// Gives the exit code of the run, or -1 when the shell process itself was ended by a signal. Where
// the shell outlives a crashed game it reports 128 plus the signal number instead, 139 for a
// segmentation fault. Neither can be mistaken for the 0, 1 or 2 the tests ask for.
int RunTervane(const std::string& arguments) {
    // The arguments are pasted in unquoted and split by the shell, so paths passed here must hold
    // no spaces or shell characters. An empty LC_ALL counts as unset, which lets LANG take effect.
    // All output is dropped; a test that needs it has to build its own command.
    const std::string command =
        std::string("LANG=en_US.UTF-8 LC_ALL= ") + TERVANE_BINARY + " " + arguments + " >/dev/null 2>&1";
    // std::system answers with a wait status, not an exit code: on Linux an exit with 2 comes back
    // as 512, hence the macros.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Program, HeadlessTenFramesOnAnEmptyDataDirectoryLeavesTheFirstStartStore) {
    tervane::test::TempDirectory data;
    ASSERT_EQ(RunTervane("--headless --data-dir " + data.Path().string() + " --max-frames 10"), 0);
    framework::SettingStore store(data.Path());
    ASSERT_TRUE(store.Load().Ok);
    // Compares the whole list, so a setting that is added, dropped or renamed fails here, and so
    // does a change from alphabetical order.
    EXPECT_EQ(
        store.GetAllSettingNames(),
        (std::vector<std::string>{"Setting.GameCoin", "Setting.GameLevel", "Setting.MusicMuted",
                                  "Setting.MusicVolume", "Setting.SoundMuted", "Setting.SoundVolume",
                                  "Setting.UISoundMuted", "Setting.UISoundVolume", "Setting.Vibration"}));
    EXPECT_FLOAT_EQ(store.GetFloat("Setting.MusicVolume"), 0.3f);
    EXPECT_TRUE(store.GetBool("Setting.Vibration"));
}

// A --data-dir that names a file: nothing can be loaded or saved, the run says so and plays on to its
// last frame, and the file is left alone.
TEST(Program, ADataDirectoryThatIsAFileIsReportedAndTheRunGoesOn) {
    tervane::test::TempDirectory temp;
    const std::filesystem::path notADirectory = temp.Path() / "data";
    tervane::test::WriteText(notADirectory, "not a directory");
    const std::filesystem::path output = temp.Path() / "output.txt";
    // Built by hand because RunTervane throws the output away. The order of the redirections
    // matters: stdout goes to the file first, then 2>&1 sends stderr to the same place.
    const std::string command = std::string("LANG=en_US.UTF-8 LC_ALL= ") + TERVANE_BINARY +
                                " --headless --data-dir " + notADirectory.string() + " --max-frames 30 >" +
                                output.string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // An unreadable output file becomes an empty string, so the searches below fail instead of
    // dereferencing an empty optional.
    const std::string printed = tervane::test::ReadText(output).value_or("");
    EXPECT_NE(printed.find("settings file '" + (notADirectory / "settings.json").string() + "' is unusable"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Could not save the settings"), std::string::npos) << printed;
    // The standard English text for ENOTDIR, so the message has to carry the system's reason and
    // not just the fact of the failure.
    EXPECT_NE(printed.find("Not a directory"), std::string::npos) << printed;
    // ReadText gives an optional, and an empty one never equals the text: a deleted file fails
    // here just like a changed one.
    EXPECT_EQ(tervane::test::ReadText(notADirectory), "not a directory");
}

TEST(Program, BadFlagsExitWithTwo) {
    // Exit code 2 is for arguments the program refuses; a report it can't write gives 1, as the
    // last test checks.
    EXPECT_EQ(RunTervane("--headless --max-frames nope"), 2);
    EXPECT_EQ(RunTervane("--headless --lang Klingon --max-frames 1"), 2);
    // No frame limit is given, so help has to end the program by itself; otherwise std::system
    // would not return.
    EXPECT_EQ(RunTervane("--help"), 0);
}

// Without --max-frames, winning the second level is what ends the run, and the report names that
// as its end.
TEST(Program, AutoplayWinsTwoLevelsQuitsAndReports) {
    tervane::test::TempDirectory data;
    const auto report = data.Path() / "run.json";
    // No ad is ever ready: the plain reward.
    ASSERT_EQ(RunTervane("--headless --autoplay --levels 2 --seed 7 --ads never --log-level warn --report " +
                         report.string() + " --data-dir " + data.Path().string()),
              0);
    std::ifstream file(report);
    ASSERT_TRUE(file) << "the report is written";
    // Malformed JSON makes parse throw, which GoogleTest reports as a failure of this test.
    const nlohmann::json json = nlohmann::json::parse(file);
    EXPECT_EQ(json["end"], "levels");
    EXPECT_EQ(json["levelsWon"], 2);
    EXPECT_EQ(json["seed"], 7);
    // Two levels at the plain reward of 1 coin each. The shown level starts at 1 and rises with
    // each win, so it stands at 3.
    EXPECT_EQ(json["coins"], 2);
    EXPECT_EQ(json["shownLevel"], 3);
    // Asserted before the loop, which would pass without checking anything if the list were empty.
    ASSERT_EQ(json["levels"].size(), 2u);
    for (const auto& level : json["levels"]) {
        EXPECT_TRUE(level["won"].get<bool>());
        EXPECT_EQ(level["enemies"], level["enemiesDead"]);
        EXPECT_GT(level["gameSeconds"].get<double>(), 0.0);
        EXPECT_EQ(level["coinsPaid"], 1);
        EXPECT_EQ(level["adSeconds"], 0.0);
    }
    EXPECT_FALSE(std::filesystem::exists(report.string() + ".tmp")) << "no temporary file is left";
}

// The mission reports of analytics.jsonl (it holds the ad and attribution records too), in order.
std::vector<std::pair<std::string, std::string>> MissionReports(const std::filesystem::path& file) {
    std::vector<std::pair<std::string, std::string>> reports;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // With exceptions switched off, a line that isn't valid JSON yields a discarded value;
        // is_object is then false and the line is skipped.
        const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object() && record.contains("mission")) {
            reports.emplace_back(record.value("event", ""), record.value("mission", ""));
        }
    }
    return reports;
}

TEST(Program, AutoplayTakesTheRewardTheAdsAllowAndGoesOn) {
    struct Case {
        const char* ads;
        int coinsPerLevel;
        double adSecondsPerLevel;  // at least
    };
    // columns: --ads mode, coins each settlement pays, seconds of ads each settlement shows at least
    const Case cases[] = {
        {"ready", 3, 5.0},        // every rewarded ad is watched to its end: the multiplied reward
        {"early-close", 1, 1.0},  // the ad closes itself early and pays nothing: the plain reward after it
    };
    // Each mode gets its own data directory. With a shared one, the second run would start from
    // the level and coins the first had saved, and the totals below would be off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        tervane::test::TempDirectory data;
        const auto report = data.Path() / "run.json";
        ASSERT_EQ(
            RunTervane(std::string("--headless --autoplay --levels 3 --seed 7 --log-level warn --ads ") +
                       c.ads + " --report " + report.string() + " --data-dir " + data.Path().string()),
            0);
        framework::SettingStore store(data.Path());
        ASSERT_TRUE(store.Load().Ok);
        EXPECT_EQ(store.GetInt("Setting.GameLevel"), 4) << "three levels won: the fourth is shown next";
        // Three settlements: 3 * 3 = 9 coins with ready ads, 3 * 1 = 3 when they close early. The
        // report has to agree with the store.
        EXPECT_EQ(store.GetInt("Setting.GameCoin"), 3 * c.coinsPerLevel);

        std::ifstream file(report);
        ASSERT_TRUE(file);
        const nlohmann::json json = nlohmann::json::parse(file);
        EXPECT_EQ(json["shownLevel"], 4);
        EXPECT_EQ(json["coins"], 3 * c.coinsPerLevel);
        ASSERT_EQ(json["levels"].size(), 3u);
        for (const auto& level : json["levels"]) {
            EXPECT_EQ(level["coinsPaid"], c.coinsPerLevel);
            // The small allowance absorbs rounding in the summed time: at least 4.95 s for ready
            // ads and 0.95 s for early ones.
            EXPECT_GE(level["adSeconds"].get<double>(), c.adSecondsPerLevel - 0.05);
        }

        const std::vector<std::pair<std::string, std::string>> expected = {
            {"MissionBegin", "Level_0001"}, {"MissionCompleted", "Level_0001"},
            {"MissionBegin", "Level_0002"}, {"MissionCompleted", "Level_0002"},
            {"MissionBegin", "Level_0003"}, {"MissionCompleted", "Level_0003"}};
        // Order and count both have to match, so a mission begun twice, or completed before it
        // began, fails.
        EXPECT_EQ(MissionReports(data.Path() / "analytics.jsonl"), expected);
    }
}

// Five levels are asked for, but 300 frames are too few to win even one, so the frame limit has to
// be what ends the run.
TEST(Program, AReportIsWrittenWhenTheFrameLimitEndsTheRun) {
    tervane::test::TempDirectory data;
    const auto report = data.Path() / "run.json";
    ASSERT_EQ(RunTervane("--headless --autoplay --levels 5 --max-frames 300 --seed 2 --report " +
                         report.string() + " --data-dir " + data.Path().string()),
              0);
    std::ifstream file(report);
    ASSERT_TRUE(file);
    const nlohmann::json json = nlohmann::json::parse(file);
    EXPECT_EQ(json["end"], "max-frames");
    EXPECT_EQ(json["frames"], 300);
    EXPECT_EQ(json["levelsWon"], 0);
}

TEST(Program, AReportThatCannotBeWrittenExitsWithOne) {
    tervane::test::TempDirectory data;
    // cases: where the report goes -> why it cannot be written
    const std::vector<std::string> reports = {
        (data.Path() / "no" / "such" / "dir" / "run.json").string(),  // its folder is missing
        data.Path().string(),                                         // a directory
    };
    for (const std::string& report : reports) {
        // The data directory is a subfolder of its own, usable in both cases, so that the report
        // path is the only thing that can fail.
        EXPECT_EQ(RunTervane("--headless --max-frames 5 --report " + report + " --data-dir " +
                             (data.Path() / "data").string()),
                  1)
            << report;
    }
}

}  // namespace
