/*
 * Follows the game through its procedures from launch into a level, back to the menu and into a
 * second level. The fixture steps one frame at a time and notes the current procedure whenever its
 * name changes, so a test can compare the whole route with a list. Entity ids are negative and
 * count down, which lets the tests read creation order from them. The last test also stops the
 * game and reads its settings back from disk.
 */
#include "enemy/EnemyCamp.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureChangeScene.h"
#include "flow/procedure/ProcedureInitResources.h"
#include "flow/procedure/ProcedureLaunch.h"
#include "flow/procedure/ProcedureMain.h"
#include "flow/procedure/ProcedureMenu.h"
#include "flow/procedure/ProcedurePreload.h"
#include "flow/procedure/ProcedureSplash.h"
#include "framework/component/BaseComponent.h"
#include "framework/component/EntityComponent.h"
#include "framework/component/ServiceComponents.h"
#include "framework/setting/SettingStore.h"
#include "player/Player.h"
#include "tests/game/support/HeadlessGame.h"
#include "ui/UIExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using tervane::GameEntry;
using tervane::test::HeadlessGame;

// The last return also covers a null procedure, because dynamic_cast of null gives null.
std::string ProcedureName(framework::ProcedureBase* procedure) {
    if (dynamic_cast<tervane::ProcedureLaunch*>(procedure))
        return "launch";
    if (dynamic_cast<tervane::ProcedureSplash*>(procedure))
        return "splash";
    if (dynamic_cast<tervane::ProcedureInitResources*>(procedure))
        return "init resources";
    if (dynamic_cast<tervane::ProcedurePreload*>(procedure))
        return "preload";
    if (dynamic_cast<tervane::ProcedureChangeScene*>(procedure))
        return "change scene";
    if (dynamic_cast<tervane::ProcedureMenu*>(procedure))
        return "menu";
    if (dynamic_cast<tervane::ProcedureMain*>(procedure))
        return "main";
    return "?";
}

/// Runs the game one frame at a time and records each procedure as it is entered.
class LevelCycle : public ::testing::Test {
protected:
    // Records once before any frame runs, so the starting procedure is noted even if the first
    // step leaves it.
    LevelCycle() : m_Game(MakeOptions()) { Record(); }

    static HeadlessGame::Options MakeOptions() {
        HeadlessGame::Options options;
        options.preferredLocales = {"en_US"};
        return options;
    }

    void Step(float delta = 1.0f / 60.0f) {
        m_Game.Step(1, delta);
        ++m_Frames;
        // Sampling follows each frame, so a procedure entered and left within a single frame would
        // not appear in the list.
        Record();
    }

    /// Steps until the main procedure is current, at most `limit` frames; returns the frames it took.
    int RunUntilMain(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            // The size condition keeps a history that holds nothing but "main" from counting as
            // having arrived.
            if (ProcedureName(GameEntry::Procedure()->CurrentProcedure()) == "main" && m_Entered.size() > 1) {
                return i;
            }
            Step();
        }
        // Does not end the test: the caller goes on, and its own checks report as well.
        ADD_FAILURE() << "the main procedure was not reached in " << limit << " frames";
        return limit;
    }

    void Record() {
        const std::string name = ProcedureName(GameEntry::Procedure()->CurrentProcedure());
        // Drops repeats in a row but keeps later returns, which is why "change scene" can stand in
        // the list twice.
        if (m_Entered.empty() || m_Entered.back() != name) {
            m_Entered.push_back(name);
        }
    }

    template <class T>
    std::vector<int> ShownIds() const {
        std::vector<int> ids;
        for (auto* entity : GameEntry::Entity()->GetAllLoadedEntities()) {
            if (dynamic_cast<T*>(entity) != nullptr) {
                ids.push_back(entity->Id());
            }
        }
        // Sorting through reverse iterators puts the highest id first. With ids that count down
        // this is the order they were handed out in: -2, -3, -4 and so on.
        std::sort(ids.rbegin(), ids.rend());
        return ids;
    }

    HeadlessGame m_Game;
    std::vector<std::string> m_Entered;
    int m_Frames = 0;
};

