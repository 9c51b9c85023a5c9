// The game view's own behaviour: which window events end the run, and which scene's render settings
// the renderer draws with.

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/game/render/ArtTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

class GameViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_View = tervane::test::OpenHiddenView(32, 32, error);
        if (!m_View) {
            GTEST_SKIP() << "no GL ES 3.0 context: " << error;
        }
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    engine::SceneRenderSettings* AddSceneWithFog(const char* name, const glm::vec4& fogColour) {
        engine::Scene* scene = m_World.CreateScene(name);
        m_World.SetActiveScene(scene);
        engine::RenderSettings settings;
        settings.fog = true;
        settings.fogColor = fogColour;
        return m_World.CreateGameObject("Environment", nullptr, scene)
            ->AddComponent<engine::SceneRenderSettings>(settings);
    }

    std::unique_ptr<engine::GameView> m_View;
    engine::World m_World;
};

TEST_F(GameViewTest, OnlyTheSystemsQuitOrClosingThisWindowEndsTheRun) {
    const std::uint32_t self = m_View->GetWindow().GetId();
    // event type, window event, window id, key -> whether the view stays open
    struct Case {
        std::uint32_t type;
        std::uint8_t windowEvent;
        std::uint32_t windowId;
        SDL_Keycode key;
        bool open;
    };
    const Case cases[] = {
        {SDL_QUIT, 0, 0, 0, false},                                     // the system asks to quit
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, self, 0, false},       // this window's close button
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, self + 100, 0, true},  // some other window closes
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESIZED, self, 0, true},      // a resize is drawn, not an end
        {SDL_KEYDOWN, 0, self, SDLK_ESCAPE, true},                      // Escape belongs to the game
    };
    for (const Case& c : cases) {
        SDL_Event event{};
        event.type = c.type;
        if (c.type == SDL_WINDOWEVENT) {
            event.window.event = c.windowEvent;
            event.window.windowID = c.windowId;
        } else if (c.type == SDL_KEYDOWN) {
            event.key.windowID = c.windowId;
            event.key.keysym.sym = c.key;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        EXPECT_EQ(m_View->PumpEvents(), c.open) << "event " << c.type << "/" << int(c.windowEvent);
    }
}

TEST_F(GameViewTest, ANewlyDrawnScenesSettingsReplaceTheRenderersButLaterChangesLast) {
    const glm::vec4 blue{0.44f, 0.84f, 1.0f, 1.0f};
    const glm::vec4 pale{0.74f, 0.93f, 1.0f, 1.0f};
    engine::RenderSettings& settings = m_View->GetRenderer().GetRenderSettings();

    engine::Scene* first = AddSceneWithFog("First", blue)->GetGameObject()->GetScene();
    m_View->Draw(m_World, 0.0f);
    EXPECT_EQ(settings.fogColor, blue) << "the scene's settings are taken when it is first drawn";

    settings.fogColor = pale;  // as a level theme does
    m_View->Draw(m_World, 0.0f);
    EXPECT_EQ(settings.fogColor, pale) << "the same scene does not undo the change";

    // The next scene's component may be made where the unloaded one lived; it is still new.
    m_World.UnloadScene(first);
    AddSceneWithFog("Second", blue);
    m_View->Draw(m_World, 0.0f);
    EXPECT_EQ(settings.fogColor, blue);
}

}  // namespace
