/*
 * Checks what PhysicsWorld reports to its three spatial queries: the sphere sweep, the ray and the
 * sphere overlap. Each test fills a small world with colliders that carry user ids, queries it,
 * and compares the ids and distances with values worked out by hand from the shapes. No test here
 * calls Step, so a query has to see added colliders, new poses and enable switches straight away.
 * A collider added with an empty body id stands on its own at the pose given, while one added with
 * a body's id moves and switches off with that body.
 */
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestShapes.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

using engine::BodyId;
using engine::ColliderId;
using engine::PhysicsWorld;
using engine::RaycastHit;
using tervane::test::At;
using tervane::test::BoxCollider;
using tervane::test::SphereCollider;

namespace {

// Keeps the order of the hits and drops nothing, so one comparison with an expected list catches a
// missing hit, an extra one, a duplicate and a wrong order. No hits give an empty list.
std::vector<uint64_t> UserIds(const std::vector<RaycastHit>& hits) {
    std::vector<uint64_t> ids;
    for (const RaycastHit& hit : hits) {
        ids.push_back(hit.UserId);
    }
    return ids;
}

}  // namespace

TEST(PhysicsWorldQuery, SphereCastAllFindsEverythingAlongThePathNearestFirst) {
    // The dash close-up sweep: radius 1.5 from (0, 1, 0) along +Z for 25 m. Unit boxes stand on
    // the path; the sweep reaches 25 + 1.5 m, so a near face at 26.4 m is met and one at 26.6 m is not.
    PhysicsWorld world;
    // The origin has the same height as the box centres, so the sphere meets each near face
    // head-on. Contact distance is then the face's z minus the radius: the box at z = 10 has its
    // face at 9.5 and is met at 9.5 - 1.5 = 8.
    const glm::vec3 origin{0.0f, 1.0f, 0.0f};
    const glm::vec3 unit{1.0f, 1.0f, 1.0f};
    world.AddCollider({}, BoxCollider(unit, 1, true), At({0.0f, 1.0f, 1.0f}));      // overlaps at the start
    world.AddCollider({}, BoxCollider(unit, 2, true, 5), At({0.0f, 1.0f, 10.0f}));  // layer 5
    world.AddCollider({}, BoxCollider(unit, 3, true), At({0.0f, 1.0f, 20.0f}));
    world.AddCollider({}, BoxCollider(unit, 4, true), At({0.0f, 1.0f, 26.9f}));  // just within reach
    world.AddCollider({}, BoxCollider(unit, 6, true), At({0.0f, 1.0f, 27.1f}));  // just beyond
    // Added last but expected third in a full sweep, so the result can't pass by listing colliders
    // in the order they were added.
    world.AddCollider({}, BoxCollider(unit, 5), At({0.0f, 1.0f, 14.0f}));        // solid: the sweep goes on

    // Contacts come at 0, 8, 12, 18 and 24.9 m, and the box with id 6 would come at 25.1 m. A
    // maximum of 12.5 therefore keeps the first three, and 25 keeps everything but id 6.
    struct Case {
        const char* name;
        float maxDistance;
        uint32_t layerMask;
        // When false, the trigger that overlaps the start must vanish too, which leaves only the
        // solid box with id 5.
        bool includeTriggers;
        std::vector<uint64_t> expected;
    };
    // columns: name, max distance, layer mask, include triggers, user ids hit in order
    const Case cases[] = {
        {"full reach", 25.0f, PhysicsWorld::AllLayers, true, {1, 2, 5, 3, 4}},
        {"short", 12.5f, PhysicsWorld::AllLayers, true, {1, 2, 5}},   // maxDistance cuts it
        {"no triggers", 25.0f, PhysicsWorld::AllLayers, false, {5}},  // start overlap too
        {"layer 5 masked", 25.0f, ~(1u << 5), true, {1, 5, 3, 4}},
        {"zero distance", 0.0f, PhysicsWorld::AllLayers, true, {1}},  // only the start overlap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hits = world.SphereCastAll(origin, 1.5f, {0.0f, 0.0f, 1.0f}, c.maxDistance, c.layerMask,
                                              c.includeTriggers);
        EXPECT_EQ(UserIds(hits), c.expected);
    }

    // The distances below are in metres even though the direction has length 2; without
    // normalising, they would come out halved or the reach doubled. The call also relies on the
    // default mask and trigger flag letting through layer 5 and the four triggers.
    const auto hits =
        world.SphereCastAll(origin, 1.5f, {0.0f, 0.0f, 2.0f}, 25.0f);  // direction need not be unit
    // Has to stop the test on a mismatch, because the loop indexes a table of five and the later
    // lines read the first two hits.
    ASSERT_EQ(hits.size(), 5u);
    const float expectedDistances[] = {0.0f, 8.0f, 12.0f, 18.0f, 24.9f};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].Distance, expectedDistances[i], 0.01f) << "hit " << i;
    }
    // A collider already touched at the start has no contact point along the path. The hit then
    // carries distance 0, the sweep's origin as its point and the reversed unit direction as its
    // normal.
    EXPECT_EQ(hits[0].Point, origin);
    EXPECT_EQ(hits[0].Normal, glm::vec3(0.0f, 0.0f, -1.0f));
    // The point lies on the box's near face, 10 - 0.5 = 9.5, and not at the sphere's centre, which
    // is at z = 8 on contact.
    EXPECT_NEAR(hits[1].Point.z, 9.5f, 0.01f);
    EXPECT_NEAR(hits[1].Normal.z, -1.0f, 1e-3f);
}

