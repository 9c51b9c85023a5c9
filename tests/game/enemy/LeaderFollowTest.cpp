/*
 * Checks where the leader-follow task sends each soldier, with positions simple enough to work out
 * by hand. The fixture runs a bare engine with a leader at the origin; tests add soldiers to
 * m_Group, set the leader's velocity on its fake agent and call Tick. The task's decisions are
 * then read from the soldiers' FakeMovers. Nothing moves between calls, so each destination
 * follows from the positions, facings and velocity that the test set.
 */
#include "enemy/CampLeaderFollow.h"
#include "enemy/EnemyData.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/game/enemy/EnemyTestParts.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using tervane::CampLeaderFollow;
using tervane::EnemyData;
using tervane::EnemyInfantry;
using tervane::test::FakeMover;
using tervane::test::TestHorseman;
using tervane::test::TestInfantry;

// glm takes w first here, so this is no rotation at all.
const glm::quat Identity(1.0f, 0.0f, 0.0f, 0.0f);
// Turned round to face -z, straight at a leader that faces +z.
const glm::quat FacingBack = glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));

/// A leader at the origin facing +z and a squad of soldiers with recording agents, steered by the
/// leader-follow task with its default settings.
class LeaderFollow : public ::testing::Test {
protected:
    LeaderFollow() {
        engine::GameObject* object = World().CreateGameObject("Horseman");
        m_LeaderAgent = object->AddComponent<FakeMover>();
        m_Leader = object->AddComponent<TestHorseman>();
        // No entity component runs in this fixture, so OnShow is called by hand with the enemy's
        // data.
        m_Leader->OnShow(framework::UserData::Shared(std::make_shared<EnemyData>(-1, 10002, 0)));
    }

    engine::World& World() { return m_Engine.GetWorld(); }

    FakeMover* AddSoldier(const glm::vec3& position, const glm::quat& rotation = Identity) {
        engine::GameObject* object = World().CreateGameObject("Infantry");
        auto* agent = object->AddComponent<FakeMover>();
        auto* soldier = object->AddComponent<TestInfantry>();
        soldier->OnShow(framework::UserData::Shared(std::make_shared<EnemyData>(-2, 10003, 0)));
        // Set after OnShow, so the place given by the test is the one that holds.
        object->GetTransform()->SetPositionAndRotation(position, rotation);
        m_Group.push_back(soldier);
        return agent;
    }

    // Starts the following afresh on each call. A test about what the task remembers between
    // updates must call AssignDestinations alone.
    void Tick() {
        m_Task.StartFollowing(m_Leader, &m_Group);
        m_Task.AssignDestinations();
    }

    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
        EXPECT_LT(glm::distance(actual, expected), 1e-4f)
            << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    }

    // Declared first, so the engine exists before the constructor body creates objects in its
    // world and outlives the other members.
    engine::Engine m_Engine{engine::EngineSettings{.headless = true, .seed = 1}};
    TestHorseman* m_Leader = nullptr;
    FakeMover* m_LeaderAgent = nullptr;
    std::vector<EnemyInfantry*> m_Group;
    CampLeaderFollow m_Task;
};

TEST_F(LeaderFollow, ALoneSoldierGoesToThePointBehindTheMovingLeader) {
    FakeMover* agent = AddSoldier({5.0f, 0.0f, 5.0f});
    // The leader stands at the origin, so the expected point is the offset itself: travel along +z
    // puts it 2 units along -z. A lone soldier has no neighbour to push it off that point.
    m_LeaderAgent->m_Velocity = {0.0f, 0.0f, 4.0f};
    Tick();
    ExpectNear(agent->m_Destination, {0.0f, 0.0f, -2.0f}, "behind the leader, against its travel");
    EXPECT_FALSE(agent->m_Stopped) << "starting the group releases every agent";
    EXPECT_EQ(agent->m_Speed, 10.0f);

    m_LeaderAgent->m_Velocity = glm::vec3(0.0f);
    Tick();
    ExpectNear(agent->m_Destination, glm::vec3(0.0f), "a leader standing still is its own behind point");
}

