#pragma once

#include <glm/vec3.hpp>

namespace engine {

/// A CapsuleCollider as an asset describes it. The world scale along the axis multiplies the
/// height; the larger of the other two axes multiplies the radius.
struct CapsuleColliderSettings {
    bool isTrigger = false;  ///< reports overlaps to behaviours instead of colliding
    glm::vec3 center{0.0f};  ///< offset of the capsule from the object's origin
    float radius = 0.5f;     ///< at least 0
    float height = 2.0f;  ///< total length including both caps, at least 0; below 2 * radius it is a sphere
    int direction = 1;    ///< the object's axis the capsule lies along: 0 X, 1 Y, 2 Z
    bool enabled = true;  ///< the component's own enabled flag
};

}  // namespace engine
