/*
 * Checks the transform hierarchy: conversion between local and world space, caching of world
 * values, reparenting, child order and path lookup, and the scene an object belongs to. Each test
 * builds a small tree through the fixture's world, changes it at one level and reads the result at
 * another. Expected values are worked out by hand from the order scale, rotate, translate, with a
 * 90 degree yaw that takes +Z to +X and +X to -Z. Vectors and rotations are compared with a small
 * tolerance.
 */
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::math::Euler;

void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Compares the angle between the rotations instead of their components, since q and -q describe
// the same rotation.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected, const std::string& what = "") {
    EXPECT_LT(engine::math::Angle(actual, expected), 1e-2f) << what;
}

class TransformTest : public ::testing::Test {
protected:
    engine::Transform* Make(const std::string& name, engine::Transform* parent = nullptr) {
        return m_World.CreateGameObject(name, parent)->GetTransform();
    }

    // A parent at (1, 2, 3), turned 90 degrees to the right and squashed to (2, 1, 0.5).
    engine::Transform* MakeTurnedScaledParent() {
        engine::Transform* parent = Make("Parent");
        parent->SetLocalPosition({1, 2, 3});
        parent->SetLocalRotation(Euler(0, 90, 0));
        parent->SetLocalScale({2, 1, 0.5f});
        return parent;
    }

    // GoogleTest builds a new fixture for each test, so every test starts with an empty world. The
    // raw pointers that Make returns must not be used beyond it.
    engine::World m_World;
};

TEST_F(TransformTest, WorldAndLocalAgreeUnderATurnedScaledParent) {
    engine::Transform* parent = MakeTurnedScaledParent();
    engine::Transform* child = Make("Child", parent);

    // Local +X is scaled to 2, turned onto world -Z, then offset.
    child->SetLocalPosition({1, 0, 0});
    ExpectVecNear(child->GetPosition(), {1, 2, 1});

    // The setter has to undo the parent step by step: the offset (4, 3, 2) unturned is (-2, 3, 4),
    // and divided by the scale (2, 1, 0.5) it becomes (-1, 3, 8).
    child->SetPosition({5, 5, 5});
    ExpectVecNear(child->GetLocalPosition(), {-1, 3, 8}, "offset (4, 3, 2) unturned and unscaled");
    ExpectVecNear(child->GetPosition(), {5, 5, 5});

    child->SetRotation(Euler(0, 0, 30));
    // The local rotation is the inverse of the parent's rotation times the wanted world rotation.
    // The order matters, because quaternion products do not commute.
    ExpectSameRotation(child->GetLocalRotation(), Euler(0, -90, 0) * Euler(0, 0, 30));
    ExpectSameRotation(child->GetRotation(), Euler(0, 0, 30));

    // A third level, rotated again: points and vectors survive the round trip through every level.
    engine::Transform* grandchild = Make("Grandchild", child);
    grandchild->SetLocalPosition({0.5f, -1, 2});
    grandchild->SetLocalRotation(Euler(10, 20, 30));
    // The 30 degree turn of the child below an unevenly scaled parent already skews the space
    // here, so the round trips cover more than plain rotation and scale.
    grandchild->SetLocalScale({3, 3, 3});
    const glm::vec3 point(0.3f, -0.7f, 1.1f);
    ExpectVecNear(grandchild->InverseTransformPoint(grandchild->TransformPoint(point)), point, "point");
    ExpectVecNear(grandchild->InverseTransformVector(grandchild->TransformVector(point)), point, "vector");
    ExpectVecNear(grandchild->InverseTransformDirection(grandchild->TransformDirection(point)), point,
                  "direction");
    // A direction is only rotated, so its length survives the scales of three levels; a vector
    // would be stretched by them.
    EXPECT_NEAR(glm::length(grandchild->TransformDirection(point)), glm::length(point), 1e-5f)
        << "directions ignore scale";
    // The local origin maps to the position itself, which ties TransformPoint to GetPosition.
    ExpectVecNear(grandchild->TransformPoint({0, 0, 0}), grandchild->GetPosition());
    // The w of 1 makes the translation part of both matrices count; with 0 an error in it would go
    // unnoticed.
    ExpectVecNear(glm::vec3(grandchild->WorldToLocalMatrix() * grandchild->LocalToWorldMatrix() *
                            glm::vec4(point, 1.0f)),
                  point, "the two matrices are inverses");
}

