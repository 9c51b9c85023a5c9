#pragma once

#include "engine/physics/PhysicsIds.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

/// Where a ray or swept sphere met a collider.
struct RaycastHit {
    ColliderId Collider;
    BodyId Body;  ///< null for a static collider
    uint64_t UserId = 0;
    glm::vec3 Point{0.0f};   ///< world space; for a sweep that starts overlapping, the sweep origin
    glm::vec3 Normal{0.0f};  ///< world space, facing the query; for a starting overlap, minus the direction
    float Distance = 0.0f;   ///< metres travelled along the direction; 0 for a starting overlap
};

/// A collider found by an overlap query.
struct OverlapHit {
    ColliderId Collider;
    BodyId Body;  ///< null for a static collider
    uint64_t UserId = 0;
};

}  // namespace engine
