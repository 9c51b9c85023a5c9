/*
 * Drives an enemy camp by hand through the calls an entity manager would otherwise make. The
 * fixture builds the scene objects, calls OnShow on each entity with its data and then reports the
 * entity to the camp as an event, in that order. From those reports the camp hands out queue
 * points and learns who its leader is; its OnUpdate moves the formation and frees the squad once
 * the leader is dead. The tests read the outcome from the followed transforms, the camp's soldier
 * list and the variables of the behavior trees.
 */
#include "enemy/EnemyCamp.h"
#include "enemy/EnemyCampData.h"
#include "enemy/EnemyData.h"
#include "enemy/EnemyFollow.h"
#include "engine/behavior/BehaviorTree.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/component/EntityEvents.h"
#include "tests/game/enemy/EnemyTestParts.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using tervane::EnemyCampData;
using tervane::EnemyData;
using tervane::EnemyFollow;
using tervane::test::TestCamp;
using tervane::test::TestHorseman;
using tervane::test::TestInfantry;

/// A camp with four queue points, shown by hand (no entity manager: nothing is spawned), and
/// soldiers and a leader that report their shows to it.
class CampFormation : public ::testing::Test {
protected:
    // Has to differ from the id of m_Camp, or the foreign soldier would count as one of its own.
    static constexpr int OtherCampId = 77;

    // The queue points are built before the camp component is added and shown, because the camp
    // data is expected to list them from then on.
    CampFormation() {
        engine::GameObject* root = World().CreateGameObject("Camp");
        engine::GameObject* points = World().CreateGameObject("QueuePoints", root->GetTransform());
        for (int i = 0; i < 4; ++i) {
            std::string name("Q");
            // Named Q0 to Q3. They are created in index order, which QueuePoint relies on when it
            // looks them up by child position.
            World().CreateGameObject(name.append(std::to_string(i)), points->GetTransform());
        }
        m_Camp = root->AddComponent<TestCamp>();
        m_Camp->OnShow(framework::UserData::Shared(std::make_shared<EnemyCampData>(m_Camp->Id(), 10401)));
    }

    engine::World& World() { return m_Engine.GetWorld(); }

    // Depends on the QueuePoints node being the first child of the camp; index runs from 0 to 3.
    engine::Transform* QueuePoint(int index) const {
        return m_Camp->GetTransform()->GetChild(0)->GetChild(index);
    }

    // A soldier with the default owner 0 is taken in by the camp, while one that names another
    // camp's id is turned away.
    TestInfantry* Arrive(int ownerId = 0) {
        engine::GameObject* object = World().CreateGameObject("Infantry");
        // Added before the soldier is shown, so that the tree is there for its data to hand out
        // later through Tree().
        object->AddComponent<engine::bt::BehaviorTree>();
        auto* soldier = object->AddComponent<TestInfantry>();
        soldier->OnShow(
            framework::UserData::Shared(std::make_shared<EnemyData>(soldier->Id(), 10003, ownerId)));
        Report(soldier);
        return soldier;
    }

    TestHorseman* ArriveLeader() {
        auto* leader = World().CreateGameObject("Horseman")->AddComponent<TestHorseman>();
        leader->OnShow(
            framework::UserData::Shared(std::make_shared<EnemyData>(leader->Id(), 10002, m_Camp->Id())));
        Report(leader);
        return leader;
    }

    void Report(framework::EntityLogic* entity) {
        framework::ShowEntitySuccessEventArgs args;
        args.SetEntity(entity);
        m_Camp->OnShowEntitySuccess(nullptr, args);
    }

    // Null stands for two cases: the soldier has no EnemyFollow at all, or it has one that follows
    // nothing. Both mean it holds no place in the formation.
    static engine::Transform* FollowedPoint(const TestInfantry* soldier) {
        const auto* follow = soldier->GetGameObject()->GetComponent<EnemyFollow>();
        return follow ? follow->GetFollow() : nullptr;
    }

    engine::Engine m_Engine{engine::EngineSettings{.headless = true, .seed = 1}};
    // Not owned: the object belongs to the world inside m_Engine.
    TestCamp* m_Camp = nullptr;
};

