#pragma once

#include <glm/vec3.hpp>

namespace engine {

/// World-wide simulation settings. Y is up.
struct PhysicsWorldSettings {
    glm::vec3 Gravity{0.0f, -9.81f, 0.0f};  ///< metres per second squared
};

}  // namespace engine
