#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/MeshData.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// A mesh uploaded to the GPU once: one interleaved vertex buffer, one index buffer, one vertex array.
/// Needs a current GL context; owned by the renderer's mesh cache.
class Mesh {
public:
    /// Validates and uploads `data`; null with the problem in `error`.
    static std::unique_ptr<Mesh> Upload(const MeshData& data, std::string& error);

    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    /// Binds the vertex array and issues one indexed draw.
    void Draw() const;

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
