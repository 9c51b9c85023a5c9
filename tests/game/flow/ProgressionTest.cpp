/*
 * Exercises the state that carries a player from level to level: the shown level and its table
 * row, coins, best score, and the tally of enemies that decides whether a level is cleared. The
 * fixture runs one frame so that the launch is done, then the tests drive the components through
 * GameEntry and compare saved values with a store read afresh from disk. Display callbacks and the
 * hand-made level table belong to test locals, so the tests detach them before returning.
 */
#include "enemy/Enemy.h"
#include "engine/core/Engine.h"
#include "entity/EntityExtension.h"
#include "flow/CoinComponent.h"
#include "flow/DRLevel.h"
#include "flow/GameComponent.h"
#include "flow/GameEntry.h"
#include "flow/LevelComponent.h"
#include "flow/ScoreComponent.h"
#include "framework/component/EntityComponent.h"
#include "framework/component/SettingComponent.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/setting/SettingStore.h"
#include "player/PlayerData.h"
#include "tests/game/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using tervane::GameEntry;
using tervane::test::HeadlessGame;

class Progression : public ::testing::Test {
protected:
    Progression() : m_Game(HeadlessGame::Options{}) { m_Game.Step(); }

    /// The saved store as a fresh start would read it.
    framework::SettingStore Saved() const {
        // A new store on each call, so a check passes only if the value has already been written
        // to disk while the game is still running.
        framework::SettingStore store(m_Game.DataDirectory());
        store.Load();
        return store;
    }

    HeadlessGame m_Game;
};

TEST_F(Progression, ShownLevelsCycleThroughTheLevelTable) {
    auto parsed = framework::DataTableManager::ParseDataTable<tervane::DRLevel>(
        "\t1\t\t1\t0\tMain\n\t2\t\t2\t0\tMain\n\t3\t\t3\t0\tMain\n\t4\t\t1\t0\tMain\n\t5\t\t2\t0\tMain\n",
        "Level.txt");
    ASSERT_TRUE(parsed.table) << parsed.error;
    auto* level = GameEntry::Level();
    level->SetLevelTable(parsed.table.get());
    // shown level -> row of the level table
    const std::pair<int, int> cases[] = {{1, 1}, {5, 5}, {6, 1}, {10, 5}, {11, 1}, {0, 5}};
    // With five rows, the row is the shown level wrapped into 1 to 5: level 6 is one past the end
    // and gives row 1, 10 gives 5, and 0 wraps backwards to row 5.
    for (const auto& [shown, row] : cases) {
        level->SetShowLevel(shown);
        EXPECT_EQ(level->GetRealResDataLevel(), row) << "shown level " << shown;
    }
    level->SetShowLevel(7);
    EXPECT_EQ(level->GetCurrentThemeIndex(), 2) << "row 2 carries theme 2";
    // The table belongs to parsed, which dies with this test body, while the level component lives
    // on in the fixture's game, so the raw pointer has to be withdrawn first.
    level->SetLevelTable(nullptr);
}

TEST_F(Progression, TheLevelTableOfTheGameArrivesWithThePreload) {
    m_Game.Step(10);
    EXPECT_EQ(GameEntry::Level()->WholeResLevel(), 12);
}

TEST_F(Progression, ASuccessStoresTheNextLevelAtOnceAndAgainOnLeaving) {
    auto* level = GameEntry::Level();
    level->SetShowLevel(7);
    // Stores 8 while 7 stays on show. AddLevel then moves the shown level to 8 and stores 8 again,
    // so the two calls together advance one level, not two.
    level->SaveNextLevel();
    EXPECT_EQ(level->ShowPlayerLevel(), 7);
    EXPECT_EQ(Saved().GetInt("Setting.GameLevel"), 8) << "a quit on the settlement resumes at the next level";
    level->AddLevel();
    EXPECT_EQ(level->ShowPlayerLevel(), 8);
    EXPECT_EQ(Saved().GetInt("Setting.GameLevel"), 8);
}

TEST_F(Progression, CoinsArePersistedOnEveryChangeAndShownOnlyWhenTheyChange) {
    auto* coin = GameEntry::Coin();
    int shown = -1;
    int shownCount = 0;
    coin->SetCoinDisplay([&](int32_t value) {
        shown = value;
        ++shownCount;
    });
    coin->SetAllCoin(5);
    EXPECT_EQ(shownCount, 0) << "the launch's set does not touch the top bar";
    coin->AddCoin(0);
    EXPECT_EQ(shownCount, 0) << "no change, no display";
    EXPECT_EQ(Saved().GetInt("Setting.GameCoin"), 5);
    coin->CostCoin(5);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Saved().GetInt("Setting.GameCoin"), 0);
    coin->AddCoin(3);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(Saved().GetInt("Setting.GameCoin"), 3);
    coin->SetBonusCoinMultiple(-2);
    EXPECT_EQ(coin->BonusCoinMultiple(), 0);
    // The callback refers to shown and shownCount on this stack frame, and the coin component
    // outlives them.
    coin->SetCoinDisplay({});
}

