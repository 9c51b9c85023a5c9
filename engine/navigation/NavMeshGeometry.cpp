/*
 * Gathers boxes and meshes into one shared vertex list, an index list and a list of areas, which
 * NavMesh::Build later reads. Each shape appends its vertices first and then its triangles through
 * AddTriangle, with indices shifted by the number of vertices already stored. Entry k of the areas
 * belongs to indices 3k to 3k + 2, so the lists must grow and be cleared together.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include <glm/vec4.hpp>

#include <array>

namespace engine {

void NavMeshGeometry::AddBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                             NavArea area) {
    // Taken before the corners are added. For a second box it is 8, so the +Y face becomes
    // triangles 10, 14, 15 and 10, 15, 11.
    const int base = static_cast<int>(m_Vertices.size());
    // Corner i has bit 0 for +X, bit 1 for +Y, bit 2 for +Z.
    for (int i = 0; i < 8; ++i) {
        // Corner 5 is binary 101, giving +X, -Y, +Z. It is rotated about the box's own centre
        // before being moved into place.
        const glm::vec3 local((i & 1) ? halfExtents.x : -halfExtents.x,
                              (i & 2) ? halfExtents.y : -halfExtents.y,
                              (i & 4) ? halfExtents.z : -halfExtents.z);
        m_Vertices.push_back(center + rotation * local);
    }
    // Each face wound clockwise seen from outside, so the top comes out walkable and the bottom not.
    static constexpr std::array<std::array<int, 4>, 6> Faces = {{
        {2, 6, 7, 3},  // +Y
        {0, 1, 5, 4},  // -Y
        {1, 3, 7, 5},  // +X
        {0, 4, 6, 2},  // -X
        {4, 5, 7, 6},  // +Z
        {0, 2, 3, 1},  // -Z
    }};
    for (const auto& face : Faces) {
        AddTriangle(base + face[0], base + face[1], base + face[2], area);
        AddTriangle(base + face[0], base + face[2], base + face[3], area);
    }
}

void NavMeshGeometry::AddBox(const glm::vec3& center, const glm::vec3& halfExtents, NavArea area) {
    AddBox(center, halfExtents, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), area);
}

// Checks all indices against the caller's own list before storing anything, so a refused mesh
// leaves the geometry unchanged.
std::optional<std::string> NavMeshGeometry::AddMesh(const std::vector<glm::vec3>& vertices,
                                                    const std::vector<int>& triangles,
                                                    const glm::mat4& transform, NavArea area) {
    if (triangles.size() % 3 != 0) {
        return "triangles: " + std::to_string(triangles.size()) + " indices is not a multiple of 3";
    }
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size()) {
            return "triangles[" + std::to_string(i) + "]: index " + std::to_string(triangles[i]) +
                   " is out of range for " + std::to_string(vertices.size()) + " vertices";
        }
    }
    const int base = static_cast<int>(m_Vertices.size());
    for (const glm::vec3& vertex : vertices) {
        m_Vertices.push_back(glm::vec3(transform * glm::vec4(vertex, 1.0f)));
    }
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        AddTriangle(base + triangles[i], base + triangles[i + 1], base + triangles[i + 2], area);
    }
    return std::nullopt;
}

void NavMeshGeometry::Clear() {
    m_Vertices.clear();
    m_Triangles.clear();
    m_Areas.clear();
}

void NavMeshGeometry::AddTriangle(int a, int b, int c, NavArea area) {
    m_Triangles.insert(m_Triangles.end(), {a, b, c});
    m_Areas.push_back(area);
}

}  // namespace engine