TEST(PhysicsWorldQuery, CollidersTakeTheExtentsTheirSettingsGive) {
    // Direction picks the capsule's long axis: 0 is X, 1 is Y and 2 is Z. The cases shoot along
    // that axis, so the measured distance depends on the full height and not just on the radius.
    auto capsule = [](float radius, float height, int direction) {
        engine::ColliderSettings settings;
        settings.Shape = engine::ColliderShape::Capsule;
        settings.Radius = radius;
        settings.Height = height;
        settings.Direction = direction;
        return settings;
    };
    engine::ColliderSettings offsetBall = SphereCollider(0.5f);
    offsetBall.Center = {0.0f, 0.0f, 1.0f};
    engine::ColliderSettings badLayer = SphereCollider(1.0f);
    // Beyond the 32 bits of a layer mask. Its case queries with mask 1u, so a hit proves that the
    // collider ended up on layer 0.
    badLayer.Layer = 40;
    // A quarter turn about Y brings the box's 1 m side to face Z in place of its 4 m side, so the
    // ray from z = 10 travels 10 - 0.5 = 9.5 m instead of 10 - 2 = 8 m.
    const engine::PhysicsPose turned{{0.0f, 0.0f, 0.0f},
                                     glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))};
    const glm::vec3 fromZ{0.0f, 0.0f, 10.0f};
    const glm::vec3 alongMinusZ{0.0f, 0.0f, -1.0f};

    struct Case {
        const char* name;
        engine::ColliderSettings settings;
        engine::PhysicsPose pose;
        glm::vec3 origin;
        glm::vec3 direction;
        uint32_t layerMask;
        // Start distance minus the half extent on the ray's axis. The 4 m capsule gives 10 - 2 =
        // 8, since its caps count towards the height. A height of 0.5 is less than the two radii
        // together, so that capsule shrinks to a ball and gives 10 - 0.5 = 9.5.
        float expectedDistance;
    };
    // columns: name, collider settings, its world pose, ray origin, ray direction, layer mask,
    // distance to the surface
    const Case cases[] = {
        {"box size is full length",
         BoxCollider({1.0f, 2.0f, 4.0f}),
         {},
         fromZ,
         alongMinusZ,
         PhysicsWorld::AllLayers,
         8.0f},
        {"box turned a quarter", BoxCollider({1.0f, 2.0f, 4.0f}), turned, fromZ, alongMinusZ,
         PhysicsWorld::AllLayers, 9.5f},
        {"centre offsets the shape", offsetBall, {}, fromZ, alongMinusZ, PhysicsWorld::AllLayers, 8.5f},
        {"capsule height includes caps",
         capsule(0.5f, 4.0f, 2),
         {},
         fromZ,
         alongMinusZ,
         PhysicsWorld::AllLayers,
         8.0f},
        {"capsule along X",
         capsule(0.5f, 4.0f, 0),
         {},
         {10.0f, 0.0f, 0.0f},
         {-1.0f, 0.0f, 0.0f},
         PhysicsWorld::AllLayers,
         8.0f},
        {"short capsule is a ball",
         capsule(0.5f, 0.5f, 1),
         {},
         {0.0f, 10.0f, 0.0f},
         {0.0f, -1.0f, 0.0f},
         PhysicsWorld::AllLayers,
         9.5f},
        {"negative radius means its size",
         SphereCollider(-1.0f),
         {},
         fromZ,
         alongMinusZ,
         PhysicsWorld::AllLayers,
         9.0f},
        {"layer out of range falls back to 0", badLayer, {}, fromZ, alongMinusZ, 1u, 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, since all the shapes sit around the origin and would
        // otherwise block each other's rays.
        PhysicsWorld world;
        world.AddCollider({}, c.settings, c.pose);
        const auto hit = world.Raycast(c.origin, c.direction, 20.0f, c.layerMask);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->Distance, c.expectedDistance, 1e-3f);
    }
}