TEST_F(Progression, TheBestScoreOnlyRises) {
    auto* score = GameEntry::Score();
    score->SetBestScore(7);
    EXPECT_EQ(Saved().GetInt("Setting.BestScore"), 7);
    // Equal and lower scores write nothing: remove the key and see that it stays away.
    GameEntry::Setting()->RemoveSetting("Setting.BestScore");
    score->SetBestScore(7);
    score->SetBestScore(3);
    EXPECT_FALSE(GameEntry::Setting()->HasSetting("Setting.BestScore"));
    score->SetBestScore(8);
    EXPECT_EQ(Saved().GetInt("Setting.BestScore"), 8);
}

/// An enemy for the tally: joins the group, dies on demand, counts its starts.
class CountedEnemy : public tervane::Enemy {
public:
    void Play() override { ++plays; }
    void Die() { SetDeath(true); }
    int plays = 0;
};

TEST_F(Progression, TheEnemyTallyFollowsDeathsAndEmptiesForTheNextLevel) {
    auto* game = GameEntry::Game();
    game->Init();
    EXPECT_TRUE(game->IsAllEnemyDeath()) << "an empty level counts as cleared";
    auto& world = engine::Engine::Current()->GetWorld();
    std::vector<CountedEnemy*> enemies;
    for (int i = 0; i < 21; ++i) {
        enemies.push_back(world.CreateGameObject("enemy")->AddComponent<CountedEnemy>());
        game->AddEnemyToGroup(enemies.back());
    }
    std::vector<float> progress;
    // Attached after the enemies have joined, so the 21 values collected come from the deaths:
    // 1/21 after the first, 21/21 = 1 after the last.
    game->SetProgressDisplay([&](float value) { progress.push_back(value); });
    for (auto* enemy : enemies) {
        EXPECT_FALSE(game->IsAllEnemyDeath());
        enemy->Die();
        game->AddDeathEnemyToGroup(enemy);
    }
    EXPECT_TRUE(game->IsAllEnemyDeath());
    ASSERT_EQ(progress.size(), 21u);
    EXPECT_FLOAT_EQ(progress.front(), 1.0f / 21.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);

    game->Init();
    EXPECT_EQ(game->GetEnemyGroupCount(), 0);
    EXPECT_EQ(game->GetDeathEnemyGroupCount(), 0);
    game->SetProgressDisplay({});
}

TEST_F(Progression, OnlyTheEnemiesThereAtTheStartAreStarted) {
    auto* game = GameEntry::Game();
    game->Init();
    auto& world = engine::Engine::Current()->GetWorld();
    auto* early = world.CreateGameObject("early")->AddComponent<CountedEnemy>();
    game->AddEnemyToGroup(early);
    // Starts the members the group has at this moment; late joins afterwards, so its count stays
    // 0.
    game->EnemyPlay();
    auto* late = world.CreateGameObject("late")->AddComponent<CountedEnemy>();
    game->AddEnemyToGroup(late);
    EXPECT_EQ(early->plays, 1);
    EXPECT_EQ(late->plays, 0);
    game->Init();
}

TEST_F(Progression, SerialIdsRunNegativeAndAnUnknownTypeShowsNothing) {
    auto& entities = *GameEntry::Entity();
    m_Game.Step(10);  // the entity table has loaded
    const int first = tervane::EntityExtension::GenerateSerialId(entities);
    // Ids go down by one per call, so the id drawn below for the player data is first - 2.
    EXPECT_EQ(tervane::EntityExtension::GenerateSerialId(entities), first - 1);
    auto data = std::make_shared<tervane::PlayerData>(tervane::EntityExtension::GenerateSerialId(entities), 99999);
    const int id = data->Id();
    tervane::EntityExtension::ShowPlayer(entities, data);
    m_Game.Step(2);
    // Checking both rules out a request left pending as well as an entity shown: type 99999 has to
    // be dropped completely within two frames.
    EXPECT_FALSE(entities.HasEntity(id));
    EXPECT_FALSE(entities.IsLoadingEntity(id));
}

}  // namespace
