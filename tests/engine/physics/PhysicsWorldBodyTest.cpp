#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestShapes.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <vector>

using engine::BodyId;
using engine::ForceMode;
using engine::PhysicsWorld;
using engine::RigidBodySettings;
using tervane::test::At;
using tervane::test::BoxCollider;
using tervane::test::SphereCollider;

namespace {

constexpr float Dt = PhysicsWorld::FixedTimeStep;

void StepTimes(PhysicsWorld& world, int steps) {
    for (int i = 0; i < steps; ++i) {
        world.Step(Dt);
    }
}

}  // namespace

TEST(PhysicsWorldBody, FallsUnderGravityOnlyWhenFreeToFall) {
    // One second of fixed steps. The world integrates velocity then position once per step, so a
    // free fall covers g * dt^2 * N (N + 1) / 2, a little more than g t^2 / 2; substeps would
    // change that figure.
    constexpr int Steps = 50;
    const float freeFall = 9.81f * Dt * Dt * Steps * (Steps + 1) / 2.0f;

    struct Case {
        const char* name;
        RigidBodySettings settings;
        bool triggerOnly;
        float expectedDrop;
    };
    RigidBodySettings noGravity;
    noGravity.UseGravity = false;
    RigidBodySettings kinematic;
    kinematic.IsKinematic = true;
    RigidBodySettings frozenY;
    frozenY.Constraints.FreezePosition = {false, true, false};
    // columns: name, body settings, only a trigger collider (no solid shape), expected drop in metres
    const Case cases[] = {
        {"dynamic", {}, false, freeFall},        // the plain case
        {"trigger only", {}, true, freeFall},    // a body without a solid shape still falls
        {"no gravity", noGravity, false, 0.0f},  // UseGravity off
        {"kinematic", kinematic, false, 0.0f},   // kinematic bodies ignore gravity
        {"frozen Y", frozenY, false, 0.0f},      // a frozen axis holds against gravity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        const BodyId body = world.CreateBody(c.settings, At({0.0f, 100.0f, 0.0f}));
        world.AddCollider(body, SphereCollider(0.5f, 0, c.triggerOnly));
        StepTimes(world, Steps);
        EXPECT_NEAR(100.0f - world.GetPose(body).Position.y, c.expectedDrop, 1e-3f);
    }
}

TEST(PhysicsWorldBody, DragLimitsFallingSpeed) {
    // With drag d a falling body settles at about g / d.
    PhysicsWorld world;
    RigidBodySettings settings;
    settings.Drag = 1.0f;
    const BodyId body = world.CreateBody(settings, At({0.0f, 1000.0f, 0.0f}));
    world.AddCollider(body, SphereCollider(0.5f));
    StepTimes(world, 500);
    EXPECT_NEAR(-world.GetVelocity(body).y, 9.81f, 0.3f);
}

TEST(PhysicsWorldBody, ForceModesScaleByMassAndStepAsDocumented) {
    // A 2 kg body in zero gravity pushed along X with a vector of length 10, then stepped once.
    struct Case {
        ForceMode mode;
        bool kinematic;
        float expectedVelocity;
    };
    // columns: mode, body is kinematic, velocity along X after one step (m/s)
    const Case cases[] = {
        {ForceMode::Force, false, 10.0f / 2.0f * Dt},  // F / m over one step
        {ForceMode::Acceleration, false, 10.0f * Dt},  // a over one step, mass ignored
        {ForceMode::Impulse, false, 10.0f / 2.0f},     // J / m at once
        {ForceMode::VelocityChange, false, 10.0f},     // dv at once, mass ignored
        {ForceMode::Impulse, true, 0.0f},              // kinematic bodies ignore forces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PhysicsWorld world({.Gravity = {0.0f, 0.0f, 0.0f}});
        RigidBodySettings settings;
        settings.Mass = 2.0f;
        settings.IsKinematic = c.kinematic;
        const BodyId body = world.CreateBody(settings, At({0.0f, 0.0f, 0.0f}));
        world.AddCollider(body, SphereCollider(0.5f));
        world.AddForce(body, {10.0f, 0.0f, 0.0f}, c.mode);
        world.Step(Dt);
        EXPECT_NEAR(world.GetVelocity(body).x, c.expectedVelocity, 1e-4f);
        // A continuous force lasts one step only.
        world.Step(Dt);
        EXPECT_NEAR(world.GetVelocity(body).x, c.expectedVelocity, 1e-4f);
    }
}

