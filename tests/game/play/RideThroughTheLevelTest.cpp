#include "enemy/Enemy.h"
#include "engine/input/InputState.h"
#include "engine/scene/Transform.h"
#include "flow/Constant.h"
#include "flow/GameComponent.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/EntityComponent.h"
#include "framework/component/ServiceComponents.h"
#include "player/Player.h"
#include "tests/game/support/HeadlessGame.h"
#include "ui/UIExtension.h"
#include "ui/form/MenuMainForm.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using tervane::GameEntry;
using tervane::test::HeadlessGame;

class RideThroughTheLevel : public ::testing::Test {
protected:
    RideThroughTheLevel() {
        HeadlessGame::Options options;
        m_Game = std::make_unique<HeadlessGame>(options);
        m_Game->Game().Input().SetWindowSize({720, 1280});
    }

    void Step(int frames = 1) { m_Game->Step(frames); }

    engine::InputState& Input() { return m_Game->Game().Input(); }

    // Runs to the level and presses the menu's start.
    tervane::Player* StartLevel() { return m_Game->StartLevel(); }

    std::unique_ptr<HeadlessGame> m_Game;
};

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

TEST_F(RideThroughTheLevel, SteerDashStrikeAndThrowOff) {
    tervane::Player* player = StartLevel();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->IsResReady()) << "the rider's drivers got their models' clip players";
    engine::Transform* rider = player->GetTransform();

    // Holding a direction runs and turns the rider.
    const glm::vec3 startPosition = rider->GetPosition();
    const glm::vec3 startForward = rider->Forward();
    Input().OnKeyDown(engine::Key::D);
    Step(30);
    EXPECT_GT(glm::length(Flat(rider->GetPosition() - startPosition)), 1.0f) << "holding the key runs";
    EXPECT_LT(glm::dot(rider->Forward(), startForward), 0.95f) << "holding the key turns";

    // Letting go dashes about 21 units along the rider's forward.
    const glm::vec3 releasePosition = rider->GetPosition();
    Input().OnKeyUp(engine::Key::D);
    Step(120);
    const float dashed = glm::length(Flat(rider->GetPosition() - releasePosition));
    EXPECT_GT(dashed, 18.0f);
    EXPECT_LT(dashed, 25.0f);
    EXPECT_NEAR(rider->GetPosition().y, 0.0f, 0.01f) << "the rider stays on the ground";

    // An enemy straight ahead of a dash is struck and lifted onto the lance.
    auto* game = GameEntry::Game();
    ASSERT_NE(game, nullptr);
    ASSERT_FALSE(game->EnemyGroup().empty());
    tervane::Enemy* target = game->EnemyGroup().front();
    Input().OnKeyDown(engine::Key::W);
    Step(20);
    const glm::vec3 forward = glm::normalize(Flat(rider->Forward()));
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    // The lance rides 0.6 to the right of the rider's centre.
    rider->SetPosition(Flat(target->GetTransform()->GetPosition()) - forward * 8.0f - right * 0.6f);
    Input().OnKeyUp(engine::Key::W);
    Step(60);
    EXPECT_TRUE(target->IsDeath()) << "the dash's lance strikes the enemy";
    EXPECT_GE(player->GetPickEnemyCount(), 1) << "the struck enemy rides on the lance";

    // Standing still throws the load off.
    Step(300);
    EXPECT_EQ(player->GetPickEnemyCount(), 0) << "standing still throws the picked enemies off";
    EXPECT_LT(target->GetTransform()->GetPosition().y, 0.6f) << "the thrown enemy lies on the ground";
}

// The arena's border holds the rider in, running or dashing, in every direction.
TEST_F(RideThroughTheLevel, TheBorderHoldsTheRiderIn) {
    tervane::Player* player = StartLevel();
    ASSERT_NE(player, nullptr);
    engine::Transform* rider = player->GetTransform();
    // The key, and the rider's ground coordinate that must stay inside the walls' inner faces.
    const struct {
        engine::Key key;
        bool alongX;
        float limit;  // signed: the wall's inner face
    } walls[] = {
        {engine::Key::D, true, 25.7f},    // east
        {engine::Key::A, true, -25.7f},   // west
        {engine::Key::W, false, 31.7f},   // north
        {engine::Key::S, false, -27.7f},  // south
    };
    for (const auto& wall : walls) {
        // Run at the wall for four seconds, then dash into it.
        Input().OnKeyDown(wall.key);
        Step(240);
        Input().OnKeyUp(wall.key);
        Step(60);
        const glm::vec3 at = rider->GetPosition();
        const float coordinate = wall.alongX ? at.x : at.z;
        if (wall.limit > 0.0f) {
            EXPECT_LT(coordinate, wall.limit) << "key " << static_cast<int>(wall.key);
        } else {
            EXPECT_GT(coordinate, wall.limit) << "key " << static_cast<int>(wall.key);
        }
        EXPECT_NEAR(at.y, 0.0f, 0.05f) << "the rider stays on the ground";
    }
}

}  // namespace
