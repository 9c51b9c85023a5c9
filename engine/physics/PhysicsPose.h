#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// A rigid placement: world space for bodies and static colliders, body space for a body's colliders.
struct PhysicsPose {
    glm::vec3 Position{0.0f};                    ///< metres
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< unit quaternion, identity by default
};

}  // namespace engine