TEST_F(CampFormation, SoldiersTakeQueuePointsInArrivalOrderAndLateOnesMayShare) {
    ASSERT_EQ(m_Camp->GetCampData()->QueuePointGroup().size(), 4u);
    TestInfantry* first = Arrive();
    TestInfantry* second = Arrive();
    TestInfantry* third = Arrive();
    EXPECT_EQ(FollowedPoint(first), QueuePoint(0));
    EXPECT_EQ(FollowedPoint(second), QueuePoint(1));
    EXPECT_EQ(FollowedPoint(third), QueuePoint(2));

    // Now second and third stand at list places 0 and 1, yet keep following Q1 and Q2. The late
    // soldier joins at place 2 and gets Q2, which third still holds, while Q0 stays empty.
    m_Camp->RemoveInfantryFromGroup(first);
    TestInfantry* late = Arrive();
    EXPECT_EQ(FollowedPoint(late), QueuePoint(2)) << "the late soldier takes the last list place, still held";
    EXPECT_EQ(FollowedPoint(third), QueuePoint(2));

    Arrive(OtherCampId);
    EXPECT_EQ(m_Camp->GetInfantryGroup(), (std::vector<tervane::EnemyInfantry*>{second, third, late}))
        << "a soldier of another camp does not join";
}

TEST_F(CampFormation, TheFormationMovesWithTheLeaderAndFacesItsHeading) {
    TestInfantry* soldier = Arrive();
    TestHorseman* leader = ArriveLeader();
    ASSERT_EQ(m_Camp->GetHorseman(), leader);
    const glm::quat campRotation = m_Camp->GetTransform()->GetRotation();
    const glm::quat heading = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    leader->GetTransform()->SetPositionAndRotation({4.0f, 0.0f, -2.0f}, heading);

    m_Camp->OnUpdate(0.02f, 0.02f);
    EXPECT_EQ(m_Camp->GetTransform()->GetPosition(), glm::vec3(4.0f, 0.0f, -2.0f));
    // The dot product of two unit quaternions is 1 when they are the same rotation. Q3 has no
    // soldier, so this also shows that unoccupied points turn with the leader.
    EXPECT_NEAR(glm::dot(QueuePoint(3)->GetRotation(), heading), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(m_Camp->GetTransform()->GetRotation(), campRotation), 1.0f, 1e-5f)
        << "the camp itself keeps the orientation it was shown with";
    EXPECT_NE(FollowedPoint(soldier), nullptr);
}

TEST_F(CampFormation, TheLeadersDeathFreesTheRemainingSquadAtOnce) {
    TestInfantry* struck = Arrive();
    TestInfantry* survivor = Arrive();
    TestInfantry* another = Arrive();
    TestHorseman* leader = ArriveLeader();
    // Taken out before the leader dies, to show that the camp frees only those still in its list.
    m_Camp->RemoveInfantryFromGroup(struck);

    m_Camp->OnUpdate(0.02f, 0.02f);
    EXPECT_NE(FollowedPoint(survivor), nullptr) << "nothing happens while the leader lives";

    leader->SetDeath(true);
    // A single update after the death has to be enough to free everyone left.
    m_Camp->OnUpdate(0.02f, 0.02f);
    for (TestInfantry* freed : {survivor, another}) {
        EXPECT_EQ(FollowedPoint(freed), nullptr) << "a freed soldier leaves its queue point";
        EXPECT_NE(freed->GetEnemyData()->Tree()->GetVariable("Player"), nullptr)
            << "and acts on its tree with the rider as its target";
    }
    EXPECT_NE(FollowedPoint(struck), nullptr) << "a soldier that left the group is not freed";
    EXPECT_EQ(struck->GetEnemyData()->Tree()->GetVariable("Player"), nullptr);
}

TEST_F(CampFormation, ACampWithoutQueuePointsHasNoPlaceForSoldiers) {
    engine::GameObject* bare = World().CreateGameObject("BareCamp");
    auto* camp = bare->AddComponent<TestCamp>();
    camp->OnShow(framework::UserData::Shared(std::make_shared<EnemyCampData>(camp->Id(), 10401)));
    EXPECT_TRUE(camp->GetCampData()->QueuePointGroup().empty());
    // The infantry count holds without a single queue point, so it can't come from the number of
    // points.
    EXPECT_EQ(camp->GetCampData()->InfantryCount(), 20);
    EXPECT_FALSE(camp->IsResReady());
}

}  // namespace
