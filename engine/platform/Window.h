#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class GlContext;

/// How the game window opens. Sizes are in screen coordinates (points); on a high-DPI screen the
/// drawable has more pixels than that.
struct WindowSettings {
    std::string title = "Tervane";
    int width = 450;  ///< portrait by default; the layout reference is 720 x 1280
    int height = 800;
    bool resizable = true;
    bool highDpi = true;  ///< ask for a full-resolution drawable on high-DPI screens
    bool vsync = true;
    bool fullscreen = false;  ///< desktop fullscreen at start
    bool hidden = false;      ///< no visible window (tools and tests)
};

/// The game's one SDL window with its OpenGL ES 3.0 context. Owns the SDL video subsystem for its
/// lifetime (SDL counts the users, so several windows may coexist). Works with SDL_VIDEODRIVER=offscreen
/// and Mesa's software rasteriser for tests.
class Window {
public:
    /// Opens the window and makes its context current; null with the reason in `error` on failure.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& error);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Window size in screen coordinates.
    glm::ivec2 GetSize() const;
    int GetWidth() const { return GetSize().x; }
    int GetHeight() const { return GetSize().y; }

    /// Size of the drawable in pixels: what the renderer draws into and what viewports use.
    glm::ivec2 GetDrawableSize() const;

    /// Drawable pixels per screen coordinate (1 on ordinary screens).
    float GetPixelScale() const;

    /// Resizes the window (screen coordinates); ignored in fullscreen.
    void SetSize(int width, int height);

    /// Desktop fullscreen on or off.
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);

    /// Switches between windowed and desktop fullscreen (bound to F11 by the input layer).
    void ToggleFullscreen();

    /// Presents the frame drawn since the last call.
    void SwapBuffers();

    /// SDL's id of the window, for matching window events.
    std::uint32_t GetId() const;

    /// The underlying SDL window, for the platform layer (input, text entry); valid as long as this.
    SDL_Window* GetSdlWindow() const { return m_Window; }

    /// The GL context; valid as long as this window.
    GlContext& GetContext() const { return *m_Context; }

private:
    Window() = default;

    SDL_Window* m_Window = nullptr;
    std::unique_ptr<GlContext> m_Context;
    bool m_VideoStarted = false;
};

}  // namespace engine
