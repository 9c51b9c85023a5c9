#include "engine/behavior/IMover.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/components/NavMeshAgent.h"
#include "tests/engine/navigation/NavTestArena.h"
#include "tests/engine/navigation/components/NavArenaScene.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using engine::NavMeshAgent;
using navcomptest::FrameSeconds;
using navtest::HorizontalDistance;

float Degrees(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

float HorizontalSpeed(const glm::vec3& velocity) {
    return std::hypot(velocity.x, velocity.z);
}

class NavMeshAgentTest : public navcomptest::NavArenaScene {
protected:
    NavMeshAgentTest() {
        AddArena();
        Bake();
    }

    bool Arrived(const NavMeshAgent& agent, const glm::vec3& destination) const {
        return !agent.HasPath() && HorizontalDistance(agent.Position(), destination) < 0.1f;
    }
};

TEST_F(NavMeshAgentTest, WalksAroundTheRockWithTheTransformFollowingAndFacingItsVelocity) {
    NavMeshAgent* agent = AddAgent("Rider", {-10.0f, 0.0f, 0.0f});
    engine::Transform* transform = agent->GetTransform();
    const glm::vec3 destination(10.0f, 0.0f, 0.0f);
    ASSERT_TRUE(agent->SetDestination(destination));

    const float maxTurnPerFrame = agent->GetAngularSpeed() * FrameSeconds;
    glm::quat previousFacing = transform->GetRotation();
    float facingAfterQuarterSecond = -1.0f;
    float worstLagWhileCruising = 0.0f;
    int frame = 0;
    const bool arrived = RunUntil(15.0f, [&] {
        ++frame;
        const engine::NavCrowd& crowd = *m_System.GetCrowd();
        // The transform is where the crowd put the agent, facing as the crowd turned it.
        EXPECT_EQ(transform->GetPosition(), crowd.GetPosition(agent->GetAgentId())) << "frame " << frame;
        EXPECT_LT(Degrees(transform->GetRotation(), crowd.GetRotation(agent->GetAgentId())), 0.1f);
        EXPECT_GT(navtest::DistanceToBox(transform->GetPosition()), 0.0f) << "frame " << frame;

        const glm::quat facing = transform->GetRotation();
        EXPECT_LE(Degrees(previousFacing, facing), maxTurnPerFrame + 0.1f) << "frame " << frame;
        previousFacing = facing;
        if (frame == 15) {
            facingAfterQuarterSecond = Degrees(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), facing);
        }
        const glm::vec3 velocity = agent->Velocity();
        if (frame > 60 && HorizontalSpeed(velocity) > 0.5f * agent->GetSpeed()) {
            const glm::vec3 forward = transform->Forward();
            worstLagWhileCruising =
                std::max(worstLagWhileCruising, engine::math::Angle(glm::vec3(forward.x, 0.0f, forward.z),
                                                                    glm::vec3(velocity.x, 0.0f, velocity.z)));
        }
        return Arrived(*agent, destination);
    });
    ASSERT_TRUE(arrived) << "stuck at " << transform->GetPosition().x << ", " << transform->GetPosition().z;

    // It started facing +Z with the goal off to its side: the first quarter second is spent turning at
    // full angular speed, no faster.
    EXPECT_NEAR(facingAfterQuarterSecond, 15.0f * maxTurnPerFrame, maxTurnPerFrame);
    // Once turned, it looks where it goes, give or take the bends around the rock.
    EXPECT_LT(worstLagWhileCruising, 10.0f);
    EXPECT_NEAR(transform->GetPosition().y, 0.0f, navtest::HeightTolerance);

    const glm::vec3 restingAt = transform->GetPosition();
    RunFor(1.0f);
    EXPECT_EQ(transform->GetPosition(), restingAt);
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
}

TEST_F(NavMeshAgentTest, StoppedAgentsStayAndCarryOnWhenReleased) {
    struct Case {
        const char* name;
        float walkBeforeStop;  // seconds walked before the stop: 0 stops it before it sets off
    };
    const Case cases[] = {
        {"stopped before setting off", 0.0f},  // the destination is taken but never walked
        {"stopped mid-walk", 1.0f},            // it halts at once, not after braking
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent* agent = AddAgent(c.name, {-10.0f, 0.0f, -10.0f});
        const glm::vec3 destination(10.0f, 0.0f, -10.0f);
        ASSERT_TRUE(agent->SetDestination(destination));
        RunFor(c.walkBeforeStop);
        agent->SetStopped(true);
        const glm::vec3 stoppedAt = agent->Position();

        RunFor(2.0f);
        EXPECT_EQ(agent->Position(), stoppedAt);
        EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
        EXPECT_TRUE(agent->HasPath());
        EXPECT_EQ(agent->GetDestination(), destination);

        agent->SetStopped(false);
        EXPECT_TRUE(RunUntil(10.0f, [&] { return Arrived(*agent, destination); }));
        m_Engine.GetWorld().DestroyImmediate(agent->GetGameObject());
    }
}

