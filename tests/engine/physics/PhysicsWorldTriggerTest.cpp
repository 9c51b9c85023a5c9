#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestShapes.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

using engine::BodyId;
using engine::ColliderId;
using engine::PhysicsWorld;
using engine::RigidBodySettings;
using engine::TriggerEvent;
using engine::TriggerEventType;
using tervane::test::At;
using tervane::test::BoxCollider;
using tervane::test::SphereCollider;

namespace {

constexpr float Dt = PhysicsWorld::FixedTimeStep;
constexpr uint64_t TriggerUser = 100;
constexpr uint64_t MoverUser = 200;

RigidBodySettings Kinematic() {
    RigidBodySettings settings;
    settings.IsKinematic = true;
    return settings;
}

// "E" for an enter, "X" for an exit, one letter per event.
std::string Kinds(const std::vector<TriggerEvent>& events) {
    std::string kinds;
    for (const TriggerEvent& event : events) {
        kinds += event.Type == TriggerEventType::Enter ? "E" : "X";
    }
    return kinds;
}

/// A static trigger box (2 m) at the origin and a kinematic ball that the tests move around.
class PhysicsTriggerScene : public ::testing::Test {
protected:
    void SetUp() override {
        trigger =
            world.AddCollider({}, BoxCollider({2.0f, 2.0f, 2.0f}, TriggerUser, true), At({0.0f, 0.0f, 0.0f}));
        mover = world.CreateBody(Kinematic(), At({-10.0f, 0.0f, 0.0f}));
        moverCollider = world.AddCollider(mover, SphereCollider(0.5f, MoverUser));
    }

    std::string StepAt(float x) {
        world.SetPose(mover, At({x, 0.0f, 0.0f}));
        world.Step(Dt);
        return Kinds(world.ConsumeTriggerEvents());
    }

    PhysicsWorld world;
    ColliderId trigger;
    BodyId mover;
    ColliderId moverCollider;
};

}  // namespace

TEST_F(PhysicsTriggerScene, EnterOnceWhileInsideExitOnLeavingEnterAgainOnReturn) {
    struct Case {
        float x;
        const char* expected;
    };
    // columns: ball position along X for one step, events reported after it
    const Case sequence[] = {
        {-5.0f, ""},  // far away
        {0.0f, "E"},  // enters
        {0.3f, ""},   // still inside: nothing more
        {-0.3f, ""},  // still inside
        {5.0f, "X"},  // leaves
        {6.0f, ""},   // stays out
        {0.0f, "E"},  // comes back
    };
    for (const Case& c : sequence) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(StepAt(c.x), c.expected);
    }
}

TEST_F(PhysicsTriggerScene, EventsCarryBothSidesWithTheirUserIds) {
    StepAt(0.0f);
    world.SetPose(mover, At({5.0f, 0.0f, 0.0f}));
    world.Step(Dt);
    world.SetPose(mover, At({0.0f, 0.0f, 0.0f}));
    world.Step(Dt);
    // Nothing was consumed in between: the exit and the second enter wait in order.
    const auto events = world.ConsumeTriggerEvents();
    ASSERT_EQ(Kinds(events), "XE");
    for (const TriggerEvent& event : events) {
        EXPECT_EQ(event.Trigger, trigger);
        EXPECT_EQ(event.TriggerUserId, TriggerUser);
        EXPECT_TRUE(event.TriggerBody.IsNull());
        EXPECT_EQ(event.Other, moverCollider);
        EXPECT_EQ(event.OtherUserId, MoverUser);
        EXPECT_EQ(event.OtherBody, mover);
    }
    EXPECT_TRUE(world.ConsumeTriggerEvents().empty());
}

