/*
 * Strikes enemies with the lance in a headless run of the whole game and checks what follows for
 * the enemy, its camp and the counters. The fixture writes two small prefabs to a temporary
 * directory, boots the game with that directory as an extra asset root and steps it until five
 * leaders are loaded. A test then passes a marker to OnTriggerEnter by hand, so no physics contact
 * is involved. Results are read back from the enemy, its EnemyFollow component, the camp, the
 * player and the game component. Some effects show at once and others after a frame, so the place
 * of Step between strike and check matters.
 */
#include "enemy/EnemyCamp.h"
#include "enemy/EnemyFollow.h"
#include "enemy/EnemyHorseman.h"
#include "enemy/EnemyInfantry.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "entity/EntityOutput.h"
#include "flow/GameComponent.h"
#include "flow/GameEntry.h"
#include "framework/component/EntityComponent.h"
#include "player/Player.h"
#include "tests/game/enemy/EnemyTestParts.h"
#include "tests/game/support/HeadlessGame.h"
#include "tests/support/TempDirectory.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using tervane::Enemy;
using tervane::EnemyCamp;
using tervane::EnemyFollow;
using tervane::EnemyHorseman;
using tervane::EnemyInfantry;
using tervane::EntityOutput;
using tervane::EntityOutputType;
using tervane::GameEntry;
using tervane::test::FakeBody;
using tervane::test::HeadlessGame;
using tervane::test::TempDirectory;

constexpr const char* HorsemanPrefab = R"({"format": "tervane-prefab", "version": 1, "root": {
  "name": "EnemyHorseman",
  "children": [{"name": "CharacterAnimancer"}, {"name": "HorseAnimancer"}, {"name": "HorsePoint"}]}})";
constexpr const char* InfantryPrefab = R"({"format": "tervane-prefab", "version": 1, "root": {
  "name": "EnemyInfantry",
  "children": [{"name": "CharacterAnimancer"}, {"name": "ModelPoint"}]}})";

/// A whole level with stand-in enemy bodies: the camps spawn their leaders and squads, the rider
/// is there with its lance marker, and the tests strike by handing markers to the enemies.
class EnemyStrike : public ::testing::Test {
protected:
    EnemyStrike() : m_Game(MakeOptions(m_Assets)) {
        // Stops as soon as five leaders are loaded and gives up after 900 frames, so a level that
        // fails to load ends in a failed assertion and not in a hang.
        for (int frame = 0; frame < 900 && Shown<EnemyHorseman>().size() < 5; ++frame) {
            m_Game.Step();
        }
        m_Game.Step(2);  // the camps collect their enemies from the show events of the frame before
    }

    // Runs inside the initialiser of m_Game, so the prefab files exist on disk before the game is
    // constructed.
    static HeadlessGame::Options MakeOptions(const TempDirectory& assets) {
        const auto entities = assets.Path() / "GameMain" / "Resources_Release" / "Entities";
        std::filesystem::create_directories(entities);
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before its directory is handed to the game.
        std::ofstream(entities / "EnemyHorseman.prefab.json") << HorsemanPrefab;
        std::ofstream(entities / "EnemyInfantry.prefab.json") << InfantryPrefab;
        HeadlessGame::Options options;
        // The squad test depends on this seed: it needs a camp that has soldiers, and another seed
        // may give none.
        options.seed = 3;
        options.extraAssetRoots = {assets.Path()};
        return options;
    }

    // Filters the loaded entities by dynamic type, so a base class as T also matches its derived
    // classes. The result is a snapshot: entities shown or hidden later do not change it.
    template <class T>
    static std::vector<T*> Shown() {
        std::vector<T*> shown;
        for (auto* entity : GameEntry::Entity()->GetAllLoadedEntities()) {
            if (auto* typed = dynamic_cast<T*>(entity)) {
                shown.push_back(typed);
            }
        }
        return shown;
    }

    // Gives null while no player is loaded. Lance() and Marker() dereference the result directly,
    // so they may be called only once the level is up.
    static tervane::Player* ThePlayer() {
        auto players = Shown<tervane::Player>();
        return players.empty() ? nullptr : players.front();
    }

    /// The lance's own killing marker.
    static EntityOutput* Lance() {
        auto* lance = ThePlayer()->GetTransform()->Find("Weapon/ChopDamage");
        return lance ? lance->GetGameObject()->GetComponent<EntityOutput>() : nullptr;
    }

