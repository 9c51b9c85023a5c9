#pragma once

#include "engine/render/Bounds.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A triangle mesh in CPU memory, before it is uploaded. Triangles are index triples wound so that
/// cross(b - a, c - a) points along the face's outside (clockwise as seen from outside in the game's
/// left-handed view).
struct MeshData {
    std::vector<glm::vec3> positions;    ///< model space, world units
    std::vector<glm::vec3> normals;      ///< one unit normal per position
    std::vector<glm::vec4> colors;       ///< empty (white) or one per position, 0..1
    std::vector<glm::vec2> uvs;          ///< empty (all zero) or one per position
    std::vector<std::uint32_t> indices;  ///< three per triangle

    /// Checks sizes and index ranges; false with the first problem in `error`.
    bool Validate(std::string& error) const;

    /// The box around every position; a zero box at the origin for an empty mesh.
    Bounds GetBounds() const;

    int GetTriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace engine