TEST(PhysicsWorldBody, FrozenRotationStaysFrozenUnderOffCentreImpulse) {
    struct Case {
        bool freezeXZ;
        bool expectUpright;
    };
    // columns: rotation X and Z frozen, body still upright afterwards
    const Case cases[] = {
        {false, false},  // control: the impulse does tip a free body
        {true, true},    // frozen: it may only turn about Y
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freezeXZ);
        PhysicsWorld world({.Gravity = {0.0f, 0.0f, 0.0f}});
        RigidBodySettings settings;
        settings.Constraints.FreezeRotation = {c.freezeXZ, false, c.freezeXZ};
        const BodyId body = world.CreateBody(settings, At({0.0f, 0.0f, 0.0f}));
        world.AddCollider(body, BoxCollider({1.0f, 2.0f, 1.0f}));
        // Struck high and to the side: the push has lever arms about X and Y.
        world.AddForceAtPosition(body, {0.0f, 0.0f, 5.0f}, {0.5f, 1.0f, 0.0f}, ForceMode::Impulse);
        StepTimes(world, 20);

        const glm::vec3 up = world.GetPose(body).Rotation * glm::vec3(0.0f, 1.0f, 0.0f);
        const glm::vec3 spin = world.GetAngularVelocity(body);
        if (c.expectUpright) {
            EXPECT_NEAR(up.y, 1.0f, 1e-5f);
            EXPECT_EQ(spin.x, 0.0f);
            EXPECT_EQ(spin.z, 0.0f);
            EXPECT_NE(spin.y, 0.0f);  // the Y part of the push still turns it
        } else {
            EXPECT_LT(up.y, 0.99f);
        }
    }
}

TEST(PhysicsWorldBody, KinematicMovesImplyVelocityOnlyThroughMovePosition) {
    struct Case {
        bool useMovePosition;
        bool solid;
        float positionBeforeStep;
        float velocityAfterStep;
    };
    // columns: moved by MovePosition (else SetPose), the body's collider is solid (else a trigger),
    // X seen before the step, X velocity after it
    const Case cases[] = {
        {true, true, 0.0f, 1.0f / Dt},   // a move: happens in the step, at the speed it implies
        {false, true, 1.0f, 0.0f},       // a placement: immediate, no motion implied
        {true, false, 0.0f, 1.0f / Dt},  // with nothing solid the body meets nothing, yet moves alike
        {false, false, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.useMovePosition << c.solid);
        PhysicsWorld world;
        RigidBodySettings settings;
        settings.IsKinematic = true;
        const BodyId body = world.CreateBody(settings, At({0.0f, 0.0f, 0.0f}));
        world.AddCollider(body, BoxCollider({1.0f, 1.0f, 1.0f}, 0, !c.solid));
        if (c.useMovePosition) {
            world.MovePosition(body, {1.0f, 0.0f, 0.0f});
        } else {
            world.SetPose(body, At({1.0f, 0.0f, 0.0f}));
        }
        EXPECT_FLOAT_EQ(world.GetPose(body).Position.x, c.positionBeforeStep);
        world.Step(Dt);
        EXPECT_FLOAT_EQ(world.GetPose(body).Position.x, 1.0f);
        EXPECT_NEAR(world.GetVelocity(body).x, c.velocityAfterStep, 1e-3f);
    }
}

TEST(PhysicsWorldBody, MovingKinematicBodyPushesDynamicOne) {
    PhysicsWorld world({.Gravity = {0.0f, 0.0f, 0.0f}});
    RigidBodySettings kinematic;
    kinematic.IsKinematic = true;
    const BodyId pusher = world.CreateBody(kinematic, At({-2.0f, 0.0f, 0.0f}));
    world.AddCollider(pusher, BoxCollider({1.0f, 1.0f, 1.0f}));
    const BodyId ball = world.CreateBody({}, At({0.0f, 0.0f, 0.0f}));
    world.AddCollider(ball, SphereCollider(0.5f));
    for (int i = 1; i <= 50; ++i) {
        world.MovePosition(pusher, {-2.0f + 0.05f * i, 0.0f, 0.0f});
        world.Step(Dt);
    }
    EXPECT_GT(world.GetPose(ball).Position.x, 0.5f);
    EXPECT_GT(world.GetVelocity(ball).x, 0.0f);
}

