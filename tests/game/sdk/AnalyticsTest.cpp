#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "flow/GameEntry.h"
#include "sdk/JsonLinesSdkEvent.h"
#include "sdk/LevelString.h"
#include "sdk/SDKComponent.h"
#include "tests/game/support/HeadlessGame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"
#include "ui/UIExtension.h"
#include "ui/form/MenuMainForm.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

using tervane::GameEntry;

TEST(LevelString, FillsToFourDigitsAtLeast) {
    // level -> mission name
    const std::pair<int, const char*> cases[] = {
        {0, "Level_0000"}, {7, "Level_0007"}, {10000, "Level_10000"}, {12345, "Level_12345"}};
    for (const auto& [level, name] : cases) {
        EXPECT_EQ(tervane::LevelString(level), name);
    }
}

TEST(Analytics, EveryReportReachesTheFileAndTheLogInOrder) {
    tervane::test::HeadlessGame game(tervane::test::HeadlessGame::Options{});
    const auto& sinks = GameEntry::SDK()->Sinks();
    ASSERT_EQ(sinks.size(), 2u);
    EXPECT_NE(dynamic_cast<tervane::JsonLinesSdkEvent*>(sinks[0]), nullptr) << "the file first";
    EXPECT_NE(dynamic_cast<tervane::LogSdkEvent*>(sinks[1]), nullptr);

    tervane::MenuMainForm* menu = nullptr;
    for (int i = 0; i < 400 && menu == nullptr; ++i) {
        game.Step();
        menu = tervane::UIExtension::GetUIForm<tervane::MenuMainForm>(tervane::UIFormId::MenuMainForm);
    }
    ASSERT_NE(menu, nullptr);
    menu->OnStartButtonClick();
    game.Step(3);  // the in-level form opens and reports the start

    // The file also holds the ad and attribution records; the first mission report is the start.
    std::ifstream file(game.DataDirectory() / "analytics.jsonl");
    std::string line;
    nlohmann::json report;
    while (!report.contains("mission") && std::getline(file, line)) {
        report = nlohmann::json::parse(line);
    }
    ASSERT_TRUE(report.contains("mission")) << "no mission report in the file";
    EXPECT_EQ(report.at("event"), "MissionBegin");
    EXPECT_EQ(report.at("mission"), "Level_0001");
}

// The disk fills up: reports are dropped with one warning naming the file and the reason, and once
// there is room again the next report is written as a whole line. (The file is the device that
// answers every write with "no space"; tests run as root, whom permissions do not stop.)
TEST(Analytics, AFullDiskDropsReportsWithOneWarningAndTheFileRecovers) {
    tervane::test::TempDirectory temp;
    const std::filesystem::path file = temp.Path() / "analytics.jsonl";
    std::filesystem::create_symlink("/dev/full", file);
    engine::World world;
    auto* sink = world.CreateGameObject("Sinks")->AddComponent<tervane::JsonLinesSdkEvent>(file);

    tervane::test::LogCapture log;
    sink->MissionBegin("Level_0001");
    sink->MissionFailed("Level_0001", "time");
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains("Analytics: cannot append to '" + file.string() + "': No space left on device"));

    std::filesystem::remove(file);
    sink->MissionCompleted("Level_0001");
    std::ifstream lines(file);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(nlohmann::json::parse(line).at("event"), "MissionCompleted");
    EXPECT_FALSE(std::getline(lines, line)) << "nothing of the dropped reports reached the file";
}

}  // namespace
