/*
 * Creates an OpenGL ES context for an SDL window and accepts it after checking what the driver
 * really gave. RequestAttributes states the wish before the window exists, and Create tests the
 * result, since a driver may answer with another kind or version. A rejected context is deleted by
 * the destructor as Create returns.
 */
#include "engine/platform/GlContext.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

// glGetString gives null on error, such as when no context is current, and a std::string must not
// be built from null.
std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? std::string(text) : std::string();
}

}  // namespace

void GlContext::RequestAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<GlContext> GlContext::Create(SDL_Window* window, std::string& error) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = "cannot create an OpenGL ES 3.0 context: ";
        error.append(SDL_GetError());
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. From here on the object
    // owns the context, and an early return deletes it.
    std::unique_ptr<GlContext> result(new GlContext());
    result->m_Window = window;
    result->m_Context = context;
    // epoxy reports a desktop context too; our shaders are GLSL ES 3.00, so only ES 3.0 and up will do.
    result->m_Version = epoxy_gl_version();
    result->m_VersionString = GlString(GL_VERSION);
    result->m_RendererString = GlString(GL_RENDERER);
    // Both tests are needed: desktop GL 4.6 reads as 46 and would pass the number alone, while ES
    // 2.0 reads as 20 and fails it.
    if (epoxy_is_desktop_gl() || result->m_Version < 30) {
        error = "the driver gave '";
        error.append(result->m_VersionString).append("', not OpenGL ES 3.0 or later");
        return nullptr;
    }
    spdlog::info("GL context: {} on {}", result->m_VersionString, result->m_RendererString);
    return result;
}

GlContext::~GlContext() {
    if (m_Context) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_Context));
    }
}

bool GlContext::MakeCurrent() {
    if (SDL_GL_MakeCurrent(m_Window, static_cast<SDL_GLContext>(m_Context)) != 0) {
        spdlog::error("cannot make the GL context current: {}", SDL_GetError());
        return false;
    }
    return true;
}

bool GlContext::SetVsync(bool on) {
    // The swap interval belongs to the current context, so this one must be current when it is
    // called.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        spdlog::info("the driver refused to turn vsync {}: {}", on ? "on" : "off", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