TEST_F(TransformTest, AxesFollowTheRotationChain) {
    engine::Transform* yawed = Make("Yawed");
    yawed->SetLocalRotation(Euler(0, 90, 0));
    ExpectVecNear(yawed->Forward(), {1, 0, 0}, "forward becomes +X");
    ExpectVecNear(yawed->Right(), {0, 0, -1}, "right becomes -Z");
    ExpectVecNear(yawed->Up(), {0, 1, 0});

    engine::Transform* child = Make("Child", yawed);
    child->SetLocalRotation(Euler(0, 90, 0));
    ExpectVecNear(child->Forward(), {0, 0, -1}, "two quarter turns face backwards");

    // The target is given relative to the child's own position, so the wanted forward is exactly
    // world +Z.
    child->LookAt(child->GetPosition() + glm::vec3(0, 0, 5));
    ExpectVecNear(child->Forward(), {0, 0, 1}, "LookAt works in world space under a turned parent");
    // Facing world +Z below a parent yawed by 90 degrees takes a local yaw of -90, which is
    // reported as 270.
    ExpectVecNear(child->GetLocalEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, CachedWorldValuesFollowChangesAnywhereAbove) {
    engine::Transform* root = Make("Root");
    engine::Transform* middle = Make("Middle", root);
    engine::Transform* leaf = Make("Leaf", middle);
    middle->SetLocalPosition({0, 1, 0});
    leaf->SetLocalPosition({0, 0, 1});

    // This read is part of the test: it fills the leaf's cached world values, so the next check
    // fails if moving the root does not invalidate them.
    ExpectVecNear(leaf->GetPosition(), {0, 1, 1});
    root->SetLocalPosition({10, 0, 0});
    ExpectVecNear(leaf->GetPosition(), {10, 1, 1}, "root moved after the leaf was cached");

    // Read only the middle, so the leaf stays stale while the middle is clean, then change the root.
    middle->SetLocalScale({2, 2, 2});
    // The leaf now sits at (0, 1, 2) relative to the root, as the middle's scale doubles its local
    // z of 1. Reading the leaf here instead would lose the mixed state of a clean middle above a
    // stale leaf.
    ExpectVecNear(middle->GetPosition(), {10, 1, 0});
    root->SetLocalRotation(Euler(0, 90, 0));
    // The root's yaw turns the offset (0, 1, 2) into (2, 1, 0), and the root's position adds 10 to
    // x.
    ExpectVecNear(leaf->GetPosition(), {12, 1, 0}, "a stale leaf below a freshly read middle");
    ExpectVecNear(leaf->InverseTransformPoint({12, 1, 0}), {0, 0, 0}, "the inverse follows too");

    root->SetLocalScale({0, 1, 1});
    // Undoing the root would divide by its x scale of 0: the offset (-7, 4, 5) unturned has an x
    // of -5, and -5 / 0 is infinite. Only finiteness is checked, since no local position can reach
    // the target.
    leaf->SetPosition({3, 4, 5});
    const glm::vec3 local = leaf->GetLocalPosition();
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z))
        << "a zero-scaled parent does not poison the child with infinities";
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPoseAsAsked) {
    engine::Transform* parent = Make("Parent");
    parent->SetLocalPosition({1, 2, 3});
    parent->SetLocalRotation(Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});

    struct Case {
        bool worldPositionStays;
        glm::vec3 expectedWorld;
        glm::vec3 expectedLocal;
        const char* shows;
    };
    // columns: flag, world position and local position after moving (0, 0, 4) under the parent
    const Case cases[] = {
        {true, {0, 0, 4}, {-0.5f, -1, -0.5f}, "the world pose stays, the local one is recomputed"},
        {false, {9, 2, 3}, {0, 0, 4}, "the local pose stays, so the object moves with the parent"},
    };
    // Worked out for the first row: the offset (-1, -2, 1) from the parent unturned is (-1, -2,
    // -1), and halved by the scale (-0.5, -1, -0.5). For the second: (0, 0, 4) is scaled to (0, 0,
    // 8), turned to (8, 0, 0) and moved to (9, 2, 3).
    for (const Case& c : cases) {
        engine::Transform* child = Make("Child");
        child->SetLocalPosition({0, 0, 4});
        child->SetLocalRotation(Euler(0, 0, 45));
        child->SetParent(parent, c.worldPositionStays);
        EXPECT_EQ(child->GetParent(), parent);
        ExpectVecNear(child->GetPosition(), c.expectedWorld, c.shows);
        ExpectVecNear(child->GetLocalPosition(), c.expectedLocal, c.shows);
        if (c.worldPositionStays) {
            ExpectSameRotation(child->GetRotation(), Euler(0, 0, 45), c.shows);
            // Keeping the world scale at 1 below a parent scaled by 2 means the local scale has to
            // become 0.5.
            ExpectVecNear(child->GetLossyScale(), {1, 1, 1}, c.shows);
        } else {
            ExpectSameRotation(child->GetLocalRotation(), Euler(0, 0, 45), c.shows);
            ExpectVecNear(child->GetLossyScale(), {2, 2, 2}, c.shows);
        }

        child->SetParent(nullptr, c.worldPositionStays);
        EXPECT_EQ(child->GetParent(), nullptr);
        // Whichever pose was kept on the way in is kept on the way out too, so both rows end at
        // (0, 0, 4) again.
        ExpectVecNear(child->GetPosition(), c.worldPositionStays ? c.expectedWorld : c.expectedLocal,
                      "back to the root");
    }
}

