#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

/// An OpenGL ES 3.0 context bound to one SDL window; functions are resolved by libepoxy, so nothing
/// needs loading by hand. Owned by the Window it was made for and destroyed before it.
class GlContext {
public:
    /// Sets the SDL attributes for an ES 3.0 context with a 24-bit depth buffer and an 8-bit stencil;
    /// must run before the window is created, since SDL picks the pixel format at that point.
    static void RequestAttributes();

    /// Creates a context for `window` and makes it current; null with the reason in `error` when the
    /// driver offers no ES 3.0 context.
    static std::unique_ptr<GlContext> Create(SDL_Window* window, std::string& error);

    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    /// Makes this context current on the calling thread; false (logged) on failure.
    bool MakeCurrent();

    /// Turns vsync on or off; false when the driver refuses (the offscreen driver accepts and ignores it).
    bool SetVsync(bool on);

    /// Version as major * 10 + minor (30 for ES 3.0).
    int GetVersion() const { return m_Version; }

    /// The driver's GL_VERSION and GL_RENDERER strings, for logs and bug reports.
    const std::string& GetVersionString() const { return m_VersionString; }
    const std::string& GetRendererString() const { return m_RendererString; }

private:
    GlContext() = default;

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;  // SDL_GLContext
    int m_Version = 0;
    std::string m_VersionString;
    std::string m_RendererString;
};

}  // namespace engine
