#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "tests/engine/navigation/NavTestArena.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using engine::NavAgentId;
using engine::NavAgentSettings;
using engine::NavCrowd;
using navtest::Step;

namespace {

float Degrees(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

glm::vec3 Forward(const glm::quat& rotation) {
    return rotation * glm::vec3(0.0f, 0.0f, 1.0f);
}

class ArenaCrowd : public testing::Test {
protected:
    // Steps the crowd until `done` holds or `seconds` of game time pass, checking after every step that
    // each listed agent stays on the mesh and off the box; returns the time taken, or infinity.
    template <class Done>
    float Run(float seconds, const std::vector<NavAgentId>& watched, Done done) {
        for (int step = 1; step <= static_cast<int>(seconds / Step); ++step) {
            m_Crowd.Update(Step);
            for (const NavAgentId id : watched) {
                const glm::vec3 position = m_Crowd.GetPosition(id);
                if (!m_Mesh->IsOnMesh(position) || navtest::DistanceToBox(position) <= 0.0f) {
                    ADD_FAILURE() << "agent " << id.Index << " left the mesh at step " << step << ": ("
                                  << position.x << ", " << position.y << ", " << position.z << ")";
                    return std::numeric_limits<float>::infinity();
                }
            }
            if (done()) {
                return step * Step;
            }
        }
        return std::numeric_limits<float>::infinity();
    }

    std::unique_ptr<engine::NavMesh> m_Mesh = navtest::BuildArena();
    NavCrowd m_Crowd{*m_Mesh};
};

}  // namespace

TEST_F(ArenaCrowd, ReachesTheFarSideAroundTheBoxInTheTimeItsSpeedAllows) {
    NavAgentSettings settings;
    settings.Speed = 3.5f;
    const glm::vec3 start(-10.0f, 0.0f, 0.0f);
    const glm::vec3 goal(10.0f, 0.0f, 0.0f);
    const NavAgentId agent = m_Crowd.AddAgent(settings, start);
    ASSERT_TRUE(m_Crowd.IsValid(agent));
    ASSERT_TRUE(m_Crowd.SetDestination(agent, goal));
    const float pathLength = [&] {
        const engine::NavPath path = m_Mesh->FindPath(start, goal);
        float length = 0.0f;
        for (std::size_t i = 1; i < path.Points.size(); ++i) {
            length += glm::distance(path.Points[i - 1], path.Points[i]);
        }
        return length;
    }();

    float fastest = 0.0f;
    const float taken = Run(20.0f, {agent}, [&] {
        fastest = std::max(fastest, glm::length(m_Crowd.GetVelocity(agent)));
        return m_Crowd.HasArrived(agent);
    });
    // Cruising takes length / speed; speeding up and braking at 8 units/s^2 add under half a second each.
    EXPECT_GE(taken, pathLength / settings.Speed);
    EXPECT_LE(taken, pathLength / settings.Speed + 1.0f);
    EXPECT_LE(fastest, settings.Speed * 1.001f);
    EXPECT_LT(navtest::HorizontalDistance(m_Crowd.GetPosition(agent), goal), 0.05f);
    EXPECT_TRUE(m_Crowd.HasPath(agent));
    EXPECT_LT(m_Crowd.RemainingDistance(agent), 0.05f);

    // At rest on the goal it stays there.
    const glm::vec3 arrived = m_Crowd.GetPosition(agent);
    Run(1.0f, {agent}, [] { return false; });
    EXPECT_LT(glm::distance(m_Crowd.GetPosition(agent), arrived), 0.01f);
}

TEST_F(ArenaCrowd, RemainingDistanceFollowsThePathNotTheStraightLine) {
    const NavAgentId agent = m_Crowd.AddAgent({}, {-10.0f, 0.0f, 0.0f});
    ASSERT_TRUE(m_Crowd.SetDestination(agent, {10.0f, 0.0f, 0.0f}));
    // No path is known until the crowd has planned one.
    EXPECT_FALSE(m_Crowd.HasPath(agent));
    EXPECT_EQ(m_Crowd.RemainingDistance(agent), std::numeric_limits<float>::infinity());
    m_Crowd.Update(Step);
    EXPECT_TRUE(m_Crowd.HasPath(agent));
    EXPECT_GT(m_Crowd.RemainingDistance(agent), 20.2f);
    EXPECT_FALSE(m_Crowd.HasArrived(agent));
}

TEST_F(ArenaCrowd, DestinationAtItsFeetOrWithinStoppingDistanceIsReachedAtOnce) {
    NavAgentSettings settings;
    const NavAgentId still = m_Crowd.AddAgent(settings, {-10.0f, 0.0f, 10.0f});
    settings.StoppingDistance = 5.0f;
    const NavAgentId close = m_Crowd.AddAgent(settings, {10.0f, 0.0f, 10.0f});
    ASSERT_TRUE(m_Crowd.SetDestination(still, m_Crowd.GetPosition(still)));
    ASSERT_TRUE(m_Crowd.SetDestination(close, {10.0f, 0.0f, 14.0f}));
    const glm::vec3 stillAt = m_Crowd.GetPosition(still);
    const glm::vec3 closeAt = m_Crowd.GetPosition(close);
    m_Crowd.Update(Step);
    EXPECT_TRUE(m_Crowd.HasArrived(still));
    EXPECT_TRUE(m_Crowd.HasArrived(close));
    Run(1.0f, {still, close}, [] { return false; });
    EXPECT_LT(glm::distance(m_Crowd.GetPosition(still), stillAt), 0.01f);
    EXPECT_LT(glm::distance(m_Crowd.GetPosition(close), closeAt), 0.01f);
}

TEST_F(ArenaCrowd, StoppingDistanceAndBrakingDecideWhereItComesToRest) {
    // Columns: stopping distance, auto braking, nearest and farthest resting distance from the goal.
    const struct {
        float stoppingDistance;
        bool autoBraking;
        float nearest;
        float farthest;
    } cases[] = {
        {0.0f, true, 0.0f, 0.05f},  // brakes onto the point
        {3.0f, true, 2.9f, 3.05f},  // halts short, at the stopping distance
        // Without braking it runs at full speed to the point, then slows at its acceleration and overruns
        // by up to speed^2 / (2 acceleration) = 0.77.
        {0.0f, false, 0.0f, 0.8f},
    };
    for (const auto& c : cases) {
        NavCrowd crowd(*m_Mesh);
        NavAgentSettings settings;
        settings.StoppingDistance = c.stoppingDistance;
        settings.AutoBraking = c.autoBraking;
        const glm::vec3 goal(10.0f, 0.0f, 10.0f);
        const NavAgentId agent = crowd.AddAgent(settings, {-10.0f, 0.0f, 10.0f});
        ASSERT_TRUE(crowd.SetDestination(agent, goal));
        int steps = 0;
        for (; steps < 1200 && !crowd.HasArrived(agent); ++steps) {
            crowd.Update(Step);
        }
        EXPECT_TRUE(crowd.HasArrived(agent)) << c.stoppingDistance << " " << c.autoBraking;
        // Let it settle.
        for (int i = 0; i < 60; ++i) {
            crowd.Update(Step);
        }
        const float distance = navtest::HorizontalDistance(crowd.GetPosition(agent), goal);
        EXPECT_GE(distance, c.nearest) << c.stoppingDistance << " " << c.autoBraking;
        EXPECT_LE(distance, c.farthest) << c.stoppingDistance << " " << c.autoBraking;
        EXPECT_LT(glm::length(crowd.GetVelocity(agent)), 0.01f);
    }
}

TEST_F(ArenaCrowd, StoppedAgentHoldsItsPlaceEvenWhenPushedAndKeepsItsDestination) {
    const glm::vec3 goal(10.0f, 0.0f, 10.0f);
    const NavAgentId agent = m_Crowd.AddAgent({}, {-10.0f, 0.0f, 10.0f});
    ASSERT_TRUE(m_Crowd.SetDestination(agent, goal));
    Run(1.0f, {agent}, [] { return false; });
    ASSERT_GT(glm::length(m_Crowd.GetVelocity(agent)), 1.0f);

    ASSERT_TRUE(m_Crowd.SetStopped(agent, true));
    EXPECT_TRUE(m_Crowd.IsStopped(agent));
    const glm::vec3 held = m_Crowd.GetPosition(agent);
    // Another agent is dropped half on top of it, so that the crowd shoves the two apart, and is then
    // sent on past it.
    const NavAgentId other = m_Crowd.AddAgent({}, held + glm::vec3(-0.4f, 0.0f, 0.2f));
    ASSERT_TRUE(m_Crowd.SetDestination(other, held + glm::vec3(4.0f, 0.0f, 0.0f)));
    Run(4.0f, {agent, other}, [&] {
        EXPECT_EQ(m_Crowd.GetPosition(agent), held);
        EXPECT_EQ(m_Crowd.GetVelocity(agent), glm::vec3(0.0f));
        return false;
    });
    EXPECT_TRUE(m_Crowd.HasArrived(other)) << "the other agent went round it";
    ASSERT_TRUE(m_Crowd.GetDestination(agent).has_value());
    EXPECT_LT(glm::distance(*m_Crowd.GetDestination(agent), goal), navtest::HeightTolerance);

    ASSERT_TRUE(m_Crowd.SetStopped(agent, false));
    m_Crowd.Update(Step);
    EXPECT_LT(glm::distance(m_Crowd.GetPosition(agent), held), NavAgentSettings{}.Speed * Step)
        << "released, it sets off from where it was held";
    EXPECT_LT(Run(10.0f, {agent}, [&] { return m_Crowd.HasArrived(agent); }), 10.0f);
    EXPECT_LT(navtest::HorizontalDistance(m_Crowd.GetPosition(agent), goal), 0.05f);
}

TEST_F(ArenaCrowd, AngularSpeedLimitsEachTurnAndTheFacingCatchesUp) {
    // Columns: angular speed in degrees per second, step length in seconds.
    const struct {
        float angularSpeed;
        float step;
    } cases[] = {
        {120.0f, 1.0f / 60.0f},  // the game's soldiers
        {45.0f, 1.0f / 30.0f},   // slow turner on long steps: the limit scales with the step
        {720.0f, 1.0f / 60.0f},  // fast turner: faces its heading within a quarter second
    };
    for (const auto& c : cases) {
        NavCrowd crowd(*m_Mesh);
        NavAgentSettings settings;
        settings.AngularSpeed = c.angularSpeed;
        const NavAgentId agent = crowd.AddAgent(settings, {-15.0f, 0.0f, 15.0f});
        EXPECT_EQ(crowd.GetRotation(agent), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << "starts facing +Z";
        // Straight behind it, so it has to turn half a circle.
        ASSERT_TRUE(crowd.SetDestination(agent, {-15.0f, 0.0f, -15.0f}));
        const float turnTime = 180.0f / c.angularSpeed;
        bool caughtUp = false;
        for (float time = c.step; time < turnTime + 1.0f; time += c.step) {
            const glm::quat before = crowd.GetRotation(agent);
            crowd.Update(c.step);
            const glm::quat after = crowd.GetRotation(agent);
            ASSERT_LE(Degrees(before, after), c.angularSpeed * c.step + 0.01f) << c.angularSpeed;
            const glm::vec3 velocity = crowd.GetVelocity(agent);
            if (time > turnTime + 0.5f && glm::length(velocity) > 1.0f) {
                caughtUp = glm::dot(Forward(after), glm::normalize(velocity)) > 0.99f;
            }
        }
        EXPECT_TRUE(caughtUp) << c.angularSpeed;
    }
}

TEST_F(ArenaCrowd, DisabledAgentLeavesTheCrowdAndComesBackWithItsSettings) {
    const NavAgentId agent = m_Crowd.AddAgent({}, {-10.0f, 0.0f, 10.0f});
    ASSERT_TRUE(m_Crowd.SetSpeed(agent, 5.0f));
    ASSERT_TRUE(m_Crowd.SetDestination(agent, {10.0f, 0.0f, 10.0f}));
    Run(1.0f, {agent}, [] { return false; });

    ASSERT_TRUE(m_Crowd.SetAgentEnabled(agent, false));
    EXPECT_TRUE(m_Crowd.IsValid(agent));
    EXPECT_FALSE(m_Crowd.IsAgentEnabled(agent));
    const glm::vec3 left = m_Crowd.GetPosition(agent);
    Run(1.0f, {}, [] { return false; });
    EXPECT_EQ(m_Crowd.GetPosition(agent), left);
    EXPECT_EQ(m_Crowd.GetVelocity(agent), glm::vec3(0.0f));
    EXPECT_FALSE(m_Crowd.GetDestination(agent).has_value());
    EXPECT_FALSE(m_Crowd.SetDestination(agent, {10.0f, 0.0f, 10.0f})) << "a disabled agent cannot be sent";

    // Another agent walks through where it was: nothing is there to avoid.
    const NavAgentId walker = m_Crowd.AddAgent({}, left + glm::vec3(-2.0f, 0.0f, 0.0f));
    ASSERT_TRUE(m_Crowd.SetDestination(walker, left + glm::vec3(2.0f, 0.0f, 0.0f)));
    Run(3.0f, {walker}, [&] { return m_Crowd.HasArrived(walker); });
    EXPECT_LT(std::abs(m_Crowd.GetPosition(walker).z - left.z), 0.05f) << "walked straight through";
    ASSERT_TRUE(m_Crowd.RemoveAgent(walker));

    // Enabled again somewhere else, on the mesh point nearest to the request.
    ASSERT_TRUE(m_Crowd.SetAgentEnabled(agent, true, glm::vec3(10.0f, 0.5f, -10.0f)));
    EXPECT_TRUE(m_Crowd.IsAgentEnabled(agent));
    EXPECT_LT(navtest::HorizontalDistance(m_Crowd.GetPosition(agent), {10.0f, 0.0f, -10.0f}), 0.01f);
    ASSERT_NE(m_Crowd.GetSettings(agent), nullptr);
    EXPECT_EQ(m_Crowd.GetSettings(agent)->Speed, 5.0f);
    ASSERT_TRUE(m_Crowd.SetDestination(agent, {-10.0f, 0.0f, -10.0f}));
    EXPECT_LT(Run(6.0f, {agent}, [&] { return m_Crowd.HasArrived(agent); }), 20.0f / 5.0f + 1.0f);

    // Disabled and enabled with no position, it comes back where it left.
    const glm::vec3 parked = m_Crowd.GetPosition(agent);
    ASSERT_TRUE(m_Crowd.SetAgentEnabled(agent, false));
    ASSERT_TRUE(m_Crowd.SetAgentEnabled(agent, true));
    EXPECT_LT(glm::distance(m_Crowd.GetPosition(agent), parked), 0.01f);
    // Nowhere near the mesh: refused, and it stays as it was.
    EXPECT_FALSE(m_Crowd.SetAgentEnabled(agent, false, glm::vec3(200.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(m_Crowd.IsAgentEnabled(agent));
}

TEST_F(ArenaCrowd, DestinationOffTheMeshSnapsOntoItOrIsRefused) {
    const NavAgentId agent = m_Crowd.AddAgent({}, {-10.0f, 0.0f, -10.0f});
    const glm::vec3 previous(-5.0f, 0.0f, -10.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Columns: requested point, whether it is accepted, what the destination becomes.
    const struct {
        glm::vec3 requested;
        bool accepted;
        glm::vec3 expected;
    } cases[] = {
        {{8.0f, 0.0f, 8.0f}, true, {8.0f, 0.0f, 8.0f}},    // on the mesh: taken as it is
        {{8.0f, 1.5f, 8.0f}, true, {8.0f, 0.0f, 8.0f}},    // above the floor: dropped onto it
        {{22.0f, 0.0f, 5.0f}, true, {19.2f, 0.0f, 5.0f}},  // past the arena edge: pulled to the rim
        {{0.0f, 0.0f, 1.0f}, true, {0.0f, 0.0f, 2.8f}},    // inside the box: pushed out to its rim
        {{100.0f, 0.0f, 100.0f}, false, previous},         // nowhere near: refused, old destination kept
        {{8.0f, 30.0f, 8.0f}, false, previous},            // far above: refused
        {{nan, 0.0f, 0.0f}, false, previous},              // garbage: refused
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_Crowd.SetDestination(agent, previous));
        EXPECT_EQ(m_Crowd.SetDestination(agent, c.requested), c.accepted)
            << c.requested.x << ", " << c.requested.y << ", " << c.requested.z;
        const std::optional<glm::vec3> destination = m_Crowd.GetDestination(agent);
        ASSERT_TRUE(destination.has_value());
        EXPECT_LT(navtest::HorizontalDistance(*destination, c.expected), 0.1f)
            << c.requested.x << ", " << c.requested.y << ", " << c.requested.z;
        EXPECT_NEAR(destination->y, 0.0f, navtest::HeightTolerance);
    }
}

TEST_F(ArenaCrowd, StaleIdsAreIgnoredAndNeverReachTheSlotsNextTenant) {
    const NavAgentId stale = m_Crowd.AddAgent({}, {-10.0f, 0.0f, -10.0f});
    ASSERT_TRUE(m_Crowd.RemoveAgent(stale));
    const NavAgentId tenant = m_Crowd.AddAgent({}, {5.0f, 0.0f, 5.0f});
    ASSERT_EQ(tenant.Index, stale.Index) << "the freed slot is reused";
    ASSERT_NE(tenant, stale);
    EXPECT_EQ(m_Crowd.GetAgentCount(), 1);

    for (const NavAgentId id : {stale, NavAgentId{}, NavAgentId{7, 1}}) {
        EXPECT_FALSE(m_Crowd.IsValid(id));
        EXPECT_FALSE(m_Crowd.RemoveAgent(id));
        EXPECT_FALSE(m_Crowd.SetDestination(id, {8.0f, 0.0f, 8.0f}));
        EXPECT_FALSE(m_Crowd.SetSpeed(id, 9.0f));
        EXPECT_FALSE(m_Crowd.SetAngularSpeed(id, 9.0f));
        EXPECT_FALSE(m_Crowd.SetStopped(id, true));
        EXPECT_FALSE(m_Crowd.SetAgentEnabled(id, false));
        EXPECT_FALSE(m_Crowd.Warp(id, {0.0f, 0.0f, 10.0f}));
        EXPECT_FALSE(m_Crowd.ResetPath(id));
        EXPECT_FALSE(m_Crowd.IsStopped(id));
        EXPECT_FALSE(m_Crowd.HasPath(id));
        EXPECT_FALSE(m_Crowd.GetDestination(id).has_value());
        EXPECT_EQ(m_Crowd.GetSettings(id), nullptr);
        EXPECT_EQ(m_Crowd.GetPosition(id), glm::vec3(0.0f));
        EXPECT_EQ(m_Crowd.GetVelocity(id), glm::vec3(0.0f));
        EXPECT_EQ(m_Crowd.GetRotation(id), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // The tenant saw none of it.
    EXPECT_TRUE(m_Crowd.IsAgentEnabled(tenant));
    EXPECT_FALSE(m_Crowd.IsStopped(tenant));
    EXPECT_FALSE(m_Crowd.GetDestination(tenant).has_value());
    EXPECT_EQ(m_Crowd.GetSettings(tenant)->Speed, NavAgentSettings{}.Speed);
    EXPECT_LT(navtest::HorizontalDistance(m_Crowd.GetPosition(tenant), {5.0f, 0.0f, 5.0f}), 0.01f);
}

TEST_F(ArenaCrowd, AgentCannotBeAddedFarFromTheMesh) {
    EXPECT_EQ(m_Crowd.AddAgent({}, {100.0f, 0.0f, 0.0f}), NavAgentId{});
    EXPECT_EQ(m_Crowd.GetAgentCount(), 0);
    // Near the mesh it is placed on it.
    const NavAgentId agent = m_Crowd.AddAgent({}, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(m_Crowd.IsValid(agent));
    EXPECT_TRUE(m_Mesh->IsOnMesh(m_Crowd.GetPosition(agent)));
}

TEST_F(ArenaCrowd, WarpJumpsAndCarriesOnTowardTheDestination) {
    const glm::vec3 goal(10.0f, 0.0f, 10.0f);
    const NavAgentId agent = m_Crowd.AddAgent({}, {-10.0f, 0.0f, 10.0f});
    ASSERT_TRUE(m_Crowd.SetDestination(agent, goal));
    Run(1.0f, {agent}, [] { return false; });
    ASSERT_TRUE(m_Crowd.Warp(agent, {10.0f, 0.0f, -10.0f}));
    EXPECT_LT(navtest::HorizontalDistance(m_Crowd.GetPosition(agent), {10.0f, 0.0f, -10.0f}), 0.01f);
    EXPECT_EQ(m_Crowd.GetVelocity(agent), glm::vec3(0.0f));
    EXPECT_FALSE(m_Crowd.Warp(agent, {100.0f, 0.0f, 0.0f}));
    EXPECT_LT(navtest::HorizontalDistance(m_Crowd.GetPosition(agent), {10.0f, 0.0f, -10.0f}), 0.01f);
    EXPECT_LT(Run(8.0f, {agent}, [&] { return m_Crowd.HasArrived(agent); }), 8.0f);
    EXPECT_LT(navtest::HorizontalDistance(m_Crowd.GetPosition(agent), goal), 0.05f);
}

TEST_F(ArenaCrowd, GrowingTheCrowdKeepsEveryAgentWhereItWasAndMoving) {
    NavCrowd crowd(*m_Mesh, 2);
    std::vector<NavAgentId> agents;
    for (int i = 0; i < 9; ++i) {
        const float z = -16.0f + 4.0f * static_cast<float>(i);
        agents.push_back(crowd.AddAgent({}, {-15.0f, 0.0f, z}));
        ASSERT_TRUE(crowd.IsValid(agents.back()));
        ASSERT_TRUE(crowd.SetDestination(agents.back(), {15.0f, 0.0f, z}));
        // Move a little, then check the next addition leaves everyone exactly in place.
        for (int step = 0; step < 10; ++step) {
            crowd.Update(Step);
        }
        std::vector<glm::vec3> before;
        for (const NavAgentId id : agents) {
            before.push_back(crowd.GetPosition(id));
        }
        const NavAgentId extra = crowd.AddAgent({}, {15.0f, 0.0f, -18.0f});
        for (std::size_t k = 0; k < agents.size(); ++k) {
            EXPECT_EQ(crowd.GetPosition(agents[k]), before[k]) << "agent " << k << " after adding " << i;
        }
        crowd.RemoveAgent(extra);
    }
    EXPECT_GE(crowd.GetCapacity(), 9);
    // A wider agent than any before makes the crowd rebuild too.
    NavAgentSettings wide;
    wide.Radius = 1.5f;
    agents.push_back(crowd.AddAgent(wide, {0.0f, 0.0f, -18.0f}));
    ASSERT_TRUE(crowd.IsValid(agents.back()));
    ASSERT_TRUE(crowd.SetDestination(agents.back(), {0.0f, 0.0f, 18.0f}));

    for (int step = 0; step < 60 * 15; ++step) {
        crowd.Update(Step);
    }
    for (const NavAgentId id : agents) {
        EXPECT_TRUE(crowd.HasArrived(id)) << "agent " << id.Index;
    }
}

TEST_F(ArenaCrowd, CrowdedAgentsStayOnTheMeshAndTheSameCallsGiveTheSameMotion) {
    // Sixteen agents from the four sides, all sent across through the middle, so that they jostle
    // around the box and each other.
    auto play = [&](NavCrowd& crowd, std::vector<NavAgentId>& agents) {
        for (int i = 0; i < 16; ++i) {
            const float offset = -6.0f + 4.0f * static_cast<float>(i % 4);
            const glm::vec3 sides[] = {
                {-16.0f, 0.0f, offset}, {16.0f, 0.0f, offset}, {offset, 0.0f, -16.0f}, {offset, 0.0f, 16.0f}};
            const glm::vec3 start = sides[i / 4];
            agents.push_back(crowd.AddAgent({}, start));
            crowd.SetDestination(agents.back(), -start);
        }
    };
    std::vector<NavAgentId> agents;
    play(m_Crowd, agents);
    Run(12.0f, agents, [] { return false; });

    NavCrowd again(*m_Mesh);
    std::vector<NavAgentId> replayed;
    play(again, replayed);
    for (int step = 0; step < static_cast<int>(12.0f / Step); ++step) {
        again.Update(Step);
    }
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_EQ(m_Crowd.GetPosition(agents[i]), again.GetPosition(replayed[i])) << "agent " << i;
        EXPECT_EQ(m_Crowd.GetRotation(agents[i]), again.GetRotation(replayed[i])) << "agent " << i;
    }
}

// An agent that has never had anywhere to go stands as an obstacle: one walking through its place goes
// round it, while it stays exactly where it stands; given a destination it sets off like any other.
TEST_F(ArenaCrowd, AnAgentWithNowhereToGoIsAnObstacleThatIsNotPushed) {
    const glm::vec3 standing(0.0f, 0.0f, 10.0f);
    const NavAgentId post = m_Crowd.AddAgent({}, standing);
    const glm::vec3 placed = m_Crowd.GetPosition(post);
    const NavAgentId walker = m_Crowd.AddAgent({}, placed + glm::vec3(-6.0f, 0.0f, 0.1f));
    const glm::vec3 beyond = placed + glm::vec3(6.0f, 0.0f, 0.0f);
    ASSERT_TRUE(m_Crowd.SetDestination(walker, beyond));
    float closest = std::numeric_limits<float>::infinity();
    EXPECT_LT(Run(10.0f, {post, walker},
                  [&] {
                      EXPECT_EQ(m_Crowd.GetPosition(post), placed);
                      closest =
                          std::min(closest, navtest::HorizontalDistance(m_Crowd.GetPosition(walker), placed));
                      return m_Crowd.HasArrived(walker);
                  }),
              10.0f);
    EXPECT_GT(closest, NavAgentSettings{}.Radius) << "it went round, not through";

    ASSERT_TRUE(m_Crowd.SetDestination(post, placed + glm::vec3(0.0f, 0.0f, -6.0f)));
    EXPECT_LT(Run(5.0f, {post}, [&] { return m_Crowd.HasArrived(post); }), 5.0f);
}

// A follower warped a short way every step, across many polygon edges, lands on each
// point asked for and keeps no speed of its own.
TEST_F(ArenaCrowd, ShortWarpsEveryStepLandOnThePointAskedFor) {
    const NavAgentId follower = m_Crowd.AddAgent({}, {-12.0f, 0.0f, -12.0f});
    for (int step = 0; step <= 240; ++step) {
        const float t = static_cast<float>(step) / 240.0f;
        const glm::vec3 wanted(-12.0f + 24.0f * t, 0.0f, -12.0f + 6.0f * std::sin(6.0f * t));
        ASSERT_TRUE(m_Crowd.Warp(follower, wanted)) << "step " << step;
        m_Crowd.Update(Step);
        EXPECT_LT(navtest::HorizontalDistance(m_Crowd.GetPosition(follower), wanted), 1e-3f)
            << "step " << step;
        EXPECT_EQ(m_Crowd.GetVelocity(follower), glm::vec3(0.0f)) << "step " << step;
        EXPECT_TRUE(m_Mesh->IsOnMesh(m_Crowd.GetPosition(follower))) << "step " << step;
    }
}
