#pragma once

#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldSettings.h"
#include "engine/physics/components/ColliderHit.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
class Engine;
class Rigidbody;

/// Ties one PhysicsWorld to the scene graph: Rigidbody and Collider components belong to a system,
/// which keeps the world in step with their objects and tells behaviours about trigger enters.
///
/// Finding the system: the app owns one next to the engine root and installs it once; neither the
/// engine root nor any global knows it. Components read from prefabs get it from the factories that
/// RegisterPhysicsComponentTypes bound to it; components made in code take it as a constructor
/// argument. Either side may go first: components and the installed step hold weak handles and do
/// nothing once the system is gone.
///
/// One fixed step (installed to run after the behaviours' FixedUpdate):
/// 1. bodies are created and enabled or disabled with their components; a dynamic body whose
///    transform code moved since the system last wrote it is teleported there (velocity kept); a
///    kinematic body is moved to its transform during the step, pushing dynamic bodies; one that has
///    just become active is placed there instead;
/// 2. colliders are added, enabled or disabled, attached to the nearest Rigidbody on their object or
///    above (else static), re-attached when that changes, re-shaped when their sizes, world scale,
///    trigger flag or object layer changed, and re-posed when their place on the body or (static) in
///    the world changed;
/// 3. the world steps by the fixed delta;
/// 4. dynamic bodies' poses, and those of bodies moved with MovePosition/MoveRotation, are written
///    to their transforms, parents before children;
/// 5. each trigger enter is told, as OnTriggerEnter(other collider), to every active-and-enabled
///    behaviour of the trigger collider's object and then of the other collider's object. An enter
///    is skipped if either collider is no longer active-and-enabled when its turn comes (an earlier
///    handler disabled it); a side is skipped if a handler destroyed a collider. Exits are not told.
///
/// Queries first apply steps 1 and 2 (kinematic bodies stay where the last step left them) and
/// report component hits; colliders added to the world directly are not reported.
class PhysicsSystem : public Object {
public:
    explicit PhysicsSystem(const PhysicsWorldSettings& settings = {});
    ~PhysicsSystem() override;

    /// Adds the fixed step above to `engine` as the fixed-step system "Physics". Once only: a second
    /// call is logged and ignored.
    void Install(Engine& engine);

    /// One fixed step of `dt` seconds (> 0), as installed.
    void FixedStep(float dt);

    /// Brings the world up to date with the scene without stepping (steps 1 and 2, kinematic moves
    /// aside).
    void SyncTransforms();

    /// The world itself, for gravity and for what the components do not cover.
    PhysicsWorld& GetWorld() { return m_World; }
    const PhysicsWorld& GetWorld() const { return m_World; }

    /// Lets objects on layers a and b (0..31) collide and report triggers with each other; all pairs
    /// do by default. Out-of-range layers are logged and ignored.
    void SetLayerCollision(int a, int b, bool collide) { m_World.SetLayerCollision(a, b, collide); }
    bool GetLayerCollision(int a, int b) const { return m_World.GetLayerCollision(a, b); }

    /// The closest collider a ray from origin along direction meets within maxDistance metres; a ray
    /// starting inside a collider does not hit it.
    std::optional<ColliderHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       uint32_t layerMask = PhysicsWorld::AllLayers,
                                       bool includeTriggers = true);
    /// Every collider a sphere meets when swept from origin along direction for up to maxDistance
    /// metres, nearest first; those overlapping it at the origin come with distance 0.
    std::vector<ColliderHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                           float maxDistance, uint32_t layerMask = PhysicsWorld::AllLayers,
                                           bool includeTriggers = true);
    /// Every collider overlapping the sphere, in the world's id order.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                         uint32_t layerMask = PhysicsWorld::AllLayers,
                                         bool includeTriggers = true);

    /// The collider component behind a world user id; null for 0 or a collider that is gone.
    Collider* FindCollider(uint64_t userId) const;

private:
    friend class Collider;
    friend class Rigidbody;

    // Called by the components from their constructors and destructors.
    void Register(Rigidbody& rigidbody);
    void Unregister(Rigidbody& rigidbody);
    void Register(Collider& collider);
    void Unregister(Collider& collider);

    void SyncBodies(bool forStep);
    void SyncBody(Rigidbody& rigidbody, bool forStep);
    void SyncColliders();
    void SyncCollider(Collider& collider);
    void WriteBackBodies();
    void DispatchTriggerEnters();

    std::optional<ColliderHit> ToHit(const RaycastHit& hit) const;

    PhysicsWorld m_World;
    bool m_Installed = false;
    std::vector<Rigidbody*> m_Rigidbodies;  // in order of creation
    std::vector<Collider*> m_Colliders;     // in order of creation
    std::unordered_map<uint64_t, Collider*> m_CollidersByKey;
    uint64_t m_NextColliderKey = 1;
};

}  // namespace engine