TEST(PhysicsWorldQuery, RaycastNamesTheHitPartOfACompoundBody) {
    // A kinematic body with unit boxes 2 m left (layer 0) and right (layer 1) of its origin, turned
    // by nothing; a trigger ball at z = 5.
    PhysicsWorld world;
    engine::RigidBodySettings kinematic;
    kinematic.IsKinematic = true;
    const BodyId body = world.CreateBody(kinematic, At({0.0f, 0.0f, 0.0f}));
    // The pose given with a body's collider is relative to that body. Each part keeps its own user
    // id and layer, which lets a mask hide one part and leave the other.
    world.AddCollider(body, BoxCollider({1.0f, 1.0f, 1.0f}, 1, false, 0), At({-2.0f, 0.0f, 0.0f}));
    world.AddCollider(body, BoxCollider({1.0f, 1.0f, 1.0f}, 2, false, 1), At({2.0f, 0.0f, 0.0f}));
    world.AddCollider({}, SphereCollider(0.5f, 3, true), At({0.0f, 0.0f, 5.0f}));
    const glm::vec3 down{0.0f, -1.0f, 0.0f};

    struct Case {
        const char* name;
        glm::vec3 origin;
        glm::vec3 direction;
        float maxDistance;
        uint32_t layerMask;
        bool includeTriggers;
        // Empty means that no hit is expected. That covers a ray starting inside a solid box, so a
        // ray differs here from the sphere sweep, which does report what it overlaps at the start.
        std::optional<uint64_t> expectedUser;
        float expectedDistance;
    };
    // columns: name, origin, direction, max distance, layer mask, include triggers, user id hit
    // (none: no hit), distance
    const Case cases[] = {
        {"right part", {2.0f, 5.0f, 0.0f}, down, 10.0f, PhysicsWorld::AllLayers, true, 2, 4.5f},
        {"left part", {-2.0f, 5.0f, 0.0f}, down, 10.0f, PhysicsWorld::AllLayers, true, 1, 4.5f},
        {"part masked", {2.0f, 5.0f, 0.0f}, down, 10.0f, ~(1u << 1), true, std::nullopt, 0.0f},
        {"too short", {2.0f, 5.0f, 0.0f}, down, 4.0f, PhysicsWorld::AllLayers, true, std::nullopt, 0.0f},
        {"starts inside", {2.0f, 0.0f, 0.0f}, down, 10.0f, PhysicsWorld::AllLayers, true, std::nullopt, 0.0f},
        {"trigger", {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -1.0f}, 10.0f, PhysicsWorld::AllLayers, true, 3, 4.5f},
        {"trigger skipped",
         {0.0f, 0.0f, 10.0f},
         {0.0f, 0.0f, -1.0f},
         10.0f,
         PhysicsWorld::AllLayers,
         false,
         std::nullopt,
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = world.Raycast(c.origin, c.direction, c.maxDistance, c.layerMask, c.includeTriggers);
        ASSERT_EQ(hit.has_value(), c.expectedUser.has_value());
        if (hit) {
            EXPECT_EQ(hit->UserId, *c.expectedUser);
            EXPECT_NEAR(hit->Distance, c.expectedDistance, 1e-3f);
            // Every hit here is head-on, so a unit normal facing back at the ray gives exactly -1
            // with the unit direction.
            EXPECT_NEAR(glm::dot(hit->Normal, c.direction), -1.0f, 1e-3f);
        }
    }

    // Parts follow their body.
    world.SetPose(body, At({0.0f, -1.0f, 0.0f}));
    // Asked right after SetPose with no step between. The box top has dropped from 0.5 to -0.5, so
    // the distance grows from 4.5 to 5.5.
    const auto moved = world.Raycast({2.0f, 5.0f, 0.0f}, down, 10.0f);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->Body, body);
    EXPECT_NEAR(moved->Distance, 5.5f, 1e-3f);
}

TEST(PhysicsWorldQuery, OverlapSphereListsActiveCollidersInIdOrder) {
    PhysicsWorld world;
    const ColliderId left =
        world.AddCollider({}, BoxCollider({1.0f, 1.0f, 1.0f}, 1), At({-2.0f, 0.0f, 0.0f}));
    const BodyId body = world.CreateBody({}, At({2.0f, 0.0f, 0.0f}));
    world.AddCollider(body, BoxCollider({1.0f, 1.0f, 1.0f}, 2));
    world.AddCollider({}, SphereCollider(0.5f, 3, true), At({0.0f, 0.0f, 0.0f}));

    // Returns the ids in the order the world lists them, without sorting, so the expectations
    // below also check the order.
    auto users = [&world](float radius, bool includeTriggers) {
        std::vector<uint64_t> ids;
        for (const engine::OverlapHit& hit :
             world.OverlapSphere({0.0f, 0.0f, 0.0f}, radius, PhysicsWorld::AllLayers, includeTriggers)) {
            ids.push_back(hit.UserId);
        }
        return ids;
    };
    // The boxes' near faces are 1.5 m from the centre: a radius of 1.4 reaches only the trigger
    // ball there, and 1.6 reaches both boxes as well. The ball is nearest yet comes last, so the
    // list isn't sorted by distance.
    EXPECT_EQ(users(1.4f, true), std::vector<uint64_t>({3}));
    EXPECT_EQ(users(1.6f, true), std::vector<uint64_t>({1, 2, 3}));
    EXPECT_EQ(users(1.6f, false), std::vector<uint64_t>({1, 2}));
    world.SetColliderEnabled(left, false);
    EXPECT_EQ(users(1.6f, false), std::vector<uint64_t>({2}));
    world.SetBodyEnabled(body, false);
    EXPECT_EQ(users(1.6f, false), std::vector<uint64_t>());
    // Enabling the body brings back its own collider only; the left box was switched off by itself
    // and stays out.
    world.SetBodyEnabled(body, true);
    EXPECT_EQ(users(1.6f, false), std::vector<uint64_t>({2}));
}
