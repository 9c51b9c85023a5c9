#pragma once

#include <glm/vec3.hpp>

namespace engine {

/// A SphereCollider as an asset describes it. The largest axis of the object's world scale
/// multiplies the radius.
struct SphereColliderSettings {
    bool isTrigger = false;  ///< reports overlaps to behaviours instead of colliding
    glm::vec3 center{0.0f};  ///< offset of the sphere from the object's origin
    float radius = 0.5f;     ///< at least 0
    bool enabled = true;     ///< the component's own enabled flag
};

}  // namespace engine
