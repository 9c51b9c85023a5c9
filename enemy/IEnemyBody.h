#pragma once

#include <glm/vec3.hpp>

namespace tervane {

/// The physical side of an enemy: the trigger collider on its root that receives strikes and the
/// rigid body it falls with. Implemented on the enemy's root object by the physics components.
class IEnemyBody {
public:
    virtual ~IEnemyBody() = default;

    /// Enables or disables the collider on the root object; a disabled one gets no triggers.
    virtual void SetColliderEnabled(bool enabled) = 0;
    /// A kinematic body is moved only by code (following a point); otherwise gravity acts on it.
    virtual void SetKinematic(bool kinematic) = 0;
    /// World units per second.
    virtual void SetVelocity(const glm::vec3& velocity) = 0;
};

}  // namespace tervane
