#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/components/PhysicsSceneFixture.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace tervane::test {
namespace {

/// A cart: a parent body with no shape of its own and two wheels, child objects with box colliders
/// one metre to either side, above a static ground whose top is at y = 0.
class ColliderAttachment : public PhysicsScene {
protected:
    ColliderAttachment() {
        AddBox(Spawn("Ground", {0.0f, -0.5f, 0.0f}), {20.0f, 1.0f, 20.0f});
        cart = Spawn("Cart", {0.0f, 2.0f, 0.0f});
        cartBody = AddBody(cart);
        leftWheel = AddBox(Spawn("Left", {-1.0f, 2.0f, 0.0f}, cart), {0.5f, 0.5f, 0.5f});
        rightWheel = AddBox(Spawn("Right", {1.0f, 2.0f, 0.0f}, cart), {0.5f, 0.5f, 0.5f});
    }

    engine::GameObject* cart = nullptr;
    engine::Rigidbody* cartBody = nullptr;
    engine::BoxCollider* leftWheel = nullptr;
    engine::BoxCollider* rightWheel = nullptr;
};

TEST_F(ColliderAttachment, ChildCollidersShapeTheParentsBody) {
    RunSteps(150);
    const engine::PhysicsWorld& world = physics.GetWorld();
    for (const engine::BoxCollider* wheel : {leftWheel, rightWheel}) {
        EXPECT_EQ(wheel->GetAttachedRigidbody(), cartBody);
        EXPECT_EQ(world.GetColliderBody(wheel->GetColliderId()), cartBody->GetBodyId());
    }
    // Resting on both wheels, level, with the children carried along.
    EXPECT_NEAR(cart->GetTransform()->GetPosition().y, 0.25f, 0.03f);
    EXPECT_NEAR(cart->GetTransform()->Up().y, 1.0f, 1e-3f);
    EXPECT_NEAR(leftWheel->GetTransform()->GetPosition().x, -1.0f, 0.02f);
    EXPECT_NEAR(rightWheel->GetTransform()->GetPosition().y, 0.25f, 0.03f);
}

TEST_F(ColliderAttachment, CollidersFindTheirNewPlaceWhenTheHierarchyChanges) {
    RunSteps(1);
    const engine::PhysicsWorld& world = physics.GetWorld();

    // Moved out from under the cart: static where it now is.
    leftWheel->GetTransform()->SetParent(nullptr);
    RunSteps(1);
    EXPECT_EQ(leftWheel->GetAttachedRigidbody(), nullptr);
    EXPECT_TRUE(world.GetColliderBody(leftWheel->GetColliderId()).IsNull());

    // A body of its own, added later, takes it over.
    engine::Rigidbody* wheelBody = AddBody(leftWheel->GetGameObject());
    RunSteps(1);
    EXPECT_EQ(leftWheel->GetAttachedRigidbody(), wheelBody);

    // The cart's body is destroyed: the remaining wheel becomes static and stops falling.
    World().DestroyComponentImmediate(cartBody);
    RunSteps(1);
    EXPECT_EQ(rightWheel->GetAttachedRigidbody(), nullptr);
    ASSERT_TRUE(world.IsColliderValid(rightWheel->GetColliderId()));
    const float height = rightWheel->GetTransform()->GetPosition().y;
    RunSteps(10);
    EXPECT_EQ(rightWheel->GetTransform()->GetPosition().y, height);
    EXPECT_EQ(world.GetColliderWorldPose(rightWheel->GetColliderId()).Position,
              rightWheel->GetTransform()->GetPosition());
}

TEST_F(ColliderAttachment, ChildColliderSitsOnTheBodyWhereItsObjectIs) {
    // Columns: the body object's local scale and rotation, then the same for an object between the
    // body and the collider's object, which sits at (1, 0.5, 0) below it.
    struct Case {
        glm::vec3 bodyScale;
        float bodyTurn;
        glm::vec3 middleScale;
        float middleTurn;
    };
    const Case cases[] = {
        // Plain offsets add up.
        {{1, 1, 1}, 0.0f, {1, 1, 1}, 0.0f},
        // The body's own scale stretches the offset in world units, though the body's frame is unscaled.
        {{2, 3, 2}, 0.0f, {1, 1, 1}, 0.0f},
        // Turns and scales on the way down compose.
        {{2, 2, 2}, 0.6f, {1, 0.5f, 1}, 1.1f},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "row " << i);
        engine::GameObject* body = Spawn("Body", {3.0f, 4.0f, 5.0f});
        body->GetTransform()->SetLocalScale(c.bodyScale);
        body->GetTransform()->SetRotation(glm::angleAxis(c.bodyTurn, glm::vec3(0.0f, 1.0f, 0.0f)));
        AddBody(body, true);
        engine::GameObject* middle = Spawn("Middle", {0.0f, 0.0f, 0.0f}, body);
        middle->GetTransform()->SetLocalPosition({0.0f, 1.0f, 1.0f});
        middle->GetTransform()->SetLocalScale(c.middleScale);
        middle->GetTransform()->SetLocalRotation(glm::angleAxis(c.middleTurn, glm::vec3(0.0f, 0.0f, 1.0f)));
        engine::GameObject* blade = Spawn("Blade", {0.0f, 0.0f, 0.0f}, middle);
        blade->GetTransform()->SetLocalPosition({1.0f, 0.5f, 0.0f});
        engine::SphereCollider* collider = AddSphere(blade, 0.1f, true);
        physics.SyncTransforms();

        const engine::PhysicsPose pose = physics.GetWorld().GetColliderWorldPose(collider->GetColliderId());
        const glm::vec3 expected = blade->GetTransform()->GetPosition();
        EXPECT_NEAR(glm::distance(pose.Position, expected), 0.0f, 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(pose.Rotation, blade->GetTransform()->GetRotation())), 1.0f, 1e-5f);
        World().DestroyImmediate(body);
    }
}

TEST_F(ColliderAttachment, StaticColliderMovedByItsTransformIsMovedInTheWorld) {
    engine::GameObject* post = Spawn("Post", {5.0f, 0.0f, 0.0f});
    engine::SphereCollider* collider = AddSphere(post, 0.5f);
    RunSteps(1);
    post->GetTransform()->SetPosition({5.0f, 0.0f, 7.0f});
    RunSteps(1);
    EXPECT_EQ(physics.GetWorld().GetColliderWorldPose(collider->GetColliderId()).Position,
              glm::vec3(5.0f, 0.0f, 7.0f));
}

TEST_F(ColliderAttachment, DestroyedComponentsLeaveTheWorld) {
    RunSteps(1);
    const engine::ColliderId wheel = leftWheel->GetColliderId();
    const engine::BodyId body = cartBody->GetBodyId();
    World().DestroyComponentImmediate(leftWheel);
    EXPECT_FALSE(physics.GetWorld().IsColliderValid(wheel));
    World().DestroyImmediate(cart);
    EXPECT_FALSE(physics.GetWorld().IsBodyValid(body));
}

}  // namespace
}  // namespace tervane::test
