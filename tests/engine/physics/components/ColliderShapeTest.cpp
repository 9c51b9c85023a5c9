#include "engine/physics/ColliderSettings.h"
#include "engine/physics/components/CapsuleCollider.h"
#include "tests/engine/physics/components/PhysicsSceneFixture.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

namespace tervane::test {
namespace {

using ColliderShape = PhysicsScene;

TEST_F(ColliderShape, WorldScaleIsBakedIntoSizesAndCenter) {
    using AddCollider = std::function<engine::Collider*(engine::PhysicsSystem&, engine::GameObject*)>;
    // A 1 x 2 x 3 box centred at (1, 1, 1), a ball of radius 0.5 centred at (0, 1, 0), and capsules of
    // radius 0.5 and height 2 along an axis.
    const AddCollider box = [](engine::PhysicsSystem& system,
                               engine::GameObject* object) -> engine::Collider* {
        return object->AddComponent<engine::BoxCollider>(
            system, engine::BoxColliderSettings{.center = {1, 1, 1}, .size = {1, 2, 3}});
    };
    const AddCollider ball = [](engine::PhysicsSystem& system,
                                engine::GameObject* object) -> engine::Collider* {
        return object->AddComponent<engine::SphereCollider>(
            system, engine::SphereColliderSettings{.center = {0, 1, 0}, .radius = 0.5f});
    };
    const auto capsule = [](int direction) -> AddCollider {
        return [direction](engine::PhysicsSystem& system, engine::GameObject* object) -> engine::Collider* {
            return object->AddComponent<engine::CapsuleCollider>(
                system, engine::CapsuleColliderSettings{.radius = 0.5f, .height = 2, .direction = direction});
        };
    };
    // What the world gets: box size, radius and height (the defaults where the shape has none), center.
    struct Baked {
        glm::vec3 size;
        float radius;
        float height;
        glm::vec3 center;
    };
    // Columns: the parent's local scale, the collider object's local scale, the collider, the result.
    struct Case {
        glm::vec3 parentScale;
        glm::vec3 ownScale;
        AddCollider add;
        Baked baked;
    };
    const Case cases[] = {
        // Unscaled: the sizes as given.
        {{1, 1, 1}, {1, 1, 1}, box, {{1, 2, 3}, 0.5f, 2, {1, 1, 1}}},
        // Parent and own scale multiply, per axis.
        {{2, 2, 2}, {1, 3, 1}, box, {{2, 12, 6}, 0.5f, 2, {2, 6, 2}}},
        // A mirrored object keeps a positive size; its center is mirrored.
        {{1, 1, 1}, {-2, 1, 1}, box, {{2, 2, 3}, 0.5f, 2, {-2, 1, 1}}},
        // A ball covers its longest axis.
        {{1, 1, 1}, {1, 3, 2}, ball, {{1, 1, 1}, 1.5f, 2, {0, 3, 0}}},
        // A capsule's height takes the scale along its axis, its radius the wider one across.
        {{2, 1, 1}, {1, 3, 1.5f}, capsule(1), {{1, 1, 1}, 1, 6, {0, 0, 0}}},
        {{1, 1, 1}, {4, 1, 0.5f}, capsule(0), {{1, 1, 1}, 0.5f, 8, {0, 0, 0}}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "row " << i);
        engine::GameObject* parent = Spawn("Parent", {0.0f, 0.0f, 0.0f});
        parent->GetTransform()->SetLocalScale(c.parentScale);
        engine::GameObject* object = Spawn("Shape", {0.0f, 0.0f, 0.0f}, parent);
        object->GetTransform()->SetLocalScale(c.ownScale);
        engine::Collider* collider = c.add(physics, object);
        physics.SyncTransforms();

        const engine::ColliderSettings world =
            physics.GetWorld().GetColliderSettings(collider->GetColliderId());
        EXPECT_EQ(world.Size, c.baked.size);
        EXPECT_EQ(world.Radius, c.baked.radius);
        EXPECT_EQ(world.Height, c.baked.height);
        EXPECT_EQ(world.Center, c.baked.center);
        World().DestroyImmediate(parent);
    }
}

TEST_F(ColliderShape, ChangesAfterCreationReachTheWorld) {
    engine::GameObject* object = Spawn("Crate", {0.0f, 0.0f, 0.0f});
    engine::BoxCollider* collider = AddBox(object, {1.0f, 1.0f, 1.0f});
    RunSteps(1);
    const engine::ColliderId id = collider->GetColliderId();

    object->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    object->SetLayer(9);
    collider->SetSize({1.0f, 2.0f, 1.0f});
    collider->SetTrigger(true);
    RunSteps(1);

    const engine::ColliderSettings world = physics.GetWorld().GetColliderSettings(id);
    EXPECT_EQ(world.Size, glm::vec3(2.0f, 4.0f, 2.0f));
    EXPECT_EQ(world.Layer, 9);
    EXPECT_TRUE(world.IsTrigger);
    EXPECT_EQ(collider->GetColliderId(), id) << "re-shaped in place, not re-created";
}

TEST_F(ColliderShape, ShapeOnATurningBodyIsNotRebuiltEveryStep) {
    // Sizes taken from the world matrix change in their last bits as the object turns, and each
    // change rebuilds the body's shape; a body spinning in place must keep the exact sizes it got.
    physics.GetWorld().SetGravity({0.0f, 0.0f, 0.0f});
    engine::GameObject* spinner = Spawn("Spinner", {0.0f, 0.0f, 0.0f});
    spinner->GetTransform()->SetLocalScale({1.3f, 0.7f, 1.9f});
    engine::Rigidbody* body = AddBody(spinner);
    engine::GameObject* arm = Spawn("Arm", {1.0f, 0.0f, 0.0f}, spinner);
    arm->GetTransform()->SetLocalScale({0.3f, 1.1f, 0.7f});
    engine::BoxCollider* collider = AddBox(arm, {1.0f, 1.0f, 1.0f});
    RunSteps(1);
    const engine::ColliderSettings before = physics.GetWorld().GetColliderSettings(collider->GetColliderId());
    const engine::PhysicsPose place = physics.GetWorld().GetColliderWorldPose(collider->GetColliderId());
    body->SetAngularVelocity({0.3f, 2.0f, 0.7f});
    RunSteps(30);
    const engine::ColliderSettings after = physics.GetWorld().GetColliderSettings(collider->GetColliderId());
    EXPECT_EQ(after.Size, before.Size);
    EXPECT_NE(physics.GetWorld().GetColliderWorldPose(collider->GetColliderId()).Rotation, place.Rotation);
}

}  // namespace
}  // namespace tervane::test