TEST_F(PhysicsTriggerScene, DisabledCollidersAndBodiesReportNothingAndExitWhenDisabledInside) {
    // Disabled before arriving: nothing at all.
    world.SetColliderEnabled(moverCollider, false);
    EXPECT_EQ(StepAt(0.0f), "");
    EXPECT_EQ(StepAt(0.2f), "");

    // Enabled inside: enter on the next step; disabled inside: exit at once.
    world.SetColliderEnabled(moverCollider, true);
    EXPECT_EQ(StepAt(0.0f), "E");
    world.SetColliderEnabled(trigger, false);
    EXPECT_EQ(Kinds(world.ConsumeTriggerEvents()), "X");
    EXPECT_EQ(StepAt(0.0f), "");

    world.SetColliderEnabled(trigger, true);
    EXPECT_EQ(StepAt(0.0f), "E");
    world.SetBodyEnabled(mover, false);
    EXPECT_EQ(Kinds(world.ConsumeTriggerEvents()), "X");
    EXPECT_EQ(StepAt(0.1f), "");
    world.SetBodyEnabled(mover, true);
    EXPECT_EQ(StepAt(0.0f), "E");
}

TEST_F(PhysicsTriggerScene, LayerMatrixSuppressesThePair) {
    world.SetColliderSettings(moverCollider, SphereCollider(0.5f, MoverUser, false, 8));
    world.SetLayerCollision(0, 8, false);
    EXPECT_EQ(StepAt(0.0f), "");
    world.SetLayerCollision(8, 0, true);
    EXPECT_EQ(StepAt(0.0f), "E");
    world.SetLayerCollision(0, 8, false);
    EXPECT_EQ(StepAt(0.0f), "X");
}

TEST_F(PhysicsTriggerScene, RemovingBodiesWhileHandlingTheirEventsIsSafe) {
    const ColliderId second =
        world.AddCollider({}, BoxCollider({2.0f, 2.0f, 2.0f}, TriggerUser + 1, true), At({0.5f, 0.0f, 0.0f}));
    world.SetPose(mover, At({0.2f, 0.0f, 0.0f}));
    world.Step(Dt);
    const auto entered = world.ConsumeTriggerEvents();
    ASSERT_EQ(Kinds(entered), "EE");
    for (const TriggerEvent& event : entered) {
        // The second event names a body the first one already removed.
        world.RemoveBody(event.OtherBody);
        world.RemoveCollider(event.Trigger);
    }
    EXPECT_FALSE(world.IsBodyValid(mover));
    EXPECT_FALSE(world.IsColliderValid(second));

    const auto exited = world.ConsumeTriggerEvents();
    ASSERT_EQ(Kinds(exited), "XX");
    for (const TriggerEvent& event : exited) {
        EXPECT_EQ(event.Other, moverCollider);
        EXPECT_EQ(event.OtherUserId, MoverUser);  // still readable after the removal
    }
    world.Step(Dt);
    EXPECT_TRUE(world.ConsumeTriggerEvents().empty());
}

TEST(PhysicsWorldTrigger, PairNeedsATriggerAndABodyAndNotTheSameBody) {
    enum class Owner { Static, Kinematic, Dynamic };
    struct Case {
        const char* name;
        Owner triggerOwner;
        Owner otherOwner;
        bool otherIsTrigger;
        bool expectEnter;
    };
    // columns: name, what carries the trigger, what carries the other collider, other is a trigger
    // too, enter reported
    const Case cases[] = {
        {"static vs static", Owner::Static, Owner::Static, false, false},       // no body on either side
        {"static vs kinematic", Owner::Static, Owner::Kinematic, false, true},  // the usual sensor
        {"kinematic vs static", Owner::Kinematic, Owner::Static, false,
         true},  // a moving sensor finds scenery
        {"kinematic vs kinematic", Owner::Kinematic, Owner::Kinematic, false, true},
        {"dynamic vs static", Owner::Dynamic, Owner::Static, false, true},
        {"static vs static trigger", Owner::Static, Owner::Static, true, false},
        {"kinematic vs static trigger", Owner::Kinematic, Owner::Static, true, true},  // two triggers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world({.Gravity = {0.0f, 0.0f, 0.0f}});
        auto add = [&world](Owner owner, engine::ColliderSettings settings) {
            if (owner == Owner::Static) {
                return world.AddCollider({}, settings, At({0.0f, 0.0f, 0.0f}));
            }
            RigidBodySettings body;
            body.IsKinematic = owner == Owner::Kinematic;
            return world.AddCollider(world.CreateBody(body, At({0.0f, 0.0f, 0.0f})), settings);
        };
        const ColliderId triggerId = add(c.triggerOwner, BoxCollider({2.0f, 2.0f, 2.0f}, 1, true));
        const ColliderId otherId = add(c.otherOwner, SphereCollider(0.5f, 2, c.otherIsTrigger));
        world.Step(Dt);
        const auto events = world.ConsumeTriggerEvents();
        ASSERT_EQ(Kinds(events), c.expectEnter ? "E" : "");
        if (c.expectEnter) {
            // Of two triggers the older one leads; otherwise the trigger does.
            EXPECT_EQ(events[0].Trigger, triggerId);
            EXPECT_EQ(events[0].Other, otherId);
        }
    }
}