TEST_F(LevelCycle, StartsUpToTheLevelWithThePlayerAndFiveCamps) {
    RunUntilMain();
    EXPECT_EQ(m_Entered, (std::vector<std::string>{"launch", "splash", "init resources", "preload",
                                                   "change scene", "menu", "change scene", "main"}));
    Step();  // the shows asked for on entry complete on a later frame
    EXPECT_EQ(ShownIds<tervane::Player>(), (std::vector<int>{-1}));
    EXPECT_EQ(ShownIds<tervane::EnemyCamp>(), (std::vector<int>{-2, -3, -4, -5, -6}));
    for (int id : ShownIds<tervane::EnemyCamp>()) {
        const auto position = GameEntry::Entity()->GetEntity(id)->GetTransform()->GetLocalPosition();
        EXPECT_GE(position.x, -15.0f);
        EXPECT_LE(position.x, 15.0f);
        EXPECT_GE(position.z, 0.0f);
        EXPECT_LE(position.z, 20.0f);
    }
    EXPECT_TRUE(tervane::UIExtension::HasUIForm(tervane::UIFormId::MenuMainForm));
    EXPECT_TRUE(tervane::UIExtension::HasUIForm(tervane::UIFormId::ConstantForm));
}

TEST_F(LevelCycle, TheMenuMovesOnWhenHalfASecondHasGathered) {
    for (int i = 0; i < 600 && ProcedureName(GameEntry::Procedure()->CurrentProcedure()) != "menu"; ++i) {
        Step();
    }
    ASSERT_EQ(m_Entered.back(), "menu");
    int updates = 0;
    while (ProcedureName(GameEntry::Procedure()->CurrentProcedure()) == "menu" && updates < 20) {
        // An eighth of a second is exact in binary, so four updates add up to 0.5 without a
        // rounding error that could ask for a fifth.
        Step(0.125f);
        ++updates;
    }
    EXPECT_EQ(updates, 4) << "0.125 s frames reach 0.5 s exactly on the fourth update";
}

TEST_F(LevelCycle, TwoLevelsComeAndGoWithFreshIdsAndTheStoreUntouched) {
    RunUntilMain();
    Step();
    const std::vector<int> firstCamps = ShownIds<tervane::EnemyCamp>();
    ASSERT_EQ(firstCamps.size(), 5u);
    auto* main = GameEntry::Procedure()->GetProcedure<tervane::ProcedureMain>();
    ASSERT_NE(main, nullptr);

    // The return to the menu waits 0.5 s of game time; at game speed 0.5 that is 1 s of real time.
    GameEntry::Base()->SetGameSpeed(0.5f);
    main->GotoMenu();
    int frames = 0;
    while (ProcedureName(GameEntry::Procedure()->CurrentProcedure()) == "main" && frames < 600) {
        // Each frame is 0.05 s of game time at half speed, so ten frames make the 0.5 s. As 0.1 is
        // not exact in binary, the sum may fall just short and need an eleventh.
        Step(0.1f);
        ++frames;
    }
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 11);
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 1.0f) << "the change of scene resets the game speed";

    // Starts the history over with the procedure that is current now, so the list below covers
    // just the way to the second level.
    m_Entered.clear();
    Record();
    RunUntilMain();
    EXPECT_EQ(m_Entered, (std::vector<std::string>{"change scene", "menu", "change scene", "main"}));
    Step();
    // Serial ids go on from the first level (its camps took more ids for their enemies).
    const std::vector<int> players = ShownIds<tervane::Player>();
    const std::vector<int> camps = ShownIds<tervane::EnemyCamp>();
    ASSERT_EQ(players.size(), 1u);
    ASSERT_EQ(camps.size(), 5u);
    // The back of the list is the lowest id among the first camps, so a new id has to be lower
    // still.
    EXPECT_LT(players.front(), firstCamps.back()) << "no id is handed out twice in a run";
    // The front is the highest camp id, that of the first camp created, one below the player's.
    EXPECT_EQ(camps.front(), players.front() - 1) << "the camps follow the player";
    for (int id : firstCamps) {
        EXPECT_FALSE(GameEntry::Entity()->HasEntity(id)) << "the first level's entities are hidden";
    }

    // The game is stopped before a separate store loads the settings from its data directory, so
    // the file is read after the game is done with it.
    m_Game.Stop();
    framework::SettingStore store(m_Game.DataDirectory());
    store.Load();
    EXPECT_EQ(store.GetInt("Setting.GameLevel"), 1) << "leaving without a win keeps the level";
}

}  // namespace
