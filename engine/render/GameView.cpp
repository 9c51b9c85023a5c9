#include "engine/render/GameView.h"

#include "engine/input/InputState.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Window.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiPainter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRenderer.h"

// The one place outside the platform layer that reads SDL events; it handles only what the window
// itself needs until the input layer owns the event queue.
#include <SDL.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <string_view>

namespace engine {
namespace {
bool EnvironmentHas(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// The scene being drawn is the active one; its settings win over any other loaded scene's.
engine::SceneRenderSettings* FindSceneSettings(engine::World& world) {
    if (engine::Scene* active = world.GetActiveScene()) {
        for (engine::GameObject* root : active->GetRootGameObjects()) {
            if (auto* settings = root->GetComponentInChildren<engine::SceneRenderSettings>()) {
                return settings;
            }
        }
    }
    return world.FindObjectOfType<engine::SceneRenderSettings>();
}
}  // namespace

bool CanOpenHiddenView(std::string& error) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && std::string_view(driver) == "offscreen") {
        return true;
    }
    if (EnvironmentHas("DISPLAY") || EnvironmentHas("WAYLAND_DISPLAY")) {
        return true;
    }
    error = "a headless screenshot needs a GL context: set SDL_VIDEODRIVER=offscreen (no display is open";
    if (driver != nullptr) {
        error.append(" and SDL_VIDEODRIVER is '").append(driver).append("'");
    }
    error.append(")");
    return false;
}

std::unique_ptr<GameView> GameView::Create(const GameViewSettings& settings, std::string& error) {
    std::unique_ptr<GameView> view(new GameView());
    engine::WindowSettings window;
    window.width = settings.width;
    window.height = settings.height;
    window.hidden = settings.hidden;
    window.vsync = settings.vsync;
    window.resizable = true;
    view->m_Window = engine::Window::Create(window, error);
    if (!view->m_Window) {
        return nullptr;
    }
    view->m_Renderer = engine::Renderer::Create(*view->m_Window, error);
    if (!view->m_Renderer) {
        return nullptr;
    }
    view->m_Renderer2D = engine::Renderer2D::Create(error);
    if (!view->m_Renderer2D) {
        return nullptr;
    }
    return view;
}

GameView::~GameView() {
    for (void* fence : m_FrameFences) {
        if (fence != nullptr) {
            glDeleteSync(static_cast<GLsync>(fence));
        }
    }
    m_SdlInput.reset();
    m_Painter.reset();
    m_Atlas.reset();
    m_BoldFont.reset();
    m_Font.reset();
    m_Renderer2D.reset();
    m_Renderer.reset();
    m_Window.reset();
}

engine::IHaptics& GameView::Haptics() {
    if (!m_SdlInput) {
        m_SdlInput = std::make_unique<engine::SdlInput>();
    }
    return *m_SdlInput;
}

bool GameView::PumpEvents(engine::InputState* input) {
    bool open = true;
    if (input != nullptr && !m_InputSized) {
        Haptics();  // the controllers open with the input layer
        input->SetWindowSize(m_Window->GetSize());
        m_InputSized = true;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // The game's input sees every event; the window keeps only quitting and fullscreen for itself.
        if (input != nullptr) {
            m_SdlInput->Translate(event, *input);
        }
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.windowID == m_Window->GetId() &&
                    event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    open = false;
                }
                break;
            case SDL_KEYDOWN:
                // Escape belongs to the game (the pause form); only F11 is the window's.
                if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
                    m_Window->ToggleFullscreen();
                    spdlog::debug("F11: fullscreen {}", m_Window->IsFullscreen() ? "on" : "off");
                }
                break;
            default:
                break;
        }
    }
    return open;
}

void GameView::Draw(engine::World& world, float gameDeltaSeconds) {
    ApplySceneRenderSettings(world);
    m_Renderer->UpdateAndRenderCameras(world, gameDeltaSeconds);
    if (m_Painter) {
        const glm::ivec2 size = m_Window->GetDrawableSize();
        m_Renderer2D->Begin(size.x, size.y);
        engine::ui::UiRenderer::Draw(world, *m_Painter, glm::vec2(size));
        m_Renderer2D->End();
    }
}

bool GameView::EnableUi(const std::string& fontPath, const std::string& atlasName,
                        const std::string& atlasJson, const std::string& atlasPng, std::string& error) {
    m_Font = engine::Font::Open(engine::UiPainter::FontChain(fontPath), 32, error);
    if (!m_Font) {
        return false;
    }
    std::string boldError;
    m_BoldFont = engine::Font::Open(engine::UiPainter::FontChain(fontPath, true), 32, boldError);
    std::vector<std::string> errors;
    auto data = engine::SpriteAtlasData::Parse(atlasJson, atlasName, errors);
    if (!data) {
        error = errors.empty() ? atlasName + ": not an atlas" : errors.front();
        return false;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(atlasPng.data());
    m_Atlas = engine::SpriteAtlas::Create(std::move(*data), {bytes, atlasPng.size()}, error);
    if (!m_Atlas) {
        return false;
    }
    m_Painter = std::make_unique<engine::UiPainter>(*m_Renderer2D, *m_Font, m_BoldFont.get());
    m_Painter->SetAtlas(atlasName, m_Atlas.get());
    return true;
}

void GameView::ApplySceneRenderSettings(engine::World& world) {
    engine::SceneRenderSettings* found = FindSceneSettings(world);
    // A handle, not a pointer: a new scene's component may live where the unloaded one's did.
    if (found == nullptr || (found == m_AppliedSettings.Get() && found->Revision() == m_AppliedRevision)) {
        return;
    }
    m_Renderer->SetRenderSettings(found->Settings());
    m_AppliedSettings = found;
    m_AppliedRevision = found->Revision();
    spdlog::debug("render settings taken from '{}'", found->GetGameObject()->GetName());
}

bool GameView::SaveScreenshot(const std::string& path, std::string& error) const {
    return m_Renderer->SavePng(path, error);
}

void GameView::Present() {
    m_Window->SwapBuffers();
    // A software rasteriser keeps every frame handed to it until its threads have drawn it, each
    // with its binned triangles: without this wait a slow frame lets tens of them pile up (hundreds
    // of megabytes). A GPU gains the same bound on input latency.
    m_FrameFences.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    while (static_cast<int>(m_FrameFences.size()) > MaxFramesInFlight) {
        auto* oldest = static_cast<GLsync>(m_FrameFences.front());
        m_FrameFences.pop_front();
        if (oldest != nullptr) {
            constexpr GLuint64 OneSecond = 1000000000;
            glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, OneSecond);
            glDeleteSync(oldest);
        }
    }
}

}  // namespace engine