TEST(PhysicsWorldTrigger, CollidersOfOneBodyNeverReportEachOther) {
    PhysicsWorld world;
    const BodyId body = world.CreateBody(Kinematic(), At({0.0f, 0.0f, 0.0f}));
    world.AddCollider(body, BoxCollider({2.0f, 2.0f, 2.0f}, 1, true));
    world.AddCollider(body, SphereCollider(0.5f, 2));
    world.AddCollider(body, SphereCollider(0.5f, 3, true));
    world.Step(Dt);
    EXPECT_TRUE(world.ConsumeTriggerEvents().empty());
}

TEST(PhysicsWorldTrigger, TriggerOnAMovingBodyFollowsIt) {
    // The rider's weapon: a trigger on a dynamic body, carried by its velocity into a target.
    PhysicsWorld world({.Gravity = {0.0f, 0.0f, 0.0f}});
    world.AddCollider(world.CreateBody(Kinematic(), At({5.0f, 0.0f, 0.0f})), SphereCollider(0.5f, 7));
    const BodyId rider = world.CreateBody({}, At({0.0f, 0.0f, 0.0f}));
    world.AddCollider(rider, SphereCollider(0.3f, 1, true), At({0.0f, 0.0f, 0.0f}));
    world.SetVelocity(rider, {10.0f, 0.0f, 0.0f});
    std::vector<TriggerEvent> events;
    for (int i = 0; i < 50 && events.empty(); ++i) {
        world.Step(Dt);
        events = world.ConsumeTriggerEvents();
    }
    ASSERT_EQ(Kinds(events), "E");
    EXPECT_EQ(events[0].OtherUserId, 7u);
    EXPECT_NEAR(world.GetPose(rider).Position.x, 4.2f, 0.25f);
}

