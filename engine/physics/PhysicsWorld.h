#pragma once

#include "engine/physics/ColliderSettings.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/PhysicsWorldSettings.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBodySettings.h"
#include "engine/physics/TriggerEvent.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

/// The rigid-body simulation and its queries, on Bullet. Bodies and colliders are named by
/// generational ids; everything is in world space, Y up.
///
/// Rules the game relies on:
/// - One `Step(dt)` is one simulation step of dt seconds, with no substeps; the same sequence of
///   calls gives the same results.
/// - Contacts happen between a dynamic body and anything solid. Kinematic bodies push dynamic ones
///   but pass through static colliders and other kinematic bodies.
/// - Trigger events (`ConsumeTriggerEvents`) are reported for pairs where at least one collider is a
///   trigger and at least one side belongs to a body, kinematic or dynamic; two static colliders
///   never report. Colliders of the same body never report with each other. The layer collision
///   matrix filters contacts and trigger pairs alike.
/// - The world never calls out: removal and every other change are safe at any time, including
///   while walking the events just consumed.
/// Calls with stale ids are logged and do nothing (getters return defaults); removals of stale ids
/// are silently ignored.
class PhysicsWorld {
public:
    /// The step length the engine's fixed update uses, seconds.
    static constexpr float FixedTimeStep = 0.02f;
    /// Query mask that includes every layer.
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

    explicit PhysicsWorld(const PhysicsWorldSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- world -------------------------------------------------------------------------------

    /// Advances the simulation by dt seconds (> 0), then records trigger enters and exits.
    void Step(float dt);
    /// Gravity for dynamic bodies that use it, m/s^2; (0, -9.81, 0) by default.
    void SetGravity(const glm::vec3& gravity);
    glm::vec3 GetGravity() const;
    /// Lets layers a and b (0..31) collide and report triggers with each other; all pairs do by default.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;
    /// The trigger enters and exits since the last call, oldest first; the world keeps none of them.
    std::vector<TriggerEvent> ConsumeTriggerEvents();

    // --- bodies ------------------------------------------------------------------------------

    /// Creates an enabled body at the pose; it has no shape until colliders are added to it.
    BodyId CreateBody(const RigidBodySettings& settings, const PhysicsPose& pose);
    /// Removes the body together with all its colliders, reporting exits for their overlaps.
    void RemoveBody(BodyId body);
    /// Whether the id names a live body.
    bool IsBodyValid(BodyId body) const;
    /// A disabled body and its colliders leave simulation, triggers and queries (exits are
    /// reported); it keeps its pose and velocity for when it is enabled again.
    void SetBodyEnabled(BodyId body, bool enabled);
    bool IsBodyEnabled(BodyId body) const;
    /// The current settings, kept up to date by the setters below.
    RigidBodySettings GetBodySettings(BodyId body) const;

    /// World pose of the body's origin.
    PhysicsPose GetPose(BodyId body) const;
    /// Places the body at once (queries see it immediately); velocity is kept and no motion is
    /// implied, so nothing is pushed. Cancels pending MovePosition/MoveRotation.
    void SetPose(BodyId body, const PhysicsPose& pose);
    /// Moves the body to the position during the next Step. A kinematic body gets the velocity of
    /// that motion and pushes dynamic bodies in its way; a dynamic one is simply placed there.
    void MovePosition(BodyId body, const glm::vec3& position);
    /// Turns the body to the rotation during the next Step, like MovePosition.
    void MoveRotation(BodyId body, const glm::quat& rotation);

    /// Linear velocity, m/s; for a kinematic body, the one its last step's motion implied.
    glm::vec3 GetVelocity(BodyId body) const;
    /// Sets the linear velocity of a dynamic body (frozen axes stay 0); ignored for kinematic ones.
    void SetVelocity(BodyId body, const glm::vec3& velocity);
    /// Angular velocity, rad/s about world axes.
    glm::vec3 GetAngularVelocity(BodyId body) const;
    /// Sets the angular velocity of a dynamic body (frozen axes stay 0); ignored for kinematic ones.
    void SetAngularVelocity(BodyId body, const glm::vec3& angularVelocity);

    /// Switches between kinematic and dynamic; either way the body starts at rest.
    void SetKinematic(BodyId body, bool kinematic);
    bool IsKinematic(BodyId body) const;
    void SetUseGravity(BodyId body, bool useGravity);
    /// Freezes position and rotation axes from now on; the current velocity on them is dropped.
    void SetConstraints(BodyId body, const BodyConstraints& constraints);
    /// Kilograms, above 0.
    void SetMass(BodyId body, float mass);
    void SetDrag(BodyId body, float drag);
    void SetAngularDrag(BodyId body, float angularDrag);

    /// Pushes a dynamic body through its centre of mass; ignored for kinematic bodies.
    void AddForce(BodyId body, const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// Pushes a dynamic body at a world point, which also turns it unless its rotation is frozen.
    void AddForceAtPosition(BodyId body, const glm::vec3& force, const glm::vec3& point,
                            ForceMode mode = ForceMode::Force);

    // --- colliders ---------------------------------------------------------------------------

    /// Adds an enabled collider. With a null body it is static and `localPose` is its world pose;
    /// on a body it becomes part of the body's shape and `localPose` is relative to the body.
    /// Returns the null id if the body is given but not live.
    ColliderId AddCollider(BodyId body, const ColliderSettings& settings, const PhysicsPose& localPose = {});
    /// Removes the collider, reporting exits for its overlaps.
    void RemoveCollider(ColliderId collider);
    /// Whether the id names a live collider.
    bool IsColliderValid(ColliderId collider) const;
    /// A disabled collider takes part in nothing (exits are reported for its overlaps).
    void SetColliderEnabled(ColliderId collider, bool enabled);
    bool IsColliderEnabled(ColliderId collider) const;
    /// Replaces shape, trigger flag, layer and user id. Overlaps that persist report nothing new,
    /// except after a change of the trigger flag: exits now, enters after the next step.
    void SetColliderSettings(ColliderId collider, const ColliderSettings& settings);
    /// The settings as stored (after repairs of bad values).
    ColliderSettings GetColliderSettings(ColliderId collider) const;
    /// Moves the collider within its body, or in the world if it is static.
    void SetColliderLocalPose(ColliderId collider, const PhysicsPose& localPose);
    /// World pose of the collider's frame (its `Center` offset not included).
    PhysicsPose GetColliderWorldPose(ColliderId collider) const;
    /// The body the collider belongs to; null for a static collider.
    BodyId GetColliderBody(ColliderId collider) const;

    // --- queries -----------------------------------------------------------------------------

    /// The closest collider hit by a ray from origin along direction, up to maxDistance metres. A
    /// ray that starts inside a collider does not hit that collider.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      uint32_t layerMask = AllLayers, bool includeTriggers = true) const;
    /// Every collider a sphere meets when swept from origin along direction for up to maxDistance
    /// metres, nearest first (ties in id order). Colliders already overlapping the sphere at the
    /// origin are included with distance 0.
    std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                          float maxDistance, uint32_t layerMask = AllLayers,
                                          bool includeTriggers = true) const;
    /// Every collider overlapping the sphere, in id order.
    std::vector<OverlapHit> OverlapSphere(const glm::vec3& center, float radius,
                                          uint32_t layerMask = AllLayers, bool includeTriggers = true) const;

    /// Bullet's state behind the world; for the physics implementation files only.
    struct Impl;

private:
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine
