#include "enemy/Enemy.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "entity/EntityOutput.h"
#include "player/JoystickComponent.h"
#include "player/RiderBody.h"
#include "tests/game/player/RiderRig.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <map>

namespace {

using tervane::ActorState;
using tervane::test::RiderRig;

// Joystick angle: u = screen-up, measured to the amount, negated to the left.
TEST(JoystickAngle, MeasuresFromScreenUp) {
    struct Case {
        glm::vec2 amount;
        float degrees;
        bool deadZone;
    };
    // Columns: amount, heading in degrees, counts as zero.
    const Case cases[] = {
        {{0.0f, 1.0f}, 0.0f, false},       // up is world forward
        {{1.0f, 0.0f}, 90.0f, false},      // right
        {{-1.0f, 0.0f}, -90.0f, false},    // left is negative
        {{0.0f, -1.0f}, 180.0f, false},    // straight down faces backwards
        {{-0.5f, -0.5f}, -135.0f, false},  // length does not matter
        {{0.0f, 0.0f}, 0.0f, true},        // no amount gives no heading
        {{0.000001f, 0.0f}, 90.0f, true},  // a tiny amount is still zero for steering
    };
    RiderRig rig;
    for (const Case& c : cases) {
        rig.joystick->OnJoystickExecuted(&rig.control, c.amount);
        EXPECT_NEAR(rig.joystick->GetRotateAngleWithUp(), c.degrees, 1e-3f)
            << c.amount.x << "," << c.amount.y;
        EXPECT_EQ(rig.joystick->IsInDeadZones(), c.deadZone) << c.amount.x << "," << c.amount.y;
    }
}

/// A rider in the run state with one physics step per frame.
class Steering : public ::testing::Test {
protected:
    Steering() : rig(true, 0.02f) {
        rig.control.Hold({0.0f, 1.0f});
        for (int i = 0; i < 3; ++i) {
            rig.Frame();
        }
    }
    glm::vec3 Position() const { return rig.root->GetTransform()->GetPosition(); }
    float Yaw() const {
        return engine::math::SignedAngle(glm::vec3(0, 0, 1), rig.root->GetTransform()->Forward(),
                                         glm::vec3(0, 1, 0));
    }

    RiderRig rig;
};

TEST_F(Steering, StepLengthFollowsDeflection) {
    ASSERT_EQ(rig.data->CurrentFsmState(), ActorState::Run);
    struct Case {
        glm::vec2 amount;
        float step;
    };
    // Columns: amount, distance per physics step.
    const Case cases[] = {
        {{0.0f, 1.0f}, 0.2f},  // full deflection: 0.02 x 10
        {{0.0f, 0.5f}, 0.1f},  // half deflection, half speed
        {{0.0f, 0.0f}, 0.0f},  // held at the centre
    };
    for (const Case& c : cases) {
        rig.control.Hold(c.amount);
        const glm::vec3 before = Position();
        rig.Frame();
        EXPECT_NEAR(glm::length(Position() - before), c.step, 1e-5f) << c.amount.y;
    }
}

TEST_F(Steering, ClosesThirtyPercentOfTheTurnPerStep) {
    rig.control.Hold({1.0f, 0.0f});
    float remaining = 90.0f - Yaw();
    ASSERT_NEAR(remaining, 90.0f, 1e-3f);
    for (int step = 0; step < 4; ++step) {
        rig.Frame();
        const float now = 90.0f - Yaw();
        EXPECT_NEAR(now, remaining * 0.7f, 1e-2f) << "step " << step;
        remaining = now;
    }
}

TEST_F(Steering, ZeroAmountLeavesHeadingAlone) {
    rig.control.Hold({1.0f, 0.0f});
    rig.Frame();
    const float yaw = Yaw();
    rig.control.Hold({0.0f, 0.0f});
    rig.Frame();
    rig.Frame();
    EXPECT_NEAR(Yaw(), yaw, 1e-4f);
}

// Five physics steps per frame, so that a dash of seven updates is exactly 35 steps.
TEST(Dash, CoversTwentyOneUnitsAlongTheJoystickHeading) {
    RiderRig rig(true, 0.1f);
    rig.control.Hold({1.0f, 0.0f});
    rig.Frame();
    rig.control.Release();
    rig.Frame();
    // The rider has barely turned, yet the dash snaps to the joystick's heading.
    rig.Frame();
    ASSERT_EQ(rig.data->CurrentFsmState(), ActorState::Dash);
    const glm::vec3 start = rig.root->GetTransform()->GetPosition();
    while (rig.data->CurrentFsmState() == ActorState::Dash) {
        rig.Frame();
    }
    const glm::vec3 travelled = rig.root->GetTransform()->GetPosition() - start;
    EXPECT_NEAR(travelled.x, 21.0f, 1e-3f);
    EXPECT_NEAR(travelled.z, 0.0f, 1e-3f);
    EXPECT_EQ(rig.body->GetVelocity(), glm::vec3(0.0f));
}

TEST(Dash, BeforeAnyDirectionGoesWhereTheRiderFaces) {
    RiderRig rig(true, 0.1f);
    const glm::quat facing = engine::math::AngleAxis(30.0f, glm::vec3(0, 1, 0));
    rig.root->GetTransform()->SetRotation(facing);
    rig.control.Press();
    rig.Frame();
    rig.control.Release();
    rig.Frame();
    rig.Frame();
    ASSERT_EQ(rig.data->CurrentFsmState(), ActorState::Dash);
    rig.Frame();
    EXPECT_NEAR(engine::math::Angle(rig.root->GetTransform()->GetRotation(), facing), 0.0f, 1e-2f);
    EXPECT_NEAR(glm::length(rig.body->GetVelocity()), 30.0f, 1e-3f);
}

/// A rider body whose sweep runs in a real physics world of static colliders.
class WorldRiderBody final : public engine::Behaviour, public tervane::RiderBody {
public:
    glm::vec3 GetVelocity() const override { return {}; }
    void SetVelocity(const glm::vec3&) override {}
    std::vector<engine::GameObject*> SphereCastAll(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction,
                                                   float maxDistance) const override {
        std::vector<engine::GameObject*> objects;
        for (const auto& hit : world.SphereCastAll(origin, radius, direction, maxDistance)) {
            objects.push_back(owners.at(hit.UserId));
        }
        return objects;
    }

