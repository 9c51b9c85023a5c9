#pragma once

#include "engine/core/Object.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/RigidBodySettings.h"
#include "engine/scene/Behaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace engine {

class PhysicsSystem;
class PhysicsWorld;

/// Puts its object under the control of the physics world. A dynamic body moves its transform:
/// after each step its pose is written to the transform, and a transform moved by code in between
/// teleports the body there (velocity kept). A kinematic body follows its transform instead, moved
/// there during each step so that it pushes dynamic bodies on its way. The body takes part while the
/// component is active-and-enabled; its shape is made of the colliders that attach to it. A dynamic
/// body below a parent that moves is carried along, as that reads as a move from code; a live
/// kinematic body moved far by its transform sweeps there in one step and pushes hard (deactivate it
/// for the move to have it placed instead).
///
/// The body is created when the object first becomes active (Awake); until then the getters give
/// defaults and velocities and forces are dropped, while settings and moves are kept for it.
class Rigidbody final : public Behaviour {
public:
    /// Belongs to `system`, which must be alive now; the component may outlive it.
    explicit Rigidbody(PhysicsSystem& system, const RigidBodySettings& settings = {});
    ~Rigidbody() override;

    /// The current settings, after the world's repairs of bad values.
    const RigidBodySettings& GetSettings() const { return m_Settings; }

    /// Kilograms, above 0 (bad values are logged and repaired).
    float GetMass() const { return m_Settings.Mass; }
    void SetMass(float mass);
    /// Linear damping per second; at least 0.
    float GetDrag() const { return m_Settings.Drag; }
    void SetDrag(float drag);
    /// Angular damping per second; at least 0.
    float GetAngularDrag() const { return m_Settings.AngularDrag; }
    void SetAngularDrag(float angularDrag);

    /// Kinematic bodies follow their transform and are not moved by forces. Switching either way
    /// leaves the body at rest.
    bool IsKinematic() const { return m_Settings.IsKinematic; }
    void SetKinematic(bool kinematic);

    /// Whether the world's gravity pulls the body while it is dynamic.
    bool GetUseGravity() const { return m_Settings.UseGravity; }
    void SetUseGravity(bool useGravity);

    /// Frozen position and rotation axes, in world axes; velocity on newly frozen axes is dropped.
    const BodyConstraints& GetConstraints() const { return m_Settings.Constraints; }
    void SetConstraints(const BodyConstraints& constraints);

    /// Linear velocity, m/s. Setting it is ignored while kinematic; frozen axes stay 0.
    glm::vec3 GetVelocity() const;
    void SetVelocity(const glm::vec3& velocity);
    /// Angular velocity, rad/s about world axes. Setting it is ignored while kinematic.
    glm::vec3 GetAngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    /// Pushes a dynamic body through its centre of mass; ignored while kinematic.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    /// Moves the body to a world position during the next step; the transform follows after it. A
    /// kinematic body pushes what is in its way. The latest call before a step wins.
    void MovePosition(const glm::vec3& position);
    /// Turns the body to a world rotation during the next step, like MovePosition.
    void MoveRotation(const glm::quat& rotation);

    /// The world's body; null before Awake and once the system is gone.
    BodyId GetBodyId() const { return m_Body; }

    /// The system the body belongs to; null once that system is gone.
    PhysicsSystem* GetSystem() const;

protected:
    void Awake() override;

private:
    friend class PhysicsSystem;

    // The world, if both the system and the body are alive.
    PhysicsWorld* LiveWorld() const;
    // Creates the body at the transform's pose if there is none and the system is alive; returns it.
    BodyId EnsureBody();
    // Copies the settings back after the world repaired them.
    void RefreshSettings();

    Handle<PhysicsSystem> m_System;
    RigidBodySettings m_Settings;
    BodyId m_Body;

    // Kept by the system between steps.
    bool m_WasLive = false;  // took part in the last update of the world
    // The transform's world pose as the system last left it (dynamic only): anything else means code
    // moved the transform, which teleports the body.
    bool m_HasSyncedPose = false;
    glm::vec3 m_SyncedPosition{0.0f};
    glm::quat m_SyncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::optional<glm::vec3> m_PendingPosition;
    std::optional<glm::quat> m_PendingRotation;
    bool m_MovedThisStep = false;  // a MovePosition/MoveRotation went into the current step
};

}  // namespace engine
