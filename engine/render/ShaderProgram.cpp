/*
 * Builds a GL program from a vertex and a fragment source and sets its uniforms by name. Create
 * compiles both stages through Compile, links them, and wraps the program in an object once all of
 * that has succeeded; the destructor then deletes it. The Set overloads share Location, which
 * caches uniform locations per program. Since glUniform calls act on the program in use, Use has
 * to come before Set.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace engine {

namespace {

// Returns 0 on failure, which is not a valid shader name, so Create can test the result directly;
// log is written in that case alone.
GLuint Compile(GLenum type, const char* source, std::string& log) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the terminating zero. Keeping at least one zeroed byte lets
        // the text be read as a C string even when the log is empty.
        std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
        log = text.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Create(const std::string& name, const char* vertexSource,
                                                     const char* fragmentSource, std::string& error) {
    std::string log;
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vertex) {
        error = "shader '";
        error.append(name).append("': vertex stage: ").append(log);
        return nullptr;
    }
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fragment) {
        // The vertex stage has already compiled here, so this path has to free it as well.
        glDeleteShader(vertex);
        error = "shader '";
        error.append(name).append("': fragment stage: ").append(log);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only flags it; GL frees it along with the program, so no shader
    // handle needs keeping.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char text[1024] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        glDeleteProgram(program);
        error = "shader '";
        error.append(name).append("': link: ").append(text);
        return nullptr;
    }
    std::unique_ptr<ShaderProgram> result(new ShaderProgram());
    result->m_Id = program;
    return result;
}

ShaderProgram::~ShaderProgram() {
    if (m_Id) {
        glDeleteProgram(m_Id);
    }
}

void ShaderProgram::Use() const {
    glUseProgram(m_Id);
}

int ShaderProgram::Location(const char* name) {
    auto it = m_Locations.find(name);
    if (it == m_Locations.end()) {
        // A name the program lacks gives -1, which is cached too; glUniform calls ignore that
        // location.
        it = m_Locations.emplace(name, glGetUniformLocation(m_Id, name)).first;
    }
    return it->second;
}

void ShaderProgram::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}

void ShaderProgram::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}

void ShaderProgram::Set(const char* name, const glm::vec2& value) {
    glUniform2fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::vec3& value) {
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::vec4& value) {
    glUniform4fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::mat3& value) {
    // No transpose: glm stores matrices by column, as GL expects.
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