    /// A marker owned by the rider with another type or id.
    EntityOutput* Marker(EntityOutputType type, int id) {
        engine::GameObject* object = engine::Engine::Current()->GetWorld().CreateGameObject("Marker");
        // The player's transform is the same for each marker made here, so type and id are what
        // differs between them.
        return object->AddComponent<EntityOutput>(ThePlayer()->GetTransform(), type, id);
    }

    // Looks for a camp with both soldiers and a leader, because the squad test strikes one of
    // each; null when no camp has both.
    EnemyCamp* CampWithSquad() {
        for (auto* camp : Shown<EnemyCamp>()) {
            if (!camp->GetInfantryGroup().empty() && camp->GetHorseman() != nullptr) {
                return camp;
            }
        }
        return nullptr;
    }

    // Must stay declared before m_Game: members are initialised in declaration order, and the
    // game's options are built from this directory. Destruction runs the other way, so the game is
    // gone before its assets are.
    TempDirectory m_Assets;
    HeadlessGame m_Game;
};

TEST_F(EnemyStrike, EveryShownEnemyCountsAndOnlyTheLanceKills) {
    ASSERT_NE(ThePlayer(), nullptr);
    ASSERT_NE(Lance(), nullptr);
    const auto leaders = Shown<EnemyHorseman>();
    const auto soldiers = Shown<EnemyInfantry>();
    ASSERT_EQ(leaders.size(), 5u);
    EXPECT_EQ(GameEntry::Game()->GetEnemyGroupCount(), static_cast<int>(leaders.size() + soldiers.size()));
    for (auto* leader : leaders) {
        EXPECT_NEAR(leader->GetTransform()->GetLocalScale().x, 1.3f, 1e-6f);
    }

    EnemyHorseman* target = leaders.front();
    // marker type, marker id: none of these strikes
    const struct {
        EntityOutputType type;
        int id;
    } harmless[] = {
        {EntityOutputType::Enemy, 2},              // the rider's attack sensor
        {EntityOutputType::PredictPosTrigger, 2},  // the dash close-up sensor
        {EntityOutputType::ChopDamage, 1},         // a chop marker with another id
    };
    // The three markers hit the same leader that the lance kills afterwards. That last strike
    // shows the leader could be struck all along, so the refusals came from the markers.
    for (const auto& marker : harmless) {
        target->OnTriggerEnter(Marker(marker.type, marker.id));
        EXPECT_FALSE(target->IsDeath()) << "type " << static_cast<int>(marker.type) << " id " << marker.id;
    }
    target->OnTriggerEnter(Lance());
    EXPECT_TRUE(target->IsDeath());
    EXPECT_EQ(GameEntry::Game()->GetDeathEnemyGroupCount(), 1);
    EXPECT_EQ(ThePlayer()->GetPickEnemyCount(), 1);

    // The same marker enters a second time, and both counters have to stay at 1.
    target->OnTriggerEnter(Lance());
    EXPECT_EQ(ThePlayer()->GetPickEnemyCount(), 1) << "a dead enemy is not struck again";
    EXPECT_EQ(GameEntry::Game()->GetDeathEnemyGroupCount(), 1);
}

// Each pick sits 3 units further along z than the one before: picks 1, 2 and 3 get offsets 3, 6
// and 9, so the first is already clear of the carry point itself.
TEST_F(EnemyStrike, PickedEnemiesStackAlongTheLance) {
    const auto leaders = Shown<EnemyHorseman>();
    ASSERT_GE(leaders.size(), 3u);
    engine::Transform* carry = ThePlayer()->GetWeaponCarryCharacterPoint();
    ASSERT_NE(carry, nullptr);
    for (int n = 1; n <= 3; ++n) {
        Enemy* enemy = leaders[static_cast<size_t>(n - 1)];
        enemy->OnTriggerEnter(Lance());
        const auto* follow = enemy->GetGameObject()->GetComponent<EnemyFollow>();
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(follow->GetFollow(), carry);
        EXPECT_EQ(follow->GetOffset(), glm::vec3(0.0f, 0.0f, 3.0f * static_cast<float>(n))) << "pick " << n;
        const glm::quat& turn = follow->GetRotation();
        // Compared by component, not as a rotation: a quaternion and its negation turn alike, so
        // this also fixes the sign. Four times -0.5 has length 1 and is a 120 degree turn about
        // the (1, 1, 1) axis.
        EXPECT_EQ(glm::vec4(turn.x, turn.y, turn.z, turn.w), glm::vec4(-0.5f)) << "pick " << n;
    }
}

