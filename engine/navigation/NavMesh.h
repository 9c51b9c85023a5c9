#pragma once

#include "engine/navigation/NavMeshBuildSettings.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavMeshGeometry;
struct NavMeshBuildResult;

/// A straight path across the mesh.
struct NavPath {
    /// Corners from the start (snapped onto the mesh) to the end; empty when either end is off the mesh.
    std::vector<glm::vec3> Points;
    /// True when the goal cannot be reached and the path stops at the closest reachable point instead.
    bool Partial = false;
};

/// Outcome of walking a straight line along the mesh surface.
struct NavMeshRaycastHit {
    /// True when a mesh border stopped the line before its end, or its start is off the mesh.
    bool Blocked = false;
    /// Where the line stopped: the hit point, or the end (on the mesh surface) when nothing was in the way.
    glm::vec3 Position{0.0f};
    /// Horizontal normal of the border that was hit; zero when not blocked.
    glm::vec3 Normal{0.0f};
    /// Horizontal distance from the start to `Position`, in world units.
    float Distance = 0.0f;
};

/// A baked navigation mesh (one tile covering the whole level) and the queries agents and AI make on
/// it. Built once per level from its geometry; crowds that walk on it must not outlive it.
class NavMesh {
public:
    /// Bakes a mesh from world-space triangles (index triples), all of them walkable where the slope
    /// allows. Never throws: failures come back in the result's `Error`.
    static NavMeshBuildResult Build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                                    const NavMeshBuildSettings& settings = {});
    /// Bakes a mesh from collected geometry, cutting holes where obstacles stand.
    static NavMeshBuildResult Build(const NavMeshGeometry& geometry,
                                    const NavMeshBuildSettings& settings = {});

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Closest point on the mesh inside the box `position` +- `halfExtents`, if any.
    std::optional<glm::vec3> FindNearestPoint(const glm::vec3& position, const glm::vec3& halfExtents) const;
    /// Closest point on the mesh no farther than `maxDistance` from `position`, if any.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& position, float maxDistance) const;
    /// Walks from `from` (snapped onto the mesh) toward `to` along the surface until a border stops it.
    NavMeshRaycastHit Raycast(const glm::vec3& from, const glm::vec3& to) const;
    /// Shortest path between the points nearest to `from` and `to` on the mesh.
    NavPath FindPath(const glm::vec3& from, const glm::vec3& to) const;
    /// True when `position` stands over a mesh polygon within `maxVerticalDistance` of its surface.
    bool IsOnMesh(const glm::vec3& position, float maxVerticalDistance = 0.5f) const;

    /// The settings the mesh was baked with.
    const NavMeshBuildSettings& GetSettings() const { return m_Settings; }
    /// Number of polygons in the mesh.
    int GetPolygonCount() const { return m_PolygonCount; }
    /// The underlying Detour mesh, for the crowd and debug drawing; owned by this object.
    dtNavMesh* GetDetourMesh() const { return m_Mesh.get(); }

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    NavMesh() = default;

    std::unique_ptr<dtNavMesh, MeshDeleter> m_Mesh;
    // Queries are logically const but Detour's search scratch lives in this object.
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> m_Query;
    NavMeshBuildSettings m_Settings;
    int m_PolygonCount = 0;
};

/// What `NavMesh::Build` hands back: a mesh, or a message saying what was wrong.
struct NavMeshBuildResult {
    /// The baked mesh; null when the build failed.
    std::unique_ptr<NavMesh> Mesh;
    /// Empty on success; otherwise what failed, naming the offending field or build stage.
    std::string Error;

    explicit operator bool() const { return Mesh != nullptr; }
};

}  // namespace engine
