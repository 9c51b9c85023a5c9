#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

/// A linked GLSL ES 3.00 program with its uniform locations looked up once. Needs a current GL context.
class ShaderProgram {
public:
    /// Compiles and links; null with the compiler's log in `error`, prefixed with `name`.
    static std::unique_ptr<ShaderProgram> Create(const std::string& name, const char* vertexSource,
                                                 const char* fragmentSource, std::string& error);

    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;

    /// Setters for uniforms of the program in use; names the program lacks are ignored.
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    ShaderProgram() = default;
    int Location(const char* name);

    std::uint32_t m_Id = 0;
    std::unordered_map<std::string, int> m_Locations;
};

}  // namespace engine
