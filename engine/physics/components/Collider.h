#pragma once

#include "engine/core/Object.h"
#include "engine/physics/ColliderSettings.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

class PhysicsSystem;
class Rigidbody;

/// A shape of the physics world that follows its object. It becomes part of the nearest Rigidbody
/// on its object or above (one body may gather colliders from several child objects), else it is
/// static. It takes part while active-and-enabled; its layer is its object's, and its object's world
/// scale multiplies its sizes and center. The PhysicsSystem brings the world up to date with changes
/// to the collider, its object and the hierarchy before each step and each query.
class Collider : public Behaviour {
public:
    ~Collider() override;

    /// Whether overlaps are reported to behaviours (OnTriggerEnter) instead of being collided with.
    bool IsTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool isTrigger) { m_IsTrigger = isTrigger; }

    /// Offset of the shape from the object's origin, in the object's own (scaled) units.
    const glm::vec3& GetCenter() const { return m_Center; }
    void SetCenter(const glm::vec3& center) { m_Center = center; }

    /// The Rigidbody the collider was made part of at the last update of the world; null while
    /// static or not yet in the world.
    Rigidbody* GetAttachedRigidbody() const;

    /// The world's collider; null while the collider has not been put into the world.
    ColliderId GetColliderId() const { return m_Id; }

    /// The system the collider belongs to; null once that system is gone.
    PhysicsSystem* GetSystem() const;

protected:
    Collider(PhysicsSystem& system, bool isTrigger, const glm::vec3& center, bool enabled);

    /// Fills the shape fields of `out` (Shape, Size, Radius, Height, Direction) from the collider's
    /// own sizes and the object's world scale `scale`.
    virtual void BakeShape(const glm::vec3& scale, ColliderSettings& out) const = 0;

private:
    friend class PhysicsSystem;

    Handle<PhysicsSystem> m_System;
    bool m_IsTrigger;
    glm::vec3 m_Center;

    // Kept by the system: what the world holds for this collider, so that only changes are sent.
    uint64_t m_Key = 0;  // names this component in the world's user ids; never 0 once registered
    ColliderId m_Id;
    BodyId m_Body;
    Handle<Rigidbody> m_AttachedRigidbody;
    ColliderSettings m_Applied;
    PhysicsPose m_AppliedPose;
};

}  // namespace engine
