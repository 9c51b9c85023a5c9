#pragma once

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshGeometry.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace navtest {

// A 40 x 40 floor centred on the origin with its top at y = 0, and a 4 x 4 box, 2 tall, in the middle.
constexpr float ArenaHalfSize = 20.0f;
constexpr float BoxHalfSize = 2.0f;
constexpr float Step = 1.0f / 60.0f;
// The baked surface sits within about a cell height of the real floor.
constexpr float HeightTolerance = 0.15f;

inline engine::NavMeshGeometry ArenaGeometry() {
    engine::NavMeshGeometry geometry;
    geometry.AddBox({0.0f, -0.1f, 0.0f}, {ArenaHalfSize, 0.1f, ArenaHalfSize}, engine::NavArea::Walkable);
    geometry.AddBox({0.0f, 1.0f, 0.0f}, {BoxHalfSize, 1.0f, BoxHalfSize}, engine::NavArea::Obstacle);
    return geometry;
}

inline std::unique_ptr<engine::NavMesh> BuildArena() {
    engine::NavMeshBuildResult result = engine::NavMesh::Build(ArenaGeometry());
    EXPECT_TRUE(result) << result.Error;
    return std::move(result.Mesh);
}

inline float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

// Horizontal distance from a point to the central box's footprint; zero inside it.
inline float DistanceToBox(const glm::vec3& point) {
    const float dx = std::max(std::abs(point.x) - BoxHalfSize, 0.0f);
    const float dz = std::max(std::abs(point.z) - BoxHalfSize, 0.0f);
    return std::hypot(dx, dz);
}

// Closest the segment a-b comes to the central box's footprint, sampled finely along it.
inline float SegmentDistanceToBox(const glm::vec3& a, const glm::vec3& b) {
    const int samples = std::max(1, static_cast<int>(glm::distance(a, b) / 0.01f));
    float closest = DistanceToBox(a);
    for (int i = 1; i <= samples; ++i) {
        closest = std::min(closest, DistanceToBox(a + (b - a) * (static_cast<float>(i) / samples)));
    }
    return closest;
}

}  // namespace navtest