TEST_F(NavMeshAgentTest, SwitchedOffAgentsLeaveTheCrowdWhereTheyAreAndRejoinAtTheirTransform) {
    struct Case {
        const char* name;
        std::function<void(NavMeshAgent&, bool on)> turn;  // switches the agent off or back on
    };
    const Case cases[] = {
        // the component's own flag
        {"component", [](NavMeshAgent& agent, bool on) { agent.SetEnabled(on); }},
        // the object's active flag, as the entity manager hides and shows pooled enemies
        {"object", [](NavMeshAgent& agent, bool on) { agent.GetGameObject()->SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent* agent = AddAgent(c.name, {-10.0f, 0.0f, -10.0f});
        engine::Transform* transform = agent->GetTransform();
        ASSERT_TRUE(agent->SetDestination({10.0f, 0.0f, -10.0f}));
        RunFor(1.0f);

        c.turn(*agent, false);
        EXPECT_FALSE(agent->IsOnNavMesh());
        EXPECT_EQ(CrowdSize(), 0);
        EXPECT_EQ(m_System.GetAgentCount(), 0);
        const glm::vec3 leftAt = transform->GetPosition();
        RunFor(1.0f);
        EXPECT_EQ(transform->GetPosition(), leftAt);
        EXPECT_FALSE(agent->HasPath());

        transform->SetPosition({5.0f, 0.0f, 5.0f});
        c.turn(*agent, true);
        ASSERT_TRUE(agent->IsOnNavMesh());
        EXPECT_EQ(CrowdSize(), 1);
        EXPECT_LT(
            HorizontalDistance(m_System.GetCrowd()->GetPosition(agent->GetAgentId()), {5.0f, 0.0f, 5.0f}),
            0.01f);
        // The old destination went with the crowd place: it stands where it was put.
        EXPECT_FALSE(agent->HasPath());
        EXPECT_EQ(agent->GetDestination(), agent->Position());
        RunFor(1.0f);
        EXPECT_LT(HorizontalDistance(transform->GetPosition(), {5.0f, 0.0f, 5.0f}), 0.01f);
        m_Engine.GetWorld().DestroyImmediate(agent->GetGameObject());
    }
}

TEST_F(NavMeshAgentTest, DisabledAgentsRefuseDestinationsAndWarps) {
    NavMeshAgent* agent = AddAgent("Rider", {-10.0f, 0.0f, -10.0f});
    const glm::vec3 start = agent->Position();
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->SetDestination({10.0f, 0.0f, -10.0f}));
    EXPECT_FALSE(agent->Warp({5.0f, 0.0f, 5.0f}));
    EXPECT_EQ(agent->Position(), start);
}

TEST_F(NavMeshAgentTest, DestroyedAgentsLeaveTheCrowd) {
    struct Case {
        const char* name;
        std::function<void(engine::World&, NavMeshAgent&)> destroy;
    };
    const Case cases[] = {
        // deferred to the end of the frame, as gameplay code does
        {"object at frame end",
         [](engine::World& world, NavMeshAgent& agent) { world.Destroy(agent.GetGameObject()); }},
        {"object at once",
         [](engine::World& world, NavMeshAgent& agent) { world.DestroyImmediate(agent.GetGameObject()); }},
        // the object lives on without its agent
        {"component only", [](engine::World& world, NavMeshAgent& agent) { world.DestroyComponent(&agent); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent* doomed = AddAgent("Doomed", {-10.0f, 0.0f, 10.0f});
        NavMeshAgent* survivor = AddAgent("Survivor", {-10.0f, 0.0f, -10.0f});
        const glm::vec3 destination(10.0f, 0.0f, -10.0f);
        ASSERT_TRUE(doomed->SetDestination({10.0f, 0.0f, 10.0f}));
        ASSERT_TRUE(survivor->SetDestination(destination));
        RunFor(0.5f);

        c.destroy(m_Engine.GetWorld(), *doomed);
        RunFor(FrameSeconds);
        EXPECT_EQ(CrowdSize(), 1);
        EXPECT_EQ(m_System.GetAgentCount(), 1);
        EXPECT_TRUE(RunUntil(10.0f, [&] { return Arrived(*survivor, destination); }));
        m_Engine.GetWorld().DestroyImmediate(survivor->GetGameObject());
        m_Engine.GetWorld().EndFrame();
    }
}

TEST_F(NavMeshAgentTest, TransformMovesAndTurnsFromCodeReachTheAgent) {
    NavMeshAgent* agent = AddAgent("Rider", {-10.0f, 0.0f, -10.0f});
    engine::Transform* transform = agent->GetTransform();
    const glm::vec3 destination(10.0f, 0.0f, 10.0f);
    ASSERT_TRUE(agent->SetDestination(destination));
    RunFor(0.5f);

    // A move is a warp: it goes on from the new spot, still heading for its destination.
    transform->SetPosition({12.0f, 0.0f, -12.0f});
    RunFor(FrameSeconds);
    EXPECT_LT(HorizontalDistance(transform->GetPosition(), {12.0f, 0.0f, -12.0f}), 0.2f);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_TRUE(RunUntil(10.0f, [&] { return Arrived(*agent, destination); }));

    // A turn at rest becomes its facing instead of being undone by the next frame.
    const glm::quat turned = engine::math::Euler(0.0f, 90.0f, 0.0f);
    transform->SetRotation(turned);
    RunFor(0.5f);
    EXPECT_LT(Degrees(transform->GetRotation(), turned), 0.1f);
    EXPECT_LT(Degrees(m_System.GetCrowd()->GetRotation(agent->GetAgentId()), turned), 0.1f);

    // Off the mesh there is nowhere to warp to: it stays on the mesh and the transform comes back.
    const glm::vec3 onMesh = transform->GetPosition();
    transform->SetPosition({100.0f, 0.0f, 100.0f});
    RunFor(FrameSeconds);
    EXPECT_EQ(transform->GetPosition(), onMesh);
}

TEST_F(NavMeshAgentTest, WarpMovesAtOnceOrNotAtAll) {
    NavMeshAgent* agent = AddAgent("Rider", {-10.0f, 0.0f, -10.0f});
    const glm::vec3 start = agent->Position();
    EXPECT_FALSE(agent->Warp({100.0f, 0.0f, 100.0f}));
    EXPECT_EQ(agent->Position(), start);

    ASSERT_TRUE(agent->Warp({5.0f, 0.7f, 5.0f}));
    // Onto the mesh surface, without waiting for a frame.
    EXPECT_LT(HorizontalDistance(agent->Position(), {5.0f, 0.0f, 5.0f}), 0.01f);
    EXPECT_NEAR(agent->Position().y, 0.0f, navtest::HeightTolerance);
}

TEST_F(NavMeshAgentTest, KeepsTheMoverContract) {
    NavMeshAgent* agent = AddAgent("Soldier", {-10.0f, 0.0f, -10.0f});
    engine::bt::IMover& mover = *agent;
    const engine::NavCrowd& crowd = *m_System.GetCrowd();

    // Before any destination: it is where it stands, going nowhere.
    EXPECT_EQ(mover.Position(), agent->GetTransform()->GetPosition());
    EXPECT_EQ(mover.GetDestination(), mover.Position());
    EXPECT_FALSE(mover.HasPath());
    EXPECT_EQ(mover.RemainingDistance(), 0.0f);
    EXPECT_EQ(mover.Velocity(), glm::vec3(0.0f));

    // A refused destination changes nothing.
    EXPECT_FALSE(mover.SetDestination({200.0f, 0.0f, 200.0f}));
    EXPECT_EQ(mover.GetDestination(), mover.Position());
    EXPECT_FALSE(mover.HasPath());

    mover.SetSpeed(6.0f);
    mover.SetAngularSpeed(90.0f);
    EXPECT_EQ(crowd.GetSettings(agent->GetAgentId())->Speed, 6.0f);
    EXPECT_EQ(crowd.GetSettings(agent->GetAgentId())->AngularSpeed, 90.0f);

    // Accepted: the destination reads back as given (so that callers can tell it is already set), and
    // the pending path already counts, measured straight.
    const glm::vec3 destination(8.0f, 0.5f, -8.0f);
    ASSERT_TRUE(mover.SetDestination(destination));
    EXPECT_EQ(mover.GetDestination(), destination);
    EXPECT_TRUE(mover.HasPath());
    EXPECT_NEAR(mover.RemainingDistance(), 18.0f, 0.2f);

    RunFor(0.5f);
    EXPECT_GT(HorizontalSpeed(mover.Velocity()), 0.0f);
    EXPECT_TRUE(mover.HasPath());
    EXPECT_LT(mover.RemainingDistance(), 18.0f);

    const bool arrived = RunUntil(10.0f, [&] { return !mover.HasPath(); });
    ASSERT_TRUE(arrived);
    EXPECT_LT(HorizontalDistance(mover.Position(), destination), 0.1f);
    EXPECT_LT(mover.RemainingDistance(), 0.1f);
    EXPECT_EQ(mover.GetDestination(), destination);
    EXPECT_EQ(mover.Position(), agent->GetTransform()->GetPosition());
}

}  // namespace
