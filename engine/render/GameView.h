#pragma once

#include "engine/core/Object.h"

#include <deque>
#include <memory>
#include <string>

namespace engine {
class Renderer;
class Renderer2D;
class IHaptics;
class InputState;
class SdlInput;
class Font;
class SpriteAtlas;
class UiPainter;
class SceneRenderSettings;
class Window;
class World;
}  // namespace engine

namespace engine {

/// How the game's view opens.
struct GameViewSettings {
    int width = 450;  ///< screen points; portrait by default
    int height = 800;
    bool hidden = false;  ///< no visible window: headless screenshots and tests
    bool vsync = true;
};

/// What the player sees: the window, the 3D renderer and the 2D layer for the UI. Each frame the
/// program pumps the window's events, runs the game, then draws the world and presents it. Owns its
/// window; destroying the view closes it. Everything runs on the game thread.
class GameView {
public:
    /// Opens the window and creates the renderers; null with the reason in `error`. A hidden view asks
    /// for no display, but the video driver must still give a GL context (the offscreen driver does).
    static std::unique_ptr<GameView> Create(const GameViewSettings& settings, std::string& error);

    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    /// Handles the window's own events (close, F11 fullscreen). False once the window was closed or
    /// the system asked the program to quit. The input layer will take over the other events.
    bool PumpEvents(engine::InputState* input = nullptr);

    /// Advances particles by `gameDeltaSeconds`, then draws every camera of `world`. A scene that
    /// carries render settings hands them to the renderer when it becomes the one drawn; changes made
    /// to the renderer's settings after that (a level theme's fog) last until the next such scene.
    void Draw(engine::World& world, float gameDeltaSeconds);
    /// Draws the UI over the 3D frame from now on, with the UI font and the atlas (its description
    /// and picture); false with the reason in `error`, and the 3D frame still draws.
    bool EnableUi(const std::string& fontPath, const std::string& atlasName, const std::string& atlasJson,
                  const std::string& atlasPng, std::string& error);

    /// Writes the picture drawn since the last Present as a PNG; false with the reason in `error`.
    bool SaveScreenshot(const std::string& path, std::string& error) const;

    /// Shows the drawn picture. Waits while more than MaxFramesInFlight presented frames are still
    /// being drawn by the GPU, so that the driver never queues an unbounded backlog of frames.
    void Present();

    /// Frames the GPU may still be drawing when the game goes on to the next one.
    static constexpr int MaxFramesInFlight = 2;

    /// The desktop's haptics: the rumble of the window's first game controller (opened with the
    /// input layer); valid while the view lives.
    engine::IHaptics& Haptics();

    engine::Window& GetWindow() { return *m_Window; }
    engine::Renderer& GetRenderer() { return *m_Renderer; }
    /// The UI's drawing layer, for the forms once they draw.
    engine::Renderer2D& GetRenderer2D() { return *m_Renderer2D; }

private:
    GameView() = default;

    void ApplySceneRenderSettings(engine::World& world);

    // Destroyed in reverse: the renderers' GL objects go before the window's context.
    std::unique_ptr<engine::Window> m_Window;
    std::unique_ptr<engine::Renderer> m_Renderer;
    std::unique_ptr<engine::Renderer2D> m_Renderer2D;
    std::unique_ptr<engine::Font> m_Font;
    std::unique_ptr<engine::Font> m_BoldFont;
    std::unique_ptr<engine::SpriteAtlas> m_Atlas;
    std::unique_ptr<engine::UiPainter> m_Painter;
    std::unique_ptr<engine::SdlInput> m_SdlInput;
    engine::Handle<engine::SceneRenderSettings> m_AppliedSettings;
    std::deque<void*> m_FrameFences;  // GL sync objects of the presented frames, oldest first
    unsigned m_AppliedRevision = 0;
    bool m_InputSized = false;  // the game's input has been told the window's size
};

/// Whether a hidden view can be had without a display: true when SDL_VIDEODRIVER is "offscreen" or a
/// display (X11 or Wayland) is there; otherwise false with a message saying what to set.
bool CanOpenHiddenView(std::string& error);

}  // namespace engine
