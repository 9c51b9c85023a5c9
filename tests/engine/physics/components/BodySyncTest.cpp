/*
 * Checks that game object transforms and physics bodies stay in step through the component layer.
 * The tests spawn objects, give them bodies and colliders, change transforms or velocities, run
 * fixed steps, and then read both sides. Data flows both ways: a dynamic body's motion is written
 * to its transform, while a transform set from code is taken over by the body at the next step.
 * Several tests turn gravity off so that the only motion left is the one they cause.
 */
#include "engine/physics/RigidBodySettings.h"
#include "tests/engine/physics/components/PhysicsSceneFixture.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace tervane::test {
namespace {

using BodySync = PhysicsScene;

TEST_F(BodySync, DynamicBoxFallsOntoStaticGroundAndRestsWithTheTransformFollowing) {
    // Ground top at y = 0; the unit box rests with its centre at y = 0.5.
    AddBox(Spawn("Ground", {0.0f, -0.5f, 0.0f}), {20.0f, 1.0f, 20.0f});
    engine::GameObject* box = Spawn("Box", {0.0f, 3.0f, 0.0f});
    engine::Rigidbody* body = AddBody(box);
    AddBox(box, {1.0f, 1.0f, 1.0f});

    // Early enough that the box is still in the air, so the checks see motion in progress and not
    // just the final rest.
    RunSteps(10);
    const float falling = box->GetTransform()->GetPosition().y;
    EXPECT_LT(falling, 3.0f) << "the transform follows the body while it falls";
    EXPECT_LT(body->GetVelocity().y, -1.0f);

    RunSteps(140);
    EXPECT_NEAR(box->GetTransform()->GetPosition().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(body->GetVelocity()), 0.0f, 0.05f);
    // Compared exactly, not within a tolerance: the transform must hold the very position the body
    // has, not a separately computed one.
    EXPECT_EQ(physics.GetWorld().GetPose(body->GetBodyId()).Position, box->GetTransform()->GetPosition());
}

TEST_F(BodySync, MovingADynamicTransformFromCodeTeleportsTheBodyAndKeepsItsVelocity) {
    physics.GetWorld().SetGravity({0.0f, 0.0f, 0.0f});
    engine::GameObject* ball = Spawn("Ball", {0.0f, 0.0f, 0.0f});
    engine::Rigidbody* body = AddBody(ball);
    AddSphere(ball, 0.5f);
    RunSteps(1);
    // At 1 m/s a single step moves the ball by Step metres, which makes the step length itself the
    // expected x.
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    RunSteps(1);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().x, Step, 1e-5f);

    // The new position is the start of the next step, so the ball ends at 10 + Step. Exactly 10
    // would mean the velocity was lost, and 2 * Step that the body had overwritten the change.
    ball->GetTransform()->SetPosition({10.0f, 2.0f, 0.0f});
    RunSteps(1);
    const glm::vec3 position = ball->GetTransform()->GetPosition();
    EXPECT_NEAR(position.x, 10.0f + Step, 1e-4f);
    EXPECT_NEAR(position.y, 2.0f, 1e-5f);
    EXPECT_NEAR(body->GetVelocity().x, 1.0f, 1e-4f);
}

TEST_F(BodySync, DynamicBodyBelowAFallingOneKeepsItsOwnPose) {
    // The child's body is made first, so a write-back in creation order would place the child and
    // then drag it along with its parent's transform.
    engine::GameObject* parent = Spawn("Parent", {0.0f, 10.0f, 0.0f});
    // The position is in world space although the object has a parent: both start at y = 10, 3 m
    // apart, too far for their 0.5 m spheres to touch.
    engine::GameObject* child = Spawn("Child", {3.0f, 10.0f, 0.0f}, parent);
    AddBody(child, false, false);
    AddSphere(child, 0.5f);
    AddBody(parent);
    AddSphere(parent, 0.5f);
    RunSteps(20);
    EXPECT_LT(parent->GetTransform()->GetPosition().y, 9.5f);
    // The child must stay put in the world while its parent falls past 9.5. If it merely inherited
    // the parent's movement, it would sink by the same amount.
    EXPECT_NEAR(child->GetTransform()->GetPosition().y, 10.0f, 1e-4f);
}

TEST_F(BodySync, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    physics.GetWorld().SetGravity({0.0f, 0.0f, 0.0f});
    engine::GameObject* pusher = Spawn("Pusher", {-3.0f, 0.0f, 0.0f});
    engine::Rigidbody* pusherBody = AddBody(pusher, true);
    AddBox(pusher, {1.0f, 1.0f, 1.0f});
    engine::GameObject* ball = Spawn("Ball", {0.0f, 0.0f, 0.0f});
    engine::Rigidbody* ballBody = AddBody(ball);
    AddSphere(ball, 0.5f);

    constexpr float Speed = 5.0f;
    for (int i = 1; i <= 40; ++i) {
        // Computed from the step count and not added up, so rounding errors don't build up and
        // each step covers the same Speed * Step metres.
        pusher->GetTransform()->SetPosition({-3.0f + Speed * Step * static_cast<float>(i), 0.0f, 0.0f});
        RunSteps(1);
        EXPECT_EQ(physics.GetWorld().GetPose(pusherBody->GetBodyId()).Position,
                  pusher->GetTransform()->GetPosition());
    }
    // A kinematic body gets its velocity from the distance covered in the step. This is what
    // pushes the ball; a body that was merely placed would show no speed.
    EXPECT_NEAR(pusherBody->GetVelocity().x, Speed, 1e-3f) << "moved, not placed";
    EXPECT_GT(ballBody->GetVelocity().x, 1.0f);
    EXPECT_GT(ball->GetTransform()->GetPosition().x, 0.5f);
}

