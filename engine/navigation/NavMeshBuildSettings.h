#pragma once

#include <glm/vec3.hpp>

namespace engine {

/// How a navigation mesh is baked from level geometry. Distances are world units (metres), angles degrees.
/// The defaults suit the game's riders and foot soldiers on flat arenas.
struct NavMeshBuildSettings {
    /// Radius of the agents the mesh is baked for: walkable area is shrunk by this much around walls.
    float AgentRadius = 0.5f;
    /// Clearance an agent needs above the floor.
    float AgentHeight = 2.0f;
    /// Highest step an agent walks up or down.
    float AgentMaxClimb = 0.4f;
    /// Steepest slope still walkable, in degrees (0 to below 90).
    float AgentMaxSlope = 45.0f;
    /// Horizontal voxel size: smaller follows walls closer but bakes slower.
    float CellSize = 0.2f;
    /// Vertical voxel size.
    float CellHeight = 0.1f;
    /// Longest polygon edge along the mesh border; 0 leaves edges unsplit.
    float MaxEdgeLength = 12.0f;
    /// How far a simplified border may stray from the voxel outline, in cells.
    float MaxSimplificationError = 1.3f;
    /// Walkable islands smaller than this many cells (squared side) are dropped, e.g. tops of crates.
    int MinRegionSize = 8;
    /// Regions smaller than this many cells (squared side) are merged into neighbours.
    int MergeRegionSize = 20;
    /// Spacing of height samples on the detail mesh, in cells; below 0.9 keeps only polygon corners.
    float DetailSampleDistance = 6.0f;
    /// How far the detail mesh may stray from the real floor, in cell heights.
    float DetailSampleMaxError = 1.0f;
    /// Half size of the box searched around a point given to a query or an agent to find the mesh.
    glm::vec3 QueryHalfExtents{4.0f, 4.0f, 4.0f};
};

}  // namespace engine
