#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/MeshData.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// What one drawn copy of a mesh reads per instance (attribute locations 4..11 of the mesh shader).
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};  ///< inverse transpose of the model's linear part
    glm::vec4 color{1.0f};         ///< the material's colour
};

/// A mesh uploaded to the GPU once: one interleaved vertex buffer, one index buffer, one vertex array.
/// Needs a current GL context; owned by the renderer's mesh cache.
class Mesh {
public:
    /// Validates and uploads `data`; null with the problem in `error`.
    static std::unique_ptr<Mesh> Upload(const MeshData& data, std::string& error);

    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    /// Draws `count` copies in one call, reading their MeshInstance records from `instanceBuffer`
    /// starting at record `first`.
    void DrawInstances(std::uint32_t instanceBuffer, std::size_t first, int count) const;

    /// The model-space box of the positions, for culling and blob shadows.
    const Bounds& GetBounds() const { return m_Bounds; }
    int GetIndexCount() const { return m_IndexCount; }

private:
    Mesh() = default;

    std::uint32_t m_VertexArray = 0;
    std::uint32_t m_VertexBuffer = 0;
    std::uint32_t m_IndexBuffer = 0;
    int m_IndexCount = 0;
    Bounds m_Bounds;
};

}  // namespace engine
