/*
 * Turns checked CPU mesh data into GL buffers and draws many copies of it with one call. Upload
 * fills the vertex and index buffers and records the per-vertex layout in the vertex array. The
 * per-instance attributes are only switched on there; DrawInstances points them at the caller's
 * buffer before each draw. Upload, drawing and destruction all need the GL context to be current.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

namespace engine {

namespace {

// One vertex as the mesh shader reads it (attribute locations 0..3).
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
    glm::vec2 uv;
};

// An attribute location holds at most four floats, so each matrix takes one per column: model
// 4..7, normal matrix 8..10, colour 11. The end is exclusive.
constexpr GLuint FirstInstanceLocation = 4;  // model (4 columns), normal matrix (3), colour
constexpr GLuint EndInstanceLocation = 12;

}  // namespace

std::unique_ptr<Mesh> Mesh::Upload(const MeshData& data, std::string& error) {
    // Must come first: the loop below indexes normals, colours and uvs by position without further
    // checks.
    if (!data.Validate(error)) {
        return nullptr;
    }
    std::vector<Vertex> vertices(data.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = data.positions[i];
        vertices[i].normal = data.normals[i];
        // Missing colours become white, which leaves a multiplied colour unchanged.
        vertices[i].color = data.colors.empty() ? glm::vec4(1.0f) : data.colors[i];
        vertices[i].uv = data.uvs.empty() ? glm::vec2(0.0f) : data.uvs[i];
    }
    std::unique_ptr<Mesh> mesh(new Mesh());
    mesh->m_IndexCount = static_cast<int>(data.indices.size());
    mesh->m_Bounds = data.GetBounds();

    GLuint ids[2] = {0, 0};
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(2, ids);
    mesh->m_VertexArray = vao;
    mesh->m_VertexBuffer = ids[0];
    mesh->m_IndexBuffer = ids[1];

    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, ids[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be made while `vao` is bound;
    // DrawInstances relies on it and never binds the index buffer itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ids[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // The per-instance records: their buffer and offset are given with each draw.
    for (GLuint location = FirstInstanceLocation; location < EndInstanceLocation; ++location) {
        glEnableVertexAttribArray(location);
        // Moves on one record per instance instead of per vertex.
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    return mesh;
}

Mesh::~Mesh() {
    GLuint buffers[2] = {m_VertexBuffer, m_IndexBuffer};
    glDeleteBuffers(2, buffers);
    GLuint vao = m_VertexArray;
    glDeleteVertexArrays(1, &vao);
}

void Mesh::DrawInstances(std::uint32_t instanceBuffer, std::size_t first, int count) const {
    glBindVertexArray(m_VertexArray);
    // glVertexAttribPointer captures the buffer bound at the time of the call, so this has to
    // precede the pointers below.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // Skips the records before `first` through the pointers, since the draw call itself has no
    // base instance. With 116-byte records, `first` = 2 starts at byte 232.
    const std::size_t base = first * sizeof(MeshInstance);
    const auto at = [base](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(FirstInstanceLocation + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(FirstInstanceLocation + 4 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, normalMatrix) + column * sizeof(glm::vec3)));
    }
    glVertexAttribPointer(FirstInstanceLocation + 7, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, color)));
    // The null pointer is an offset of zero into the bound index buffer.
    glDrawElementsInstanced(GL_TRIANGLES, m_IndexCount, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace engine
