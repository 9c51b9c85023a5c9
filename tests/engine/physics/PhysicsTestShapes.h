/*
 * Builds collider settings and poses in a single expression for the physics tests, leaving fields
 * that are not set here at the engine's defaults.
 */
#pragma once

#include "engine/physics/ColliderSettings.h"
#include "engine/physics/PhysicsPose.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace tervane::test {

// The size is the full extent, not half: a box 1 high placed at y = -0.5 has its top at y = 0.
inline engine::ColliderSettings BoxCollider(glm::vec3 size, uint64_t userId = 0, bool isTrigger = false,
                                            int layer = 0) {
    engine::ColliderSettings settings;
    settings.Shape = engine::ColliderShape::Box;
    settings.Size = size;
    settings.UserId = userId;
    settings.IsTrigger = isTrigger;
    settings.Layer = layer;
    return settings;
}

inline engine::ColliderSettings SphereCollider(float radius, uint64_t userId = 0, bool isTrigger = false,
                                               int layer = 0) {
    engine::ColliderSettings settings;
    settings.Shape = engine::ColliderShape::Sphere;
    settings.Radius = radius;
    settings.UserId = userId;
    settings.IsTrigger = isTrigger;
    settings.Layer = layer;
    return settings;
}

inline engine::PhysicsPose At(glm::vec3 position) {
    // The identity quaternion, with w first, so the pose is unrotated.
    return engine::PhysicsPose{position, {1.0f, 0.0f, 0.0f, 0.0f}};
}

}  // namespace tervane::test