    engine::PhysicsWorld world;
    std::map<uint64_t, engine::GameObject*> owners;
};

class Leader final : public tervane::Enemy {
public:
    void Kill() { SetDeath(true); }
};

TEST(CloseUp, NeedsALivingLeaderAheadWithinReach) {
    struct Case {
        const char* name;
        float riderYaw;        // degrees from world forward
        float markerDistance;  // along the rider's forward, from the rider
        bool leaderDead;
        bool markerIsTrigger;
        bool expected;
    };
    // Columns: name, rider yaw, marker distance, leader dead, marker is a trigger, close-up.
    const Case cases[] = {
        {"LivingLeaderAhead", 0.0f, 10.0f, false, true, true},
        {"SolidMarkerCountsToo", 20.0f, 10.0f, false, false, true},
        {"FacingPartlyBackwards", 100.0f, 10.0f, false, true, false},
        {"DeadLeader", 0.0f, 10.0f, true, true, false},
        {"BeyondReach", 0.0f, 28.5f, false, true, false},
        {"JustWithinReach", 0.0f, 27.0f, false, true, true},
        {"OverlappingAtStart", 0.0f, 0.5f, false, true, true},
    };
    for (const Case& c : cases) {
        RiderRig rig;
        // The rider's body is the one with a physics world behind it.
        rig.Engine().GetWorld().DestroyComponentImmediate(rig.body);
        rig.body = nullptr;
        auto* body = rig.root->AddComponent<WorldRiderBody>();
        const glm::quat facing = engine::math::AngleAxis(c.riderYaw, glm::vec3(0, 1, 0));
        rig.root->GetTransform()->SetRotation(facing);

        auto* leaderObject = rig.Engine().GetWorld().CreateGameObject("Leader");
        auto* leader = leaderObject->AddComponent<Leader>();
        if (c.leaderDead) {
            leader->Kill();
        }
        auto* marker = rig.Engine().GetWorld().CreateGameObject("Predict");
        marker->AddComponent<tervane::EntityOutput>(leaderObject->GetTransform(),
                                                    tervane::EntityOutputType::PredictPosTrigger, 0);
        engine::ColliderSettings settings;
        settings.Shape = engine::ColliderShape::Sphere;
        settings.Radius = 1.0f;
        settings.IsTrigger = c.markerIsTrigger;
        settings.UserId = 1;
        const glm::vec3 at = facing * glm::vec3(0, 0, c.markerDistance) + glm::vec3(0, 1, 0);
        body->world.AddCollider({}, settings, engine::PhysicsPose{at, glm::quat(1, 0, 0, 0)});
        body->owners[1] = marker;
        EXPECT_EQ(rig.player->IsDashCloseUp(), c.expected) << c.name;
    }
}

}  // namespace
