#pragma once

#include <glm/vec3.hpp>

namespace engine {

/// Axes a body may not move along or turn about under simulation, in world axes. Placing a body
/// with `SetPose` ignores them.
struct BodyConstraints {
    glm::bvec3 FreezePosition{false};
    glm::bvec3 FreezeRotation{false};
};

/// Describes a rigid body. The centre of mass is the body's origin; its inertia comes from its
/// solid colliders.
struct RigidBodySettings {
    float Mass = 1.0f;  ///< kilograms, above 0
    bool IsKinematic =
        false;               ///< moved only by the game (SetPose, MovePosition/MoveRotation), never by forces
    bool UseGravity = true;  ///< takes the world's gravity while dynamic
    float Drag = 0.0f;       ///< linear damping per second: each step scales velocity by 1 / (1 + dt * Drag)
    float AngularDrag = 0.05f;  ///< the same for angular velocity
    BodyConstraints Constraints;
};

}  // namespace engine
