/*
 * Runs a virtual camera through whole simulated frames and checks where it ends up and where it
 * points. Rig puts a target, a virtual camera and a brain into one world, and its Frame drives the
 * clock and the update passes by hand. The tests share a pattern: the first frame places the
 * camera on its goal at once, then the target moves and later frames show the damped approach. A
 * damping time is the time in which 99 % of the remaining gap closes.
 */
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::CameraBrain;
using engine::FramingBodySettings;
using engine::Transform;
using engine::VirtualCamera;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One live virtual camera filmed by a brain, with a target to follow or look at.
struct Rig {
    Rig() {
        target = world.CreateGameObject("Point")->GetTransform();
        camera = world.CreateGameObject("Camera")->AddComponent<VirtualCamera>();
        // The brain must get the rig's own clock, the one that Frame advances.
        world.CreateGameObject("Main Camera")->AddComponent<CameraBrain>(time)->SetDefaultBlend(0.0f);
    }
    // The clock moves first, so that both update passes run with this frame's time step.
    void Frame(float deltaSeconds) {
        time.BeginFrame(deltaSeconds);
        world.UpdateBehaviours();
        world.LateUpdateBehaviours();
        world.EndFrame();
    }
    glm::vec3 Position() const { return camera->GetTransform()->GetPosition(); }

    // Declared before the world, so it is destroyed after the world and outlives the brain that
    // was given it.
    engine::Time time;
    engine::World world;
    // Both pointers are borrowed from the world; nothing here deletes them.
    Transform* target = nullptr;
    VirtualCamera* camera = nullptr;
};

TEST(VirtualCamera, FramingDampingClosesNinetyNinePercentPerDampingTimeAtAnyFrameRate) {
    struct Case {
        const char* what;
        glm::vec3 damping;  // seconds along the camera's right, up, forward
        float step;
        int steps;
        glm::vec3 expected;
    };
    // The target jumps from the origin to (10, 0, 10); the camera looks along +Z from 10 units back,
    // so it wants to go from (0, 0, -10) to (10, 0, 0).
    // Columns: what it shows, damping, frame length, frame count, position after those frames.
    const Case cases[] = {
        {"one second in one frame", {1, 1, 1}, 1.0f, 1, {9.9f, 0.0f, -0.1f}},
        {"one second in ten frames", {1, 1, 1}, 0.1f, 10, {9.9f, 0.0f, -0.1f}},
        {"one second at 60 frames per second", {1, 1, 1}, 1.0f / 60.0f, 60, {9.9f, 0.0f, -0.1f}},
        {"two seconds leave 1 % of 1 %", {1, 1, 1}, 0.5f, 4, {9.999f, 0.0f, -0.001f}},
        {"no damping sideways follows rigidly", {0, 1, 1}, 0.1f, 10, {10.0f, 0.0f, -0.1f}},
        {"twice the depth damping leaves 10 % after one second", {1, 1, 2}, 0.1f, 10, {9.9f, 0.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig per row lets each camera go live afresh; a reused one would start damping from
        // the last row's position.
        Rig rig;
        rig.camera->SetFramingBody(FramingBodySettings{10.0f, glm::vec3(0.0f), c.damping});
        rig.camera->SetFollow(rig.target);
        rig.Frame(c.step);
        ExpectNear(rig.Position(), {0.0f, 0.0f, -10.0f}, 1e-6f);  // placed at once on going live

        rig.target->SetPosition({10.0f, 0.0f, 10.0f});
        for (int i = 0; i < c.steps; ++i) {
            rig.Frame(c.step);
        }
        // The gap left after t seconds is 0.01^(t / damping) of the starting 10 units. One second
        // at damping 1 leaves 0.1, hence 9.9; at damping 2 it leaves 0.01^0.5 = 10 %, hence -1.0
        // in depth.
        ExpectNear(rig.Position(), c.expected, 1e-3f);
    }
}

TEST(VirtualCamera, KeepsTheCameraDistanceAlongItsOwnForwardAndAimsAtTheTarget) {
    Rig rig;
    rig.camera->GetTransform()->SetRotation(
        engine::math::Euler(30.0f, 0.0f, 0.0f));  // looking 30 degrees down
    rig.camera->SetFramingBody(FramingBodySettings{10.0f, glm::vec3(0.0f), glm::vec3(0.5f)});
    rig.camera->SetFollow(rig.target);
    rig.camera->SetLookAt(rig.target);
    rig.target->SetPosition({3.0f, 0.0f, 4.0f});
    rig.Frame(0.02f);

    // Taken before the target moves again, because the pull-back check below reuses it as the
    // expected direction. Its y is -sin 30 degrees = -0.5.
    const glm::vec3 forward = rig.camera->GetTransform()->Forward();
    EXPECT_NEAR(glm::distance(rig.Position(), rig.target->GetPosition()), 10.0f, 1e-4f);
    EXPECT_NEAR(forward.y, -0.5f, 1e-5f) << "aiming at the framed point keeps the pitch";

    // Pulling back, as when enemies pile up on the weapon, converges on the new distance.
    rig.camera->GetFramingBody()->CameraDistance = 14.0f;
    rig.target->SetPosition({-2.0f, 0.0f, 9.0f});
    // 200 frames of 0.02 s are 4 s, or eight damping times of 0.5 s, so what remains of the gap is
    // far below the tolerance.
    for (int i = 0; i < 200; ++i) {
        rig.Frame(0.02f);
    }
    ExpectNear(rig.Position(), rig.target->GetPosition() - forward * 14.0f, 1e-3f);
    EXPECT_NEAR(rig.camera->GetTransform()->Forward().y, -0.5f, 1e-4f);
}

TEST(VirtualCamera, AimDampingTurnsNinetyNinePercentPerDampingTime) {
    Rig rig;
    rig.camera->SetAimDamping(1.0f);
    rig.camera->SetLookAt(rig.target);
    rig.target->SetPosition({10.0f, 0.0f, 0.0f});
    rig.Frame(0.1f);
    EXPECT_NEAR(engine::math::Angle(rig.camera->GetTransform()->Forward(), {1.0f, 0.0f, 0.0f}), 0.0f, 1e-3f)
        << "aimed at once on going live";

    rig.target->SetPosition({0.0f, 0.0f, 10.0f});
    for (int i = 0; i < 10; ++i) {
        rig.Frame(0.1f);
    }
    // The ten frames add up to one damping time, so 1 % of the 90-degree turn is left: 0.9
    // degrees.
    EXPECT_NEAR(engine::math::Angle(rig.camera->GetTransform()->Forward(), {0.0f, 0.0f, 1.0f}), 0.9f, 0.02f);
}

}  // namespace
