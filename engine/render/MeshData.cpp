/*
 * Checks that a mesh's arrays fit together before anything indexes them, and measures its box.
 */
#include "engine/render/MeshData.h"

#include <glm/common.hpp>

namespace engine {

bool MeshData::Validate(std::string& error) const {
    const std::size_t count = positions.size();
    // Normals are required, unlike colours and uvs, which may be left out as a whole but not in
    // part.
    if (normals.size() != count) {
        error = "mesh has ";
        error.append(std::to_string(normals.size())).append(" normals for ").append(std::to_string(count));
        error.append(" positions");
        return false;
    }
    if (!colors.empty() && colors.size() != count) {
        error = "mesh has ";
        error.append(std::to_string(colors.size())).append(" colours for ").append(std::to_string(count));
        error.append(" positions");
        return false;
    }
    if (!uvs.empty() && uvs.size() != count) {
        error = "mesh has ";
        error.append(std::to_string(uvs.size())).append(" uvs for ").append(std::to_string(count));
        error.append(" positions");
        return false;
    }
    // An empty mesh passes all the checks: zero is a multiple of 3 and there is no index to test.
    if (indices.size() % 3 != 0) {
        error = "mesh index count ";
        error.append(std::to_string(indices.size())).append(" is not a multiple of 3");
        return false;
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // With 4 positions the valid indices are 0..3; a 4 would make the GPU fetch past the
        // vertex buffer.
        if (indices[i] >= count) {
            error = "mesh index ";
            error.append(std::to_string(i)).append(" is ").append(std::to_string(indices[i]));
            error.append(", past the last of ").append(std::to_string(count)).append(" positions");
            return false;
        }
    }
    return true;
}

Bounds MeshData::GetBounds() const {
    if (positions.empty()) {
        return {};
    }
    // Starts from a real position, not from zero, so a mesh far from the origin does not get a box
    // stretched to it.
    Bounds bounds{positions.front(), positions.front()};
    for (const glm::vec3& position : positions) {
        bounds.min = glm::min(bounds.min, position);
        bounds.max = glm::max(bounds.max, position);
    }
    return bounds;
}

}  // namespace engine
