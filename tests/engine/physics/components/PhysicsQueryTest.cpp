#include "engine/physics/components/ColliderHit.h"
#include "tests/engine/physics/components/PhysicsSceneFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tervane::test {
namespace {

/// The dash close-up sweep: the rider at the origin looking along +z, a leader's trigger marker
/// ahead on a kinematic body, a wall further on, a post behind, and a marker the rider already
/// stands in. Nothing has stepped yet: queries must see objects made this frame.
class PhysicsQuery : public PhysicsScene {
protected:
    PhysicsQuery() {
        engine::GameObject* leader = Spawn("Leader", {0.0f, 0.0f, 10.0f});
        leaderBody = AddBody(leader, true);
        ahead = AddSphere(Spawn("Marker", {0.0f, 0.0f, 10.0f}, leader), 1.0f, true);
        wall = AddBox(Spawn("Wall", {0.0f, 0.0f, 20.0f}), {10.0f, 10.0f, 1.0f});
        wall->GetGameObject()->SetLayer(13);
        AddBox(Spawn("Post", {0.0f, 0.0f, -10.0f}), {1.0f, 1.0f, 1.0f});
        underfoot = AddSphere(Spawn("Underfoot", {0.5f, 0.0f, 0.0f}), 1.0f, true);
    }

    static std::vector<std::string> Names(const std::vector<engine::ColliderHit>& hits) {
        std::vector<std::string> names;
        for (const engine::ColliderHit& hit : hits) {
            names.push_back(hit.gameObject->GetName());
        }
        return names;
    }

    engine::Rigidbody* leaderBody = nullptr;
    engine::SphereCollider* ahead = nullptr;
    engine::BoxCollider* wall = nullptr;
    engine::SphereCollider* underfoot = nullptr;
};

TEST_F(PhysicsQuery, SphereCastAllReportsComponentsNearestFirstWithStartingOverlapsAtZero) {
    const std::vector<engine::ColliderHit> hits =
        physics.SphereCastAll({0.0f, 0.0f, 0.0f}, 1.5f, {0.0f, 0.0f, 1.0f}, 25.0f);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Underfoot", "Marker", "Wall"}));

    EXPECT_EQ(hits[0].collider, underfoot);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].rigidbody, nullptr);

    EXPECT_EQ(hits[1].collider, ahead);
    EXPECT_EQ(hits[1].rigidbody, leaderBody) << "a child's marker reports the body it is part of";
    EXPECT_NEAR(hits[1].distance, 10.0f - 1.0f - 1.5f, 1e-3f);
    EXPECT_NEAR(hits[1].point.z, 9.0f, 1e-3f);
    EXPECT_NEAR(hits[1].normal.z, -1.0f, 1e-3f);

    const std::vector<engine::ColliderHit> solidOnly =
        physics.SphereCastAll({0.0f, 0.0f, 0.0f}, 1.5f, {0.0f, 0.0f, 1.0f}, 25.0f, ~(1u << 13), false);
    EXPECT_TRUE(solidOnly.empty()) << "triggers left out, and the wall's layer masked off";
}

TEST_F(PhysicsQuery, RaycastAndOverlapSphereReportComponents) {
    const std::optional<engine::ColliderHit> hit =
        physics.Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 50.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, ahead) << "the ray starts inside the underfoot marker, which it skips";
    EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);

    EXPECT_FALSE(
        physics.Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 50.0f, ~(1u << 13), false).has_value());

    EXPECT_EQ(physics.OverlapSphere({0.0f, 0.0f, 0.0f}, 0.2f), std::vector<engine::Collider*>{underfoot});

    // A collider switched off this frame is gone for the next query already.
    underfoot->SetEnabled(false);
    EXPECT_TRUE(physics.OverlapSphere({0.0f, 0.0f, 0.0f}, 0.2f).empty());
}

}  // namespace
}  // namespace tervane::test
