/*
 * Opens an SDL window with its GL context and wraps the calls made on it later. Create goes
 * through a fixed order: SDL video, GL attributes, window, context, then vsync, which needs the
 * context. Every step is recorded in the Window object as it succeeds, so a failure simply returns
 * and the destructor undoes what was reached. Sizes come in two units, window units and drawable
 * pixels, which can differ on high-density displays.
 */
#include "engine/platform/Window.h"

#include "engine/platform/GlContext.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace engine {

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error) {
    std::unique_ptr<Window> window(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = "cannot start SDL video: ";
        error.append(SDL_GetError());
        return nullptr;
    }
    // Tells the destructor that the subsystem start must be matched by a quit; after a failed
    // start it must not be.
    window->m_VideoStarted = true;

    GlContext::RequestAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (settings.highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // A width or height of zero or less falls back to the default by itself: 0x600 keeps the 600
    // and takes the default width.
    const int width = settings.width > 0 ? settings.width : WindowSettings{}.width;
    const int height = settings.height > 0 ? settings.height : WindowSettings{}.height;
    window->m_Window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window->m_Window) {
        error = "cannot open a ";
        error.append(std::to_string(width)).append("x").append(std::to_string(height));
        // The driver name is null when no video driver is running, and appending null to a string
        // is undefined.
        error.append(" window with the '")
            .append(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
        error.append("' video driver: ").append(SDL_GetError());
        return nullptr;
    }
    // GlContext::Create has already put the reason in error, so it is passed on untouched.
    window->m_Context = GlContext::Create(window->m_Window, error);
    if (!window->m_Context) {
        return nullptr;
    }
    if (settings.vsync) {
        window->m_Context->SetVsync(true);
    }
    const glm::ivec2 drawable = window->GetDrawableSize();
    spdlog::info("window {}x{} (drawable {}x{}) on video driver '{}'", width, height, drawable.x, drawable.y,
                 SDL_GetCurrentVideoDriver());
    return window;
}

Window::~Window() {
    // The context goes before the window it was made for, and both before SDL video stops.
    m_Context.reset();
    if (m_Window) {
        SDL_DestroyWindow(m_Window);
    }
    if (m_VideoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

glm::ivec2 Window::GetSize() const {
    glm::ivec2 size(0);
    SDL_GetWindowSize(m_Window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::GetDrawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(m_Window, &size.x, &size.y);
    return size;
}

// Drawable pixels per window unit, taken from the widths: 1600 pixels across an 800 unit window
// give 2.0. A width of 0 gives 1.0 instead of a division by zero.
float Window::GetPixelScale() const {
    const glm::ivec2 size = GetSize();
    if (size.x <= 0) {
        return 1.0f;
    }
    return static_cast<float>(GetDrawableSize().x) / static_cast<float>(size.x);
}

void Window::SetSize(int width, int height) {
    // A fullscreen window ignores the request, and the size is not remembered for the return to
    // windowed mode.
    if (IsFullscreen() || width <= 0 || height <= 0) {
        return;
    }
    SDL_SetWindowSize(m_Window, width, height);
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(m_Window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    // Desktop fullscreen keeps the display's current mode instead of switching it. A failure is
    // logged and not returned, so callers learn the outcome from IsFullscreen, which asks SDL each
    // time.
    if (SDL_SetWindowFullscreen(m_Window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        spdlog::warn("cannot switch fullscreen {}: {}", fullscreen ? "on" : "off", SDL_GetError());
    }
}

void Window::ToggleFullscreen() {
    SetFullscreen(!IsFullscreen());
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(m_Window);
}

std::uint32_t Window::GetId() const {
    return SDL_GetWindowID(m_Window);
}

}  // namespace engine