TEST(PhysicsWorldBody, ThrownOffBodyLandsAndStaysOnceKinematicAgain) {
    // The picked-enemy sequence: carried kinematic, released with a backward velocity, lands on
    // the ground, then made kinematic where it lies.
    PhysicsWorld world;
    world.AddCollider({}, BoxCollider({100.0f, 1.0f, 100.0f}),
                      At({0.0f, -0.5f, 0.0f}));  // ground, top at y = 0
    RigidBodySettings settings;
    settings.IsKinematic = true;
    settings.Constraints.FreezeRotation = {true, false, true};
    const BodyId enemy = world.CreateBody(settings, At({0.0f, 3.0f, 0.0f}));
    engine::ColliderSettings body = SphereCollider(0.5f);
    body.Center = {0.0f, 0.5f, 0.0f};  // origin at the feet
    world.AddCollider(enemy, body);
    StepTimes(world, 5);
    EXPECT_FLOAT_EQ(world.GetPose(enemy).Position.y, 3.0f);

    world.SetKinematic(enemy, false);
    world.SetVelocity(enemy, {0.0f, 0.0f, -5.0f});
    int steps = 0;
    while (world.GetPose(enemy).Position.y > 0.1f && steps < 500) {
        world.Step(Dt);
        ++steps;
    }
    ASSERT_LT(steps, 500) << "never came down";
    StepTimes(world, 100);
    const glm::vec3 landed = world.GetPose(enemy).Position;
    EXPECT_NEAR(landed.y, 0.0f, 0.05f);  // resting on the ground, not through it
    EXPECT_LT(landed.z, -1.0f);          // carried backwards

    world.SetKinematic(enemy, true);
    StepTimes(world, 50);
    EXPECT_EQ(world.GetPose(enemy).Position, landed);
}

TEST(PhysicsWorldBody, StaleIdsNameNothingEvenWhenTheSlotIsReused) {
    PhysicsWorld world({.Gravity = {0.0f, 0.0f, 0.0f}});
    const BodyId first = world.CreateBody({}, At({0.0f, 0.0f, 0.0f}));
    const engine::ColliderId firstCollider = world.AddCollider(first, SphereCollider(0.5f));
    world.RemoveBody(first);
    EXPECT_FALSE(world.IsBodyValid(first));
    EXPECT_FALSE(world.IsColliderValid(firstCollider));  // a body takes its colliders along

    const BodyId second = world.CreateBody({}, At({5.0f, 0.0f, 0.0f}));
    ASSERT_EQ(second.Index, first.Index);  // the slot is reused...
    EXPECT_NE(second, first);              // ...under a new generation
    world.SetPose(first, At({-5.0f, 0.0f, 0.0f}));
    world.RemoveBody(first);
    EXPECT_TRUE(world.IsBodyValid(second));
    EXPECT_EQ(world.GetPose(second).Position, glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(world.AddCollider(first, SphereCollider(0.5f)), engine::ColliderId{});
}

TEST(PhysicsWorldBody, SameCallsGiveBitIdenticalResults) {
    auto run = [] {
        PhysicsWorld world;
        world.AddCollider({}, BoxCollider({20.0f, 1.0f, 20.0f}), At({0.0f, -0.5f, 0.0f}));
        std::vector<BodyId> bodies;
        for (int i = 0; i < 6; ++i) {
            const BodyId body = world.CreateBody({}, At({0.3f * i, 1.0f + 1.1f * i, 0.1f * i}));
            world.AddCollider(body, i % 2 ? SphereCollider(0.5f) : BoxCollider({1.0f, 1.0f, 1.0f}));
            bodies.push_back(body);
        }
        world.AddForceAtPosition(bodies[3], {2.0f, 0.0f, 1.0f}, {0.3f, 4.5f, 0.5f}, ForceMode::Impulse);
        StepTimes(world, 120);
        std::vector<engine::PhysicsPose> poses;
        for (BodyId body : bodies) {
            poses.push_back(world.GetPose(body));
        }
        return poses;
    };
    const auto first = run();
    const auto second = run();
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].Position, second[i].Position) << "body " << i;
        EXPECT_EQ(first[i].Rotation, second[i].Rotation) << "body " << i;
    }
}
