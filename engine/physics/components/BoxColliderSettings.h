#pragma once

#include <glm/vec3.hpp>

namespace engine {

/// A BoxCollider as an asset describes it. Sizes are in the object's own units: its world scale
/// multiplies them.
struct BoxColliderSettings {
    bool isTrigger = false;  ///< reports overlaps to behaviours instead of colliding
    glm::vec3 center{0.0f};  ///< offset of the box from the object's origin
    glm::vec3 size{1.0f};    ///< full edge lengths, each at least 0
    bool enabled = true;     ///< the component's own enabled flag
};

}  // namespace engine