TEST(PhysicsWorldTrigger, LayersAndTriggerFlagAlsoGovernContacts) {
    // A ball rests on a ground box; then something changes and it stays or falls through. The
    // broad phase keeps pairs it already has, so a change must reach those too.
    enum class Change { None, LayersApart, GroundBecomesTrigger };
    struct Case {
        const char* name;
        Change change;
        const char* expectedEvents;
        bool expectResting;
    };
    // columns: name, change made while resting, trigger events after the change, ball still resting
    const Case cases[] = {
        {"nothing changes", Change::None, "", true},
        {"layers apart", Change::LayersApart, "", false},
        {"ground turns trigger", Change::GroundBecomesTrigger, "E", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        const ColliderId ground =
            world.AddCollider({}, BoxCollider({10.0f, 1.0f, 10.0f}, 1, false, 3), At({0.0f, -0.5f, 0.0f}));
        const BodyId ball = world.CreateBody({}, At({0.0f, 0.6f, 0.0f}));
        world.AddCollider(ball, SphereCollider(0.5f, 2, false, 4));
        for (int i = 0; i < 50; ++i) {
            world.Step(Dt);
        }
        ASSERT_NEAR(world.GetPose(ball).Position.y, 0.5f, 0.05f);

        if (c.change == Change::LayersApart) {
            world.SetLayerCollision(3, 4, false);
        } else if (c.change == Change::GroundBecomesTrigger) {
            world.SetColliderSettings(ground, BoxCollider({10.0f, 1.0f, 10.0f}, 1, true, 3));
        }
        world.Step(Dt);
        EXPECT_EQ(Kinds(world.ConsumeTriggerEvents()), c.expectedEvents);
        for (int i = 0; i < 50; ++i) {
            world.Step(Dt);
        }
        const float y = world.GetPose(ball).Position.y;
        if (c.expectResting) {
            EXPECT_NEAR(y, 0.5f, 0.05f);
        } else {
            EXPECT_LT(y, -1.0f);
        }
    }
}

TEST(PhysicsWorldTrigger, AMillingCrowdReportsExactlyTheSpheresThatOverlap) {
    // Sixty kinematic spheres wander, and now and then jump, over a small square among four static
    // ones, so that pairs keep forming and breaking. Every third mover is on a layer that ignores
    // itself. After each step the pairs that the events say overlap must be those whose spheres do
    // (ambiguous grazes aside): none missed, none left over, never one entered twice.
    constexpr int Movers = 60;
    constexpr int Statics = 4;
    constexpr int QuietLayer = 8;
    constexpr float Margin = 0.02f;
    PhysicsWorld world({.Gravity = {0.0f, 0.0f, 0.0f}});
    world.SetLayerCollision(QuietLayer, QuietLayer, false);
    uint32_t seed = 12345;
    auto random = [&seed](float low, float high) {
        seed = seed * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    struct Ball {
        BodyId body;  // null: static
        glm::vec3 position;
        float radius;
        int layer;
    };
    std::vector<Ball> balls;  // the user id of a ball's collider is its index
    for (int i = 0; i < Movers + Statics; ++i) {
        const bool moves = i < Movers;
        Ball ball{{},
                  {random(-6.0f, 6.0f), 0.0f, random(-6.0f, 6.0f)},
                  i % 2 == 0 ? 0.5f : 0.8f,
                  moves && i % 3 == 0 ? QuietLayer : 0};
        const engine::ColliderSettings trigger =
            SphereCollider(ball.radius, static_cast<uint64_t>(i), true, ball.layer);
        if (moves) {
            RigidBodySettings settings;
            settings.IsKinematic = true;
            ball.body = world.CreateBody(settings, At(ball.position));
            world.AddCollider(ball.body, trigger);
        } else {
            world.AddCollider({}, trigger, At(ball.position));
        }
        balls.push_back(ball);
    }
    auto key = [](uint64_t a, uint64_t b) { return std::pair(std::min(a, b), std::max(a, b)); };
    std::set<std::pair<uint64_t, uint64_t>> reported;
    for (int step = 0; step < 200; ++step) {
        for (Ball& ball : balls) {
            if (ball.body.IsNull()) {
                continue;
            }
            const bool jumps = random(0.0f, 1.0f) < 0.02f;
            ball.position = jumps ? glm::vec3(random(-6.0f, 6.0f), 0.0f, random(-6.0f, 6.0f))
                                  : ball.position + glm::vec3(random(-0.3f, 0.3f), 0.0f, random(-0.3f, 0.3f));
            world.MovePosition(ball.body, ball.position);
        }
        world.Step(Dt);
        for (const TriggerEvent& event : world.ConsumeTriggerEvents()) {
            const auto pair = key(event.TriggerUserId, event.OtherUserId);
            if (event.Type == TriggerEventType::Enter) {
                ASSERT_TRUE(reported.insert(pair).second) << "entered twice at step " << step;
            } else {
                ASSERT_EQ(reported.erase(pair), 1u) << "exit without enter at step " << step;
            }
        }
        for (size_t a = 0; a < balls.size(); ++a) {
            for (size_t b = a + 1; b < balls.size(); ++b) {
                const bool mayReport = !(balls[a].body.IsNull() && balls[b].body.IsNull()) &&
                                       !(balls[a].layer == QuietLayer && balls[b].layer == QuietLayer);
                const float gap =
                    glm::distance(balls[a].position, balls[b].position) - balls[a].radius - balls[b].radius;
                const bool isReported = reported.contains(key(a, b));
                if (!mayReport || gap > Margin) {
                    ASSERT_FALSE(isReported) << a << " and " << b << " at step " << step;
                } else if (gap < -Margin) {
                    ASSERT_TRUE(isReported) << a << " and " << b << " at step " << step;
                }
            }
        }
    }
}
