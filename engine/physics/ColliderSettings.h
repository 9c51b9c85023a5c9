#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

/// The primitive a collider is made of.
enum class ColliderShape { Box, Sphere, Capsule };

/// Describes one collider. Sizes are in metres in the collider's own frame; defaults match a unit box.
struct ColliderSettings {
    ColliderShape Shape = ColliderShape::Box;
    glm::vec3 Center{0.0f};  ///< offset of the shape from the collider's frame
    glm::vec3 Size{1.0f};    ///< box: full edge lengths
    float Radius = 0.5f;     ///< sphere and capsule
    float Height = 2.0f;     ///< capsule: total length including both caps; below 2 * Radius it is a sphere
    int Direction = 1;       ///< capsule axis: 0 X, 1 Y, 2 Z
    bool IsTrigger = false;  ///< reports overlaps as trigger events instead of colliding
    int Layer = 0;           ///< 0..31, filtered by the world's layer collision matrix and query masks
    uint64_t UserId = 0;     ///< opaque to physics, handed back in trigger events and query hits
};

}  // namespace engine