TEST_F(LeaderFollow, NeighboursPushApartUnlessTheyStandOnTheSameSpot) {
    FakeMover* left = AddSoldier({-1.0f, 0.0f, -6.0f});
    FakeMover* right = AddSoldier({0.0f, 0.0f, -6.0f});
    FakeMover* far = AddSoldier({30.0f, 0.0f, 0.0f});
    // The leader stands still, so its behind point is the origin and a destination shows the push
    // alone. The first two are 1 unit apart and go 2 units along x in opposite directions; the
    // third is at least 30 units from both.
    Tick();
    ExpectNear(left->m_Destination, {-2.0f, 0.0f, 0.0f}, "pushed away from its one neighbour");
    ExpectNear(right->m_Destination, {2.0f, 0.0f, 0.0f}, "and the neighbour the other way");
    ExpectNear(far->m_Destination, glm::vec3(0.0f), "beyond the neighbour radius nobody counts");

    // Empties the group but not the world: the earlier soldiers still exist, yet the task no
    // longer steers them.
    m_Group.clear();
    FakeMover* first = AddSoldier({3.0f, 0.0f, -6.0f});
    FakeMover* second = AddSoldier({3.0f, 0.0f, -6.0f});
    Tick();
    // Two equal positions give no direction to push in. A NaN from normalising the zero offset
    // would fail here too, as no comparison with NaN holds.
    ExpectNear(first->m_Destination, glm::vec3(0.0f), "a zero offset gives no push");
    ExpectNear(second->m_Destination, glm::vec3(0.0f), "for either of the two");
}

TEST_F(LeaderFollow, ASoldierRightInFrontOfTheLeaderStepsAside) {
    // distance ahead of the leader, facing, where the soldier is sent
    const struct {
        float distance;
        glm::quat rotation;
        glm::vec3 destination;
    } cases[] = {
        {1.5f, FacingBack, {0.0f, 0.0f, 3.5f}},  // head-on and close: 2 units further along the line
        {2.0f, FacingBack, {0.0f, 0.0f, 0.0f}},  // exactly at the ahead distance: back behind the leader
        {1.5f, Identity, {0.0f, 0.0f, 0.0f}},    // close but facing the same way: behind the leader
    };
    for (const auto& c : cases) {
        m_Group.clear();
        FakeMover* agent = AddSoldier({0.0f, 0.0f, c.distance}, c.rotation);
        // The leader is at rest, so the origin means "behind the leader". In the first case the
        // soldier at 1.5 is sent 2 units on, to 3.5; at 2.0 the distance test no longer applies,
        // and with equal facing the direction test does not.
        Tick();
        ExpectNear(agent->m_Destination, c.destination, "soldier ahead of the leader");
    }
}

TEST_F(LeaderFollow, FacingExactlyAtTheLimitDoesNotCount) {
    // Turn the soldier until its forward vector and the leader's meet at a dot product of exactly
    // -0.5 in float arithmetic (120 degrees, nudged by a few ulps where rounding needs it).
    AddSoldier({0.0f, 0.0f, 1.0f});
    engine::Transform* soldier = m_Group.front()->GetTransform();
    float angle = glm::radians(120.0f);
    for (int attempt = 0; attempt < 64; ++attempt) {
        soldier->SetRotation(glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)));
        const float dot = glm::dot(m_Leader->GetTransform()->Forward(), soldier->Forward());
        if (dot == -0.5f) {
            break;
        }
        // A dot product above -0.5 means the turn is still too small, so the angle goes up by one
        // float step towards 4; otherwise it goes down towards 0. Both bounds lie well outside 120
        // degrees, about 2.094 radians.
        angle = std::nextafter(angle, dot > -0.5f ? 4.0f : 0.0f);
    }
    // Needed because the loop may also end after 64 attempts without an exact hit, and the check
    // below would then not be about the limit.
    ASSERT_EQ(glm::dot(m_Leader->GetTransform()->Forward(), soldier->Forward()), -0.5f);
    m_Task.StartFollowing(m_Leader, &m_Group);
    EXPECT_FALSE(m_Task.LeaderLookingAtAgent(0));
    // The cosine of 121 degrees is about -0.515, just past the limit.
    soldier->SetRotation(glm::angleAxis(glm::radians(121.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(m_Task.LeaderLookingAtAgent(0));
}

TEST_F(LeaderFollow, AnUnchangedDestinationIsNotSentAgain) {
    FakeMover* agent = AddSoldier({5.0f, 0.0f, 5.0f});
    m_LeaderAgent->m_Velocity = {0.0f, 0.0f, 4.0f};
    Tick();
    // Called without Tick, which would start the following again and hide whether the last
    // destination was remembered.
    m_Task.AssignDestinations();
    EXPECT_EQ(agent->m_DestinationsSent, 1);
    // Turning the travel from +z to +x moves the behind point from (0, 0, -2) to (-2, 0, 0), so a
    // second send is due.
    m_LeaderAgent->m_Velocity = {4.0f, 0.0f, 0.0f};
    m_Task.AssignDestinations();
    EXPECT_EQ(agent->m_DestinationsSent, 2) << "a new behind point is sent";
}

}  // namespace
