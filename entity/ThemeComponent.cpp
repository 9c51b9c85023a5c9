/*
 * Switches camera backgrounds between loading and play, and applies the look of the current
 * level's theme. The theme index comes from the level component and picks a fog colour, written as
 * a hex string, which is parsed and then set on the render settings found in the world. Theme 3
 * also shows a decorations entity. Cameras and settings are looked up on each call, so only those
 * present at that moment are changed.
 */
#include "entity/ThemeComponent.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderSettings.h"
#include "entity/EntityExtension.h"
#include "entity/VisualEntities.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/LevelComponent.h"
#include "framework/component/EntityComponent.h"

#include <spdlog/spdlog.h>

namespace tervane {
namespace {
constexpr int DecorationsTypeId = 60001;

// Needs a current engine; the pointer is used without a check.
engine::World& World() { return engine::Engine::Current()->GetWorld(); }

void SetMainCameraClear(engine::CameraClearFlags flags) {
    // Applies to every camera the lookup returns. The background colour is written only for a
    // solid clear, so switching to the skybox leaves the black stored.
    for (engine::Camera* camera : World().FindObjectsOfType<engine::Camera>()) {
        camera->SetClearFlags(flags);
        if (flags == engine::CameraClearFlags::SolidColor) {
            camera->SetBackgroundColor(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        }
    }
}
}  // namespace

void ThemeComponent::SetLoadingCameraClearFlags() { SetMainCameraClear(engine::CameraClearFlags::SolidColor); }

void ThemeComponent::SetGamingCameraClearFlags() { SetMainCameraClear(engine::CameraClearFlags::Skybox); }

int ThemeComponent::GetCurrentTheme() const { return GameEntry::Level()->GetCurrentThemeIndex(); }

void ThemeComponent::SetTheme() {
    switch (GetCurrentTheme()) {
        case 1:
            SetTheme1();
            break;
        case 2:
            SetTheme2();
            break;
        case 3:
            SetTheme3();
            break;
        default:
            break;
    }
}

void ThemeComponent::SetTheme1() { SetFogColor("#70D6FF"); }

void ThemeComponent::SetTheme2() { SetFogColor("#BDECFF"); }

void ThemeComponent::SetTheme3() {
    SetFogColor("#70D6FF");
    ShowDecorations();
}

void ThemeComponent::ShowDecorations() {
    auto& entities = *GameEntry::Entity();
    // Each call takes a new serial id, so two calls ask for two separate entities.
    auto data = std::make_shared<DecorationsData>(EntityExtension::GenerateSerialId(entities), DecorationsTypeId);
    data->SetPosition(Constant::BasePoint::m_BasePoint);
    EntityExtension::ShowDecorations(entities, std::move(data));
}

std::optional<glm::vec4> ThemeComponent::ParseHtmlColor(std::string_view text) {
    // The length check keeps the indexing below in range: the last digit read is at 1 + 2 * 2 + 1
    // = 6.
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    // Starting from all ones leaves alpha at 1, since the loop writes only red, green and blue.
    glm::vec4 color(1.0f);
    for (int channel = 0; channel < 3; ++channel) {
        int value = 0;
        for (int digit = 0; digit < 2; ++digit) {
            const char c = text[1 + channel * 2 + digit];
            int nibble = 0;
            if (c >= '0' && c <= '9') {
                nibble = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                nibble = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                nibble = c - 'A' + 10;
            } else {
                return std::nullopt;
            }
            // The first digit is the high one: "D6" gives 13, then 13 * 16 + 6 = 214, stored as
            // 214 / 255, about 0.84.
            value = value * 16 + nibble;
        }
        color[channel] = static_cast<float>(value) / 255.0f;
    }
    return color;
}

void ThemeComponent::SetFogColor(std::string_view htmlColor) {
    const auto color = ParseHtmlColor(htmlColor);
    // A string that does not parse leaves the fog as it was.
    if (!color) {
        return;
    }
    // The scene's own render settings carry the fog; the view takes them on its next frame.
    for (engine::SceneRenderSettings* settings : World().FindObjectsOfType<engine::SceneRenderSettings>()) {
        settings->SetFogColor(*color);
    }
}

}  // namespace tervane