// The level can end while picked enemies are still on the lance: hidden then, an enemy's object goes
// back to the pool, and the next enemy shown from it must not ride along on the lance.
TEST_F(EnemyStrike, AnEnemyHiddenOnTheLanceLeavesItsFollowBehind) {
    Enemy* leader = Shown<EnemyHorseman>().front();
    leader->OnTriggerEnter(Lance());
    engine::GameObject* object = leader->GetGameObject();
    // Without a follow component at this point, the null check at the end would prove nothing.
    ASSERT_NE(object->GetComponent<EnemyFollow>(), nullptr);
    ASSERT_TRUE(GameEntry::Entity()->HideEntity(leader));
    m_Game.Step();
    EXPECT_EQ(object->GetComponent<EnemyFollow>(), nullptr);
}

TEST_F(EnemyStrike, TheLeadersDeathFreesItsSquadAndRemovesTheCamp) {
    EnemyCamp* camp = CampWithSquad();
    ASSERT_NE(camp, nullptr) << "seed 3 gives at least one camp with soldiers";
    const int campId = camp->Id();
    // A copy, because the camp's own group shrinks with the first strike while the test still
    // needs the old size and members. Two soldiers are the minimum: one to strike and one to be
    // freed.
    std::vector<EnemyInfantry*> squad = camp->GetInfantryGroup();
    ASSERT_GE(squad.size(), 2u);
    for (auto* soldier : squad) {
        EXPECT_NE(soldier->GetGameObject()->GetComponent<EnemyFollow>(), nullptr) << "in formation";
    }

    EnemyInfantry* struck = squad.front();
    struck->OnTriggerEnter(Lance());
    EXPECT_EQ(camp->GetInfantryGroup().size(), squad.size() - 1) << "a struck soldier leaves at once";

    // The struck soldier has already left the group, so the leader's death has to free the others
    // and leave that one alone.
    camp->GetHorseman()->OnTriggerEnter(Lance());
    m_Game.Step();
    EXPECT_FALSE(GameEntry::Entity()->HasEntity(campId));
    // Starts at 1 because squad[0] is the struck soldier, which is checked separately below.
    for (size_t i = 1; i < squad.size(); ++i) {
        EXPECT_EQ(squad[i]->GetGameObject()->GetComponent<EnemyFollow>(), nullptr)
            << "soldier " << i << " freed";
        EXPECT_FALSE(squad[i]->IsDeath());
    }
    EXPECT_NE(struck->GetGameObject()->GetComponent<EnemyFollow>(), nullptr) << "still on the lance";
}

TEST_F(EnemyStrike, AThrownOffEnemyFallsBackAndSettlesAtTheGround) {
    Enemy* enemy = Shown<EnemyHorseman>().front();
    auto* body = enemy->GetGameObject()->AddComponent<FakeBody>();
    // The body is handed over before the strike, so that the later kinematic and velocity calls
    // reach it.
    enemy->GetEnemyData()->SetRigidbody(body);
    enemy->OnTriggerEnter(Lance());
    m_Game.Step(3);
    // The height must exceed 0.1 here, since that already counts as landed and the fall could not
    // be observed.
    ASSERT_GT(enemy->GetTransform()->GetPosition().y, 0.1f) << "carried up on the lance";

    enemy->ThrowOff();
    for (int frame = 0; frame < 60 && enemy->GetGameObject()->GetComponent<EnemyFollow>(); ++frame) {
        m_Game.Step();
    }
    ASSERT_EQ(enemy->GetGameObject()->GetComponent<EnemyFollow>(), nullptr) << "loose within 0.3 s";
    EXPECT_FALSE(body->m_Kinematic) << "falling";
    const float speed = glm::length(body->m_Velocity);
    EXPECT_GE(speed, 2.0f);
    EXPECT_LE(speed, 7.0f);

    // FakeBody stores its velocity without moving anything, so the enemy stays in the air however
    // many frames pass. The test lowers it by hand to exactly 0.1, which shows that the limit
    // itself is included.
    m_Game.Step(5);
    EXPECT_FALSE(body->m_Kinematic) << "still in the air";
    glm::vec3 position = enemy->GetTransform()->GetPosition();
    position.y = 0.1f;
    enemy->GetTransform()->SetPosition(position);
    m_Game.Step();
    EXPECT_TRUE(body->m_Kinematic) << "a height of 0.1 counts as landed";
    EXPECT_TRUE(enemy->IsDeath());
    EXPECT_TRUE(GameEntry::Entity()->HasEntity(enemy->Id())) << "the body stays where it landed";
}

}  // namespace
