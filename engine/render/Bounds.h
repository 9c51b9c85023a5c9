#pragma once

#include <glm/vec3.hpp>

namespace engine {

/// An axis-aligned box given by its corners (world units). An empty box has min > max.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    /// Half the size along each axis.
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

}  // namespace engine