TEST_F(BodySync, KinematicBodyComingBackIsPlacedNotSweptFromWhereItWas) {
    physics.GetWorld().SetGravity({0.0f, 0.0f, 0.0f});
    engine::GameObject* ball = Spawn("Ball", {0.0f, 0.0f, 0.0f});
    engine::Rigidbody* ballBody = AddBody(ball);
    AddSphere(ball, 0.5f);
    engine::GameObject* wall = Spawn("Wall", {-20.0f, 0.0f, 0.0f});
    engine::Rigidbody* wallBody = AddBody(wall, true);
    AddBox(wall, {1.0f, 1.0f, 1.0f});
    RunSteps(1);

    // Pooled away, then shown again right beside the ball: a move from 20 m off in one step would
    // imply 1000 m/s and throw the ball.
    wall->SetActive(false);
    RunSteps(1);
    // The wall's right face lands at -0.99 + 0.5 = -0.49, just inside the ball's edge at -0.5.
    // Pushing apart that 1 cm overlap may move the ball a little, hence the limit of 5 m/s below
    // and not zero.
    wall->GetTransform()->SetPosition({-0.99f, 0.0f, 0.0f});
    wall->SetActive(true);
    RunSteps(2);
    EXPECT_LT(glm::length(wallBody->GetVelocity()), 1e-3f);
    EXPECT_LT(glm::length(ballBody->GetVelocity()), 5.0f);
}

TEST_F(BodySync, MovePositionCarriesTheTransformAlongForBothKinds) {
    physics.GetWorld().SetGravity({0.0f, 0.0f, 0.0f});
    for (const bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        engine::GameObject* object = Spawn("Mover", {0.0f, 0.0f, 0.0f});
        engine::Rigidbody* body = AddBody(object, kinematic);
        AddSphere(object, 0.5f);
        RunSteps(1);
        const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0.0f, 1.0f, 0.0f));
        body->MovePosition({2.0f, 0.0f, 0.0f});
        body->MoveRotation(turned);
        RunSteps(1);
        const glm::vec3 position = object->GetTransform()->GetPosition();
        EXPECT_NEAR(position.x, 2.0f, 1e-5f);
        // The absolute value is needed because a quaternion and its negative describe the same
        // rotation, with dot products of 1 and -1.
        EXPECT_NEAR(std::abs(glm::dot(object->GetTransform()->GetRotation(), turned)), 1.0f, 1e-5f);
        // Further steps without a new request must leave the object at x = 2, so a move request is
        // used up by the step that carries it out.
        RunSteps(3);
        EXPECT_NEAR(object->GetTransform()->GetPosition().x, 2.0f, 1e-5f) << "the move is not repeated";
        // Clears the way for the next kind, which would otherwise be moved onto the first object
        // left at x = 2.
        World().DestroyImmediate(object);
    }
}

TEST_F(BodySync, FrozenAxesHoldUnderGravityAndSpin) {
    // Columns: constraints; whether the body may fall; which world axes it may turn about.
    struct Case {
        const char* name;
        // Positions come first, then rotations, and true means frozen. The turns column has the
        // opposite sense: true there means the axis is free.
        engine::BodyConstraints constraints;
        bool falls;
        glm::bvec3 turns;
    };
    const Case cases[] = {
        // Nothing frozen: falls and spins about every axis.
        {"free", {}, true, {true, true, true}},
        // The rider's usual setting: upright, turning only about Y.
        {"rotation X and Z", {{false, false, false}, {true, false, true}}, true, {false, true, false}},
        // Held in place entirely.
        {"everything", {{true, true, true}, {true, true, true}}, false, {false, false, false}},
        // Held at its height but free to turn.
        {"position Y", {{false, true, false}, {false, false, false}}, false, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = Spawn("Spinner", {0.0f, 10.0f, 0.0f});
        engine::RigidBodySettings settings;
        settings.Constraints = c.constraints;
        // Without drag, a free axis can't lose its spin by damping and be mistaken for a frozen
        // one.
        settings.AngularDrag = 0.0f;
        engine::Rigidbody* body = object->AddComponent<engine::Rigidbody>(physics, settings);
        // Three different side lengths, so the spin about a free axis need not stay at the 1 rad/s
        // it was given. The check below only asks whether it is above 0.1.
        AddBox(object, {1.0f, 2.0f, 3.0f});
        RunSteps(1);
        body->SetAngularVelocity({1.0f, 1.0f, 1.0f});
        RunSteps(20);

        // Compares two truth values, so it fails both when a free body hangs in the air and when a
        // held one drops.
        EXPECT_EQ(object->GetTransform()->GetPosition().y < 9.9f, c.falls);
        const glm::vec3 spin = body->GetAngularVelocity();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(std::abs(spin[axis]) > 0.1f, c.turns[axis]) << "axis " << axis;
        }
        if (!c.turns.x && !c.turns.z) {
            // Whatever turning there is leaves the object upright.
            EXPECT_NEAR(object->GetTransform()->Up().y, 1.0f, 1e-5f);
        }
        // Each case spawns at the same spot, so a body held in place there would collide with the
        // next one.
        World().DestroyImmediate(object);
    }
}

}  // namespace
}  // namespace tervane::test
