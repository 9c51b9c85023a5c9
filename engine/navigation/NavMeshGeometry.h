#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// What a piece of level geometry means to the navigation bake.
enum class NavArea : std::uint8_t {
    /// Floors, ramps, ground: walkable wherever the slope allows.
    Walkable,
    /// Walls, rocks, crates: never walkable, and they cut a hole in the floor they stand on (one lower than
    /// the agents' max climb is stepped over like a kerb).
    Obstacle,
};

/// Collects the level's geometry, in world space, for `NavMesh::Build`. The scene loader adds boxes
/// and triangle meshes; nothing is baked until the geometry is handed to the build.
class NavMeshGeometry {
public:
    /// Adds an oriented box: centre and half sizes in world units, rotated about its centre.
    void AddBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                NavArea area);
    /// Adds an axis-aligned box.
    void AddBox(const glm::vec3& center, const glm::vec3& halfExtents, NavArea area);
    /// Adds a triangle mesh placed by `transform`. Triangles are index triples; a face is walkable from
    /// the side it is wound clockwise when seen from (the game's front-face convention). Returns an
    /// error message, and adds nothing, if an index is out of range or the index count is not a
    /// multiple of three.
    [[nodiscard]] std::optional<std::string> AddMesh(const std::vector<glm::vec3>& vertices,
                                                     const std::vector<int>& triangles,
                                                     const glm::mat4& transform, NavArea area);

    /// Removes everything added so far.
    void Clear();
    bool IsEmpty() const { return m_Triangles.empty(); }

    /// World-space vertices of everything added.
    const std::vector<glm::vec3>& GetVertices() const { return m_Vertices; }
    /// Vertex index triples into `GetVertices()`.
    const std::vector<int>& GetTriangles() const { return m_Triangles; }
    /// One area per triangle.
    const std::vector<NavArea>& GetAreas() const { return m_Areas; }

private:
    void AddTriangle(int a, int b, int c, NavArea area);

    std::vector<glm::vec3> m_Vertices;
    std::vector<int> m_Triangles;
    std::vector<NavArea> m_Areas;
};

}  // namespace engine
