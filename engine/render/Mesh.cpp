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

}  // namespace

std::unique_ptr<Mesh> Mesh::Upload(const MeshData& data, std::string& error) {
    if (!data.Validate(error)) {
        return nullptr;
    }
    std::vector<Vertex> vertices(data.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = data.positions[i];
        vertices[i].normal = data.normals[i];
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
    glBindVertexArray(0);
    return mesh;
}

Mesh::~Mesh() {
    GLuint buffers[2] = {m_VertexBuffer, m_IndexBuffer};
    glDeleteBuffers(2, buffers);
    GLuint vao = m_VertexArray;
    glDeleteVertexArrays(1, &vao);
}

void Mesh::Draw() const {
    glBindVertexArray(m_VertexArray);
    glDrawElements(GL_TRIANGLES, m_IndexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine
