/*
 * Shows effects and bulletin boards in a running headless game and checks when they disappear
 * again. The tests ask for an entity under a fresh id, step the game so that the show completes,
 * and then use that id to see whether the entity is still there. An effect leaves by elapsed time,
 * a board when the object it follows is switched off.
 */
#include "engine/core/Engine.h"
#include "entity/EntityExtension.h"
#include "entity/VisualEntities.h"
#include "flow/GameEntry.h"
#include "framework/component/EntityComponent.h"
#include "tests/game/support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace {

using tervane::EntityExtension;
using tervane::GameEntry;

class VisualEntities : public ::testing::Test {
protected:
    VisualEntities() : m_Game(tervane::test::HeadlessGame::Options{}) { m_Game.Step(40); }
    framework::EntityComponent& Entities() { return *GameEntry::Entity(); }
    // Takes ids from the game's own sequence, so test entities do not collide with those the level
    // has shown.
    int NextId() { return EntityExtension::GenerateSerialId(Entities()); }
    tervane::test::HeadlessGame m_Game;
};

TEST_F(VisualEntities, AnEffectHidesWhenItsKeepTimeHasGathered) {
    // keep time, frames of 0.5 s stepped, still shown afterwards
    struct Case {
        float keepTime;
        int frames;
        bool shown;
    };
    const Case cases[] = {
        {3.0f, 5, true},    // 2.5 s of 3: still there
        {3.0f, 6, false},   // 3 s reached: gone on that update
        {-1.0f, 40, true},  // -1 never expires
    };
    for (const Case& c : cases) {
        const int id = NextId();
        EntityExtension::ShowEffect(Entities(), std::make_shared<tervane::EffectData>(id, 70001, c.keepTime));
        // A zero delta completes the show without using up keep time. The count of 0.5 s frames
        // then starts from nothing, and as 0.5 is exact in binary, six of them make exactly 3.
        m_Game.Step(1, 0.0f);  // the show completes
        ASSERT_TRUE(Entities().HasEntity(id));
        m_Game.Step(c.frames, 0.5f);
        EXPECT_EQ(Entities().HasEntity(id), c.shown)
            << "keep time " << c.keepTime << ", " << c.frames << " frames";
    }
}

TEST_F(VisualEntities, BulletinBoardsFollowAndLeaveWithTheirObject) {
    auto* target = engine::Engine::Current()->GetWorld().CreateGameObject("target");
    target->GetTransform()->SetPosition({2.0f, 0.0f, 3.0f});
    const int plain = NextId();
    const int named = NextId();
    EntityExtension::ShowBulletinBoard(
        Entities(), std::make_shared<tervane::BulletinBoardData>(plain, 80001, target->GetTransform(),
                                                                 glm::vec3(0, 2, 0)));
    // Both boards use type id 80001, so the class of the shown entity has to come from the data
    // passed in; the two casts below check this in both directions.
    EntityExtension::ShowBulletinBoard(
        Entities(), std::make_shared<tervane::NameBulletinBoardData>(
                        named, 80001, target->GetTransform(), glm::vec3(0, 3, 0), "Ana", glm::vec4(1)));
    m_Game.Step(2);
    ASSERT_TRUE(Entities().HasEntity(plain));
    EXPECT_EQ(dynamic_cast<tervane::NameBulletinBoard*>(Entities().GetEntity(plain)), nullptr);
    EXPECT_NE(dynamic_cast<tervane::NameBulletinBoard*>(Entities().GetEntity(named)), nullptr);
    // Target (2, 0, 3) plus offset (0, 2, 0) puts the plain board at x 2 and y 2.
    const auto at = Entities().GetEntity(plain)->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(at.y, 2.0f);
    EXPECT_FLOAT_EQ(at.x, 2.0f);
    // The target is deactivated but not destroyed, and that alone must take both boards away
    // within one frame.
    target->SetActive(false);
    m_Game.Step(1);
    EXPECT_FALSE(Entities().HasEntity(plain));
    EXPECT_FALSE(Entities().HasEntity(named));
}

}  // namespace
