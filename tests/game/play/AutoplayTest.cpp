#include "app/Autoplay.h"
#include "app/RunRecorder.h"
#include "flow/Constant.h"
#include "flow/GameComponent.h"
#include "flow/GameEntry.h"
#include "framework/component/ServiceComponents.h"
#include "player/ActorState.h"
#include "player/Player.h"
#include "tests/game/support/HeadlessGame.h"
#include "ui/SettleComponent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using tervane::app::Autoplay;
using tervane::app::RunRecorder;
using tervane::test::HeadlessGame;

// Enough frames at 1/60 s for a level well past what the slowest seed needs, with the menus between.
constexpr std::int64_t FramesPerLevel = 60 * 90;

// A headless game played by the autoplay, with its run recorded as the program records it.
class AutoplayedGame {
public:
    explicit AutoplayedGame(std::uint64_t seed) : m_Recorder(seed) {
        HeadlessGame::Options options;
        options.seed = seed;
        m_Game = std::make_unique<HeadlessGame>(options);
        m_Autoplay = std::make_unique<Autoplay>(m_Game->Game());
    }

    // Plays until `levels` levels are won and left, or the frame budget runs out.
    void PlayLevels(int levels) {
        for (std::int64_t frame = 0; frame < FramesPerLevel * levels && m_Recorder.LevelsCompleted() < levels;
             ++frame) {
            m_Autoplay->BeforeFrame();
            m_Game->Step();
            m_Recorder.AfterFrame();
        }
    }

    const RunRecorder& Recorder() const { return m_Recorder; }

private:
    std::unique_ptr<HeadlessGame> m_Game;
    std::unique_ptr<Autoplay> m_Autoplay;
    RunRecorder m_Recorder;
};

TEST(Autoplay, WinsThreeLevelsInARowAndEveryEnemyShownIsCountedDead) {
    AutoplayedGame game(3);
    game.PlayLevels(3);
    const RunRecorder& recorder = game.Recorder();
    ASSERT_EQ(recorder.LevelsCompleted(), 3) << recorder.ToJson().dump(2);
    ASSERT_EQ(recorder.Levels().size(), 3u);
    for (std::size_t i = 0; i < recorder.Levels().size(); ++i) {
        const RunRecorder::Level& level = recorder.Levels()[i];
        EXPECT_TRUE(level.won) << "level " << i;
        EXPECT_EQ(level.shownLevel, static_cast<int>(i) + 1) << "the levels follow one another";
        EXPECT_GE(level.enemies, tervane::GameComponent::CampCount) << "every camp shows its leader";
        EXPECT_EQ(level.enemiesDead, level.enemies) << "level " << i;
        EXPECT_GT(level.frames, 0);
    }
    const nlohmann::json report = recorder.ToJson();
    EXPECT_EQ(report["levelsWon"], 3);
    EXPECT_EQ(report["coins"], 3) << "the plain reward pays one coin a level";
    EXPECT_EQ(report["shownLevel"], 4);
}

TEST(Autoplay, TheStartTapDoesNotDash) {
    // The finger that taps the menu's start lands where the joystick also listens; the level must
    // begin with the rider standing, not with a dash the tap set off.
    HeadlessGame headless({});
    Autoplay autoplay(headless.Game());
    auto* settle = tervane::GameEntry::Settle();
    int frame = 0;
    for (; frame < 60 * 30 && !settle->IsGaming(); ++frame) {
        autoplay.BeforeFrame();
        headless.Step();
    }
    ASSERT_TRUE(settle->IsGaming()) << "the autoplay tapped start";
    auto* player = tervane::GameEntry::DataNode()
                       ->GetData(tervane::Constant::DataNode::PlayerEntityLogic)
                       .GetObject<tervane::Player>();
    ASSERT_NE(player, nullptr);
    // Without the autoplay's joystick finger: only what the tap left behind acts now.
    for (int i = 0; i < 60; ++i) {
        headless.Step();
        EXPECT_FALSE(player->IsCurrentFsmState(tervane::ActorState::Dash)) << "frame " << i << " after start";
    }
}

TEST(Autoplay, TheSameSeedRepeatsTheSameRun) {
    // One run at a time: the game has one engine root.
    auto play = [] {
        AutoplayedGame game(11);
        game.PlayLevels(1);
        EXPECT_EQ(game.Recorder().LevelsCompleted(), 1);
        return game.Recorder().ToJson().dump();
    };
    const std::string first = play();
    EXPECT_EQ(first, play());
}

// One entry for all twenty seeds, so that the suite's parallel runs do not start twenty games at once.
TEST(Autoplay, WinsALevelWithEachOfTheSeedsOneToTwenty) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        AutoplayedGame game(seed);
        game.PlayLevels(1);
        const RunRecorder& recorder = game.Recorder();
        ASSERT_EQ(recorder.LevelsCompleted(), 1) << "seed " << seed << "\n" << recorder.ToJson().dump(2);
        const RunRecorder::Level& level = recorder.Levels().front();
        EXPECT_EQ(level.enemiesDead, level.enemies) << "seed " << seed;
    }
}

}  // namespace
