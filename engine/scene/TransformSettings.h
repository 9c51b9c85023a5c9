#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// The local pose of a transform as an asset describes it.
struct TransformSettings {
    glm::vec3 localPosition{0.0f};                    ///< relative to the parent, world units
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< relative to the parent
    glm::vec3 localScale{1.0f};                       ///< relative to the parent
};

}  // namespace engine
