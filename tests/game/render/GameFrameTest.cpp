// The game as the player first sees it: the menu scene, then the level with the player and five
// camps, drawn by the game view from a headless run. The pictures are kept in the test folder's
// "pictures" for an eye to judge.

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "flow/procedure/ProcedureMenu.h"
#include "framework/component/EntityComponent.h"
#include "framework/component/ServiceComponents.h"
#include "player/Player.h"
#include "tests/game/render/ArtTestSupport.h"
#include "tests/game/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

using tervane::GameEntry;

constexpr int Width = 270;
constexpr int Height = 480;

class GameFrame : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_View = tervane::test::OpenHiddenView(Width, Height, error);
        if (!m_View) {
            GTEST_SKIP() << "no GL ES 3.0 context: " << error;
        }
        m_Game = std::make_unique<tervane::test::HeadlessGame>(tervane::test::HeadlessGame::Options{});
    }

    void TearDown() override {
        m_Game.reset();
        m_View.reset();
    }

    engine::World& World() { return m_Game->Game().Engine().GetWorld(); }

    // Runs and draws frames until procedure T is current (at most `limit` frames).
    template <class T>
    void RunUntil(int limit = 600) {
        for (int i = 0; i < limit && !dynamic_cast<T*>(GameEntry::Procedure()->CurrentProcedure()); ++i) {
            Frame();
        }
        ASSERT_NE(dynamic_cast<T*>(GameEntry::Procedure()->CurrentProcedure()), nullptr);
    }

    engine::Image Frame() {
        m_Game->Step();
        m_View->Draw(World(), 1.0f / 60.0f);
        return m_View->GetRenderer().ReadPixels();
    }

    void Keep(const engine::Image& picture, const char* name) {
        std::string error;
        EXPECT_TRUE(picture.SavePng((tervane::test::PictureFolder() / name).string(), error)) << error;
    }

    std::unique_ptr<engine::GameView> m_View;
    std::unique_ptr<tervane::test::HeadlessGame> m_Game;
};

glm::u8vec4 Bytes(const glm::vec4& colour) {
    return glm::u8vec4(glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f));
}

// Each channel within the range the two colours span, give or take `slack`.
bool Between(const glm::u8vec4& pixel, const glm::u8vec4& a, const glm::u8vec4& b, int slack) {
    for (int i = 0; i < 3; ++i) {
        if (pixel[i] + slack < std::min(a[i], b[i]) || pixel[i] > std::max(a[i], b[i]) + slack) {
            return false;
        }
    }
    return true;
}

// The share of the picture taken by its most common colour.
float CommonestShare(const engine::Image& picture) {
    std::map<std::uint32_t, int> counts;
    int most = 0;
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        const std::uint32_t key = picture.rgba[i] | (picture.rgba[i + 1] << 8) | (picture.rgba[i + 2] << 16);
        most = std::max(most, ++counts[key]);
    }
    return float(most) / float(picture.width * picture.height);
}

TEST_F(GameFrame, WhileTheMenuPreparesTheLevelTheCameraClearsToBlack) {
    RunUntil<tervane::ProcedureMenu>();
    const engine::Image menu = Frame();
    Keep(menu, "menu.png");
    const engine::RenderSettings& settings = m_View->GetRenderer().GetRenderSettings();
    EXPECT_FALSE(settings.fog) << "the menu scene's own settings are in use";
    // The loading look: a solid black background behind the scene-change cover.
    const glm::u8vec4 top = menu.At(Width / 2, 2);
    EXPECT_LT(int(top.r) + int(top.g) + int(top.b), 3 * 40) << top;
}

TEST_F(GameFrame, TheLevelShowsSkyAboveGroundBelowAndThePlayerWhereTheCameraPutsIt) {
    RunUntil<tervane::ProcedureMain>();
    Frame();  // the shows asked for on entry complete on a later frame
    const engine::Image level = Frame();
    Keep(level, "level.png");

    const engine::RenderSettings& settings = m_View->GetRenderer().GetRenderSettings();
    ASSERT_TRUE(settings.fog) << "the main scene's settings replaced the menu's";
    EXPECT_EQ(Bytes(settings.fogColor), glm::u8vec4(0x70, 0xD6, 0xFF, 0xFF));
    EXPECT_LT(CommonestShare(level), 0.5f) << "a frame of mostly one colour is blank";

    // The horizon takes the fog colour, so the sky at the top lies between it and the zenith's.
    const glm::u8vec4 top = level.At(Width / 2, 1);
    EXPECT_TRUE(Between(top, Bytes(settings.skyTopColor), Bytes(settings.fogColor), 6)) << top;

    // The arena's grass at the bottom centre: green above all.
    const glm::u8vec4 bottom = level.At(Width / 2, Height - 3);
    EXPECT_GT(bottom.g, bottom.r + 30) << bottom;
    EXPECT_GT(bottom.g, bottom.b + 30) << bottom;

    tervane::Player* player = nullptr;
    for (auto* entity : GameEntry::Entity()->GetAllLoadedEntities()) {
        player = player ? player : dynamic_cast<tervane::Player*>(entity);
    }
    ASSERT_NE(player, nullptr);
    const engine::Camera* camera = World().FindObjectOfType<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    engine::Transform* weapon = player->GetTransform()->Find("Weapon");
    ASSERT_NE(weapon, nullptr);
    const glm::vec3 seen = camera->WorldToViewportPoint(weapon->GetPosition(), float(Width) / float(Height));
    ASSERT_GT(seen.z, 0.0f) << "the player is in front of the camera";
    const int x = int(seen.x * Width);
    const int y = int((1.0f - seen.y) * Height);
    ASSERT_TRUE(x >= 0 && x < Width && y >= 0 && y < Height)
        << "the player is in the frame: " << x << ", " << y;

    player->SetVisible(false);
    m_View->Draw(World(), 0.0f);
    const engine::Image empty = m_View->GetRenderer().ReadPixels();
    player->SetVisible(true);
    EXPECT_GT(tervane::test::ChangedPixelsAround(level, empty, x, y, 8), 4)
        << "the player's lance shows near pixel " << x << ", " << y;
}

}  // namespace
