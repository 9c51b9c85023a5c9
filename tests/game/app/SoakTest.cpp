#include "flow/Constant.h"
#include "framework/setting/SettingStore.h"
#include "sdk/LevelString.h"
#include "tests/game/support/GameProcess.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using tervane::test::GameProcess;
using tervane::test::UnderAddressSanitizer;

// The sanitizer build runs the game several times slower: it plays fewer levels, enough for every
// kind of object a level makes and drops to have come and gone many times over.
constexpr int SoakLevels = UnderAddressSanitizer ? 50 : 200;
// Where the resident memory is first taken: past the first levels' one-off growth (every theme's
// assets loaded, the pools at their size).
constexpr int SettledLevel = 20;
constexpr double MemoryTolerance = 0.05;

// The leak check of the sanitizer build, on whatever the environment already asks of it.
std::vector<std::string> LeakCheckEnvironment() {
    std::string options = "detect_leaks=1";
    if (const char* given = std::getenv("ASAN_OPTIONS"); given != nullptr && *given != '\0') {
        options = std::string(given).append(":").append(options);
    }
    return {"LANG=en_US.UTF-8", "LC_ALL=", "ASAN_OPTIONS=" + options};
}

std::string Completed(int level) {
    return "Analytics: mission completed " + tervane::LevelString(level);
}

// Many levels in a row in one run of the real program, seeded, with ads ready so that every
// settlement goes through an interstitial and a rewarded ad: every level is won, the store holds
// what the rewards paid, the resident memory stays flat, and (in the sanitizer build) nothing leaks
// by the exit.
TEST(Soak, ManyLevelsInOneRunWinEveryLevelPayEveryRewardAndKeepMemoryFlat) {
    tervane::test::TempDirectory data;
    const auto report = data.Path() / "soak.json";
    const auto started = GameProcess::Clock::now();
    GameProcess game(
        {"--headless", "--autoplay", "--levels", std::to_string(SoakLevels), "--seed", "1", "--ads", "ready",
         "--log-level", "info", "--report", report.string(), "--data-dir", data.Path().string()},
        LeakCheckEnvironment());
    std::size_t settledBytes = 0;
    std::size_t finalBytes = 0;
    // A generous bound against a run that hangs; the test's own timeout is the real limit.
    const auto deadline = started + std::chrono::minutes(30);
    while (auto line = game.ReadLine(deadline)) {
        if (line->find(Completed(SettledLevel)) != std::string::npos) {
            settledBytes = game.ResidentBytes();
        } else if (line->find(Completed(SoakLevels)) != std::string::npos) {
            finalBytes = game.ResidentBytes();
        }
    }
    if (!game.OutputEnded()) {
        game.Kill();
    }
    const int exitCode = game.Wait();
    const double seconds = std::chrono::duration<double>(GameProcess::Clock::now() - started).count();
    // The sanitizer's leak report ends the run with a failing exit code and stands in the output.
    ASSERT_EQ(exitCode, 0) << "the run did not end cleanly; its last output:\n" << game.Tail(80);
    std::printf("%d levels in %.1f s; resident memory %zu KiB after level %d, %zu KiB after level %d\n",
                SoakLevels, seconds, settledBytes / 1024, SettledLevel, finalBytes / 1024, SoakLevels);

    std::ifstream file(report);
    ASSERT_TRUE(file) << "no report at " << report;
    const nlohmann::json json = nlohmann::json::parse(file);
    EXPECT_EQ(json["end"], "levels");
    EXPECT_EQ(json["levelsWon"], SoakLevels);
    EXPECT_EQ(json["levelsCompleted"], SoakLevels);
    EXPECT_EQ(json["shownLevel"], SoakLevels + 1);
    ASSERT_EQ(json["levels"].size(), static_cast<std::size_t>(SoakLevels));
    int paid = 0;
    for (std::size_t i = 0; i < json["levels"].size(); ++i) {
        const nlohmann::json& level = json["levels"][i];
        EXPECT_EQ(level["shownLevel"], static_cast<int>(i) + 1);
        EXPECT_TRUE(level["won"].get<bool>()) << "level " << i + 1;
        EXPECT_EQ(level["enemiesDead"], level["enemies"]) << "level " << i + 1;
        // A ready ad is always watched: the multiplied reward every time.
        EXPECT_EQ(level["coinsPaid"], 3) << "level " << i + 1;
        paid += level["coinsPaid"].get<int>();
    }
    EXPECT_EQ(json["coins"], paid);

    framework::SettingStore store(data.Path());
    ASSERT_EQ(store.Load().Status, framework::SettingLoadStatus::Loaded);
    EXPECT_EQ(store.GetInt(tervane::Constant::Setting::GameLevel), SoakLevels + 1);
    EXPECT_EQ(store.GetInt(tervane::Constant::Setting::GameCoin), paid);

    if (!UnderAddressSanitizer) {
        // The sanitizer holds freed memory back on purpose: its resident size says nothing of the game.
        ASSERT_GT(settledBytes, 0u) << "no memory figure after level " << SettledLevel;
        ASSERT_GT(finalBytes, 0u) << "no memory figure after level " << SoakLevels;
        const double growth = static_cast<double>(finalBytes) / static_cast<double>(settledBytes) - 1.0;
        EXPECT_LE(std::abs(growth), MemoryTolerance)
            << "resident memory " << settledBytes / 1024 << " KiB after level " << SettledLevel << ", "
            << finalBytes / 1024 << " KiB after level " << SoakLevels;
    }
}

}  // namespace