TEST_F(TransformTest, RefusesCyclesAndKeepsOrder) {
    engine::Transform* root = Make("Root");
    engine::Transform* a = Make("A", root);
    engine::Transform* b = Make("B", root);
    engine::Transform* c = Make("C", root);
    engine::Transform* deep = Make("Deep", a);

    // Deep is a child of A and the second call names A itself. Both calls must leave the tree
    // untouched, or walks up to the root would never end.
    a->SetParent(deep);
    a->SetParent(a);
    EXPECT_EQ(a->GetParent(), root) << "no cycles";
    EXPECT_EQ(deep->GetRoot(), root);
    EXPECT_TRUE(deep->IsChildOf(root));
    EXPECT_FALSE(root->IsChildOf(deep));

    // The order goes from A, B, C to C, A, B, and after the next line to C, B, A.
    c->SetSiblingIndex(0);
    a->SetAsLastSibling();
    // An assertion that ends the test, as the index checks below mean little with a different
    // number of children.
    ASSERT_EQ(root->GetChildCount(), 3);
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(root->GetChild(1), b);
    EXPECT_EQ(root->GetChild(2), a);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    // One past the last index gives null instead of failing.
    EXPECT_EQ(root->GetChild(3), nullptr);

    EXPECT_EQ(root->Find("A/Deep"), deep);
    // An empty path names the transform the search starts from, whereas an empty segment beside a
    // slash matches nothing.
    EXPECT_EQ(root->Find(""), root);
    EXPECT_EQ(root->Find("A/"), nullptr) << "a trailing slash names an empty child";
    EXPECT_EQ(root->Find("/A"), nullptr);
    EXPECT_EQ(root->Find("Deep"), nullptr) << "segments name direct children only";
}

TEST_F(TransformTest, MovingUnderAnotherScenesObjectMovesScenes) {
    // Creating a scene does not make it active, so Traveller and Passenger below still start in
    // the persistent scene.
    engine::Scene* level = m_World.CreateScene("Level");
    engine::GameObject* anchor = m_World.CreateGameObject("Anchor", nullptr, level);
    engine::GameObject* traveller = m_World.CreateGameObject("Traveller");
    engine::GameObject* passenger = m_World.CreateGameObject("Passenger", traveller->GetTransform());
    EXPECT_EQ(passenger->GetScene(), m_World.GetPersistentScene());

    traveller->GetTransform()->SetParent(anchor->GetTransform());
    // The passenger was not moved itself: a change of scene reaches the whole subtree.
    EXPECT_EQ(passenger->GetScene(), level);
    traveller->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(traveller->GetScene(), level) << "unparenting keeps the scene";
    // Anchor and Traveller are the roots; Passenger is not counted because it has a parent.
    EXPECT_EQ(level->GetRootCount(), 2);
    EXPECT_EQ(m_World.GetPersistentScene()->GetRootCount(), 0);
}

}  // namespace
